// An outlined text field: a rounded frame with the field's label as its caption, the text line with
// its hint, optional icon buttons at its start and end, and a message line under the frame that
// shows what is wrong with the text.
#pragma once

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace qv {

class OutlineBox;

class OutlinedField final : public QWidget {
    Q_OBJECT
public:
    OutlinedField(const QString& label, const QString& hint, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // An icon button before the text (`leading`) or after it, with the given name and tooltip.
    QToolButton* addButton(bool leading, const QString& name, const QString& tooltip, const QIcon& icon);
    // Shows `message` under the frame; an empty text hides the line.
    void setMessage(const QString& message);
    QString message() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void colourMessage();

    OutlineBox* m_box;
    QHBoxLayout* m_row;
    QLineEdit* m_edit;
    QLabel* m_message;
};

}  // namespace qv
