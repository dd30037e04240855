// A dropdown inside an outlined frame with a caption, an icon and a hint shown while nothing is
// selected.
#pragma once

#include <QFrame>
#include <QIcon>

#include <functional>

class QComboBox;

namespace qv {

class LabeledDropdown final : public QFrame {
    Q_OBJECT
public:
    struct Decoration {
        QString label;  // the frame's caption
        QString hint;   // shown while no entry is selected
        QIcon icon;
    };
    using Changed = std::function<void(const QString& text)>;

    // `value` selects the entry with that text; a value that is no entry selects none.
    LabeledDropdown(const Decoration& decoration, const QStringList& items, const QString& value, Changed onChanged,
                    QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_comboBox; }

private:
    QComboBox* m_comboBox;
    Changed m_onChanged;
};

}  // namespace qv
