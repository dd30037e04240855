// The text field of the Prefs tabs: a caption over an outlined editor that shows a hint while it is
// empty. The multi-line kind wraps its text and grows with it, without a line limit (the tab
// scrolls); the single-line kind may carry a button at its end.
#pragma once

#include <QFrame>
#include <QIcon>

class QLineEdit;
class QTextEdit;
class QToolButton;

namespace qv {

class OutlinedTextField final : public QFrame {
    Q_OBJECT
public:
    enum class Lines { single, multi };

    OutlinedTextField(const QString& label, const QString& hint, Lines lines, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text without counting as an edit: edited() is not emitted.
    void setText(const QString& text);
    // The editor the user types in (a QLineEdit or a QTextEdit).
    QWidget* editor() const;
    // Adds a button at the end of a single-line field.
    QToolButton* addEndButton(const QIcon& icon, const QString& toolTip);

Q_SIGNALS:
    // Each change of the text by the user (typing, pasting, cutting).
    void edited(const QString& text);

private:
    QLineEdit* m_line = nullptr;
    QTextEdit* m_multi = nullptr;
    bool m_settingText = false;
};

// The lines of a field's text: split at CR LF, LF or CR; a line end at the very end adds no empty
// line, an empty line inside stays an empty item, and an empty text gives no items.
QStringList fieldLines(const QString& text);

}  // namespace qv
