// The registration landing page ("/register"): the welcome text, and a menu that leads to signing
// in, signing up, a new password and the e-mail verification, or, signed in, to the personal
// centre. Each build of the page starts the metadata download.
#pragma once

#include "online/page_host/context/app_services.h"
#include "online/account_session/account_session.h"

#include <QWidget>

namespace qv {

class AccountPageFrame;
class MarkdownText;
enum class MenuTool;

class RegistrationPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextWidth = 400;

    RegistrationPage(const AppContext& context, OnlinePageHooks hooks, QWidget* parent = nullptr);

    // The menu's items for the current sign-in state.
    std::vector<MenuTool> menuItems() const;
    MarkdownText& welcome() const { return *m_welcome; }
    AccountPageFrame& frame() const { return *m_frame; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void onMenu(MenuTool item);
    void onLink(const QString& link);

    const AppContext& m_context;
    OnlinePageHooks m_hooks;
    AccountPageFrame* m_frame;
    MarkdownText* m_welcome;
    bool m_shown = false;
};

}  // namespace qv
