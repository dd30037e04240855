// The base of the font, locale and night-light pages: a title bar with the page's title and a save
// button, and one choice. Each time the page shows with no choice yet, it takes the applied setting
// from its state holder; a choice that was not saved goes with the page.
#pragma once

#include "online/page_host/context/app_services.h"
#include "settings/setting_pages/choice_radio_list.h"

#include <QWidget>

class QVBoxLayout;

namespace qv {

class SettingTitleBar;

class ChoicePage : public QWidget {
    Q_OBJECT
public:
    ChoicePage(const AppContext& context, const QString& title, QWidget* parent = nullptr);

    ChoiceNotifier& choice() { return m_choice; }
    // Hands the choice to the state holder and records it for the landing page; the page stays.
    virtual void save() = 0;

protected:
    // The applied setting, as the choice's text.
    virtual QString appliedChoice() const = 0;

    const AppContext& context() const { return m_context; }
    // Sets the choice to the applied setting when there is none yet.
    void preselect();
    // Replaces what shows below the title bar.
    void setBody(QWidget* body);

    void showEvent(QShowEvent* event) override;

private:
    const AppContext& m_context;
    ChoiceNotifier m_choice;
    QVBoxLayout* m_bodyHolder;
    QWidget* m_body = nullptr;
};

}  // namespace qv
