// One archive type out of a list, chosen by tapping its chip inside an outlined frame with a label.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

namespace qv {

class ChoiceChip;

class ArchiveTypeChips final : public QGroupBox {
    Q_OBJECT
public:
    using Selected = std::function<void(const QString& option)>;

    // `selectedIndex` must be a position in `options`.
    ArchiveTypeChips(const QString& label, const QStringList& options, int selectedIndex, Selected onSelected,
                     QWidget* parent = nullptr);

    QString selected() const { return m_selected; }
    ChoiceChip* chip(const QString& option) const;

private:
    void storeSelectedOption(const QString& option);

    Selected m_onSelected;
    QString m_selected;
    QList<ChoiceChip*> m_chips;
};

}  // namespace qv
