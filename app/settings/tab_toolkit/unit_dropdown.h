// The unit of one size, chosen from an outlined dropdown whose entries show each unit's label and
// stand for its letter.
#pragma once

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;

namespace qv {

// Unit letters with the text shown for each, in the order offered.
using UnitLabels = std::vector<std::pair<QString, QString>>;

class UnitDropdown final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& unit)>;

    // Starts at `unit` when it is one of the labels' letters, else at the first.
    UnitDropdown(const QString& label, const QString& unit, UnitLabels labels, Changed onChanged,
                 QWidget* parent = nullptr);

    QString selected() const { return m_selected; }
    QComboBox* comboBox() const { return m_combo; }

private:
    void choose(int index);

    UnitLabels m_labels;
    Changed m_onChanged;
    QString m_selected;
    QComboBox* m_combo;
};

}  // namespace qv
