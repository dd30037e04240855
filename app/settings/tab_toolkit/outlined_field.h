// An outlined text field: a rounded frame with the field's label as its caption, the text with its
// hint, and a message line under the frame that shows what is wrong with the text. The text is one
// line, with optional icon buttons at its start and end, or many lines that wrap and grow the field
// with their count, without a limit (the tab scrolls).
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace qv {

class OutlineBox;

enum class FieldLines { one, many };

class OutlinedField final : public QWidget {
    Q_OBJECT
public:
    OutlinedField(const QString& label, const QString& hint, QWidget* parent = nullptr);
    OutlinedField(const QString& label, const QString& hint, FieldLines lines, QWidget* parent = nullptr);

    // The editor of a one-line field; null in a field of many lines.
    QLineEdit* edit() const { return m_edit; }
    // The editor of a field of many lines; null in a one-line field.
    QTextEdit* editor() const { return m_editor; }
    QString text() const;
    // Replaces the text without counting as an edit: edited() is not emitted.
    void setText(const QString& text);
    // An icon button before the text (`leading`) or after it, with the given name and tooltip.
    QToolButton* addButton(bool leading, const QString& name, const QString& tooltip, const QIcon& icon);
    // Shows `message` under the frame; an empty text hides the line.
    void setMessage(const QString& message);
    QString message() const;

Q_SIGNALS:
    // Each change of the text by the user (typing, pasting, cutting).
    void edited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void colourMessage();

    OutlineBox* m_box;
    QHBoxLayout* m_row;
    QLineEdit* m_edit = nullptr;
    QTextEdit* m_editor = nullptr;
    QLabel* m_message;
    bool m_settingText = false;
};

// Adds a field of many lines named `name` to `column` that starts with `text` and calls `onEdited`
// at each edit.
OutlinedField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label, const QString& hint,
                                 const QString& text, std::function<void(const QString& text)> onEdited);

}  // namespace qv
