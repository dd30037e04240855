// The personal centre ("/account"): the signed-in user's profile card and the menu that leads to
// signing out, the profile, the password, the e-mail verification, support and help. A token that
// has expired by the time the page opens signs the user out after the first frame.
#pragma once

#include "online/account/account_page.h"

namespace qv {

class AccountCard;
enum class MenuTool;

// The personal centre's menu, in the order shown.
const std::vector<MenuTool>& personalCenterMenuItems();

class PersonalCenterPage final : public AccountPage {
    Q_OBJECT
public:
    PersonalCenterPage(const AppContext& context, OnlinePageHooks hooks, QWidget* parent = nullptr);

    bool tokenExpired() const { return m_tokenExpired; }
    AccountCard& card() const { return *m_card; }
    void openAccountMenuItem(MenuTool item);

private:
    void onFirstFrame();
    void signOut(const QString& message);

    OnlinePageHooks m_hooks;
    bool m_tokenExpired = false;
    AccountCard* m_card;
};

}  // namespace qv
