/*
 * Keeps a string choice and shows it as radio buttons. ChoiceNotifier stores the value and emits
 * changed on each set. ChoiceRadioList makes one button per choice, with the choice's index as its
 * id. A click sets the notifier to that choice's value, and each change, whatever its source,
 * rechecks every button against the value.
 */
#include "settings/setting_pages/choice_radio_list.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv {

void ChoiceNotifier::setValue(const QString& value)
{
    m_value = value;
    // The signal fires even when the value is unchanged, so the list always refreshes.
    Q_EMIT changed();
}

ChoiceRadioList::ChoiceRadioList(ChoiceNotifier& notifier, std::vector<Choice> choices, QWidget* parent)
    : QWidget(parent), m_notifier(notifier), m_choices(std::move(choices)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("choiceList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (int i = 0; i < int(m_choices.size()); ++i) {
        auto* row = new QRadioButton(m_choices[i].label, this);
        // Object names built from each value let row() find a button by value.
        row->setObjectName(QStringLiteral("choice_") + m_choices[i].value);
        row->setMinimumHeight(40);
        // The button id equals the index into m_choices, which the click handler uses to look the
        // value up.
        m_group->addButton(row, i);
        column->addWidget(row);
    }
    column->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { m_notifier.setValue(m_choices[id].value); });
    connect(&m_notifier, &ChoiceNotifier::changed, this, &ChoiceRadioList::showChoice);
    // Shows the notifier's current value before any change arrives.
    showChoice();
}

QRadioButton* ChoiceRadioList::row(const QString& value) const
{
    return findChild<QRadioButton*>(QStringLiteral("choice_") + value);
}

void ChoiceRadioList::showChoice()
{
    // An exclusive group cannot show "none selected", which a choice no row has needs.
    m_group->setExclusive(false);
    for (int i = 0; i < int(m_choices.size()); ++i)
        m_group->button(i)->setChecked(m_choices[i].value == m_notifier.value());
    m_group->setExclusive(true);
}

}  // namespace qv
