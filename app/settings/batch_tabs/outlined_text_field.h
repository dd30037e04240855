// The multi-line text field of the Prefs tabs: the outlined frame of the single-line fields with the
// field's label as its caption, holding a text that wraps and grows with its lines, without a line
// limit (the tab scrolls), and a hint while it is empty.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTextEdit;
class QVBoxLayout;

namespace qv {

class OutlinedTextField final : public QWidget {
    Q_OBJECT
public:
    OutlinedTextField(const QString& label, const QString& hint, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text without counting as an edit: edited() is not emitted.
    void setText(const QString& text);
    QTextEdit* editor() const { return m_edit; }

Q_SIGNALS:
    // Each change of the text by the user (typing, pasting, cutting).
    void edited(const QString& text);

private:
    QTextEdit* m_edit;
    bool m_settingText = false;
};

// Adds a field named `name` to `column` that starts with `text` and calls `onEdited` at each edit.
OutlinedTextField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label,
                                     const QString& hint, const QString& text,
                                     std::function<void(const QString& text)> onEdited);

// The lines of a field's text: split at CR LF, LF or CR; a line end at the very end adds no empty
// line, an empty line inside stays an empty item, and an empty text gives no items.
QStringList fieldLines(const QString& text);

}  // namespace qv
