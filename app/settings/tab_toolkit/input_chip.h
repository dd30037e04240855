// The chips of the Prefs tabs' inputs: a choice chip, one of a group of which one is selected, and a
// text chip with a delete control, one per item of a list.
#pragma once

#include <QAbstractButton>
#include <QFrame>

class QToolButton;

namespace qv {

// A rounded chip with a text; filled when checked. Toggling is left to its owner.
class ChoiceChip final : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceChip(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded chip showing an item and a delete button (named "deleteChip").
class InputChip final : public QFrame {
    Q_OBJECT
public:
    InputChip(const QString& text, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QToolButton* deleteButton() const { return m_delete; }

Q_SIGNALS:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QToolButton* m_delete;
};

}  // namespace qv
