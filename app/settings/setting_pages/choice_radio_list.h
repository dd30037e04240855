// The one choice of a setting page (ChoiceNotifier) and the radio list that shows and changes it
// (ChoiceRadioList): the row whose value equals the choice is selected, none when no row has it.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace qv {

// A changeable text, "" at start; setting it tells the listeners.
class ChoiceNotifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& value() const { return m_value; }
    void setValue(const QString& value);

Q_SIGNALS:
    void changed();

private:
    QString m_value;
};

struct Choice {
    QString value;
    QString label;
};

class ChoiceRadioList final : public QWidget {
    Q_OBJECT
public:
    // One row per choice, in order; the row's object name is "choice_" and its value.
    ChoiceRadioList(ChoiceNotifier& notifier, std::vector<Choice> choices, QWidget* parent = nullptr);

    // The row of `value`, none when the list has no such row.
    QRadioButton* row(const QString& value) const;

private:
    void showChoice();

    ChoiceNotifier& m_notifier;
    std::vector<Choice> m_choices;
    QButtonGroup* m_group;
};

}  // namespace qv
