// The profile page ("/account/profile"): the name and the bio, saved on "Submit", after which the
// page closes with true so the personal centre reads the profile again; and, from its menu, closing
// the account, which signs the user out once the server has deleted it.
#pragma once

#include "online/account/account_page.h"
#include "online/account/close_account_dialog.h"

namespace qv {

class AccountTextField;
class FormBusy;
enum class MenuTool;

class ProfilePage final : public AccountPage {
    Q_OBJECT
public:
    explicit ProfilePage(const AppContext& context, QWidget* parent = nullptr);

    // The closing dialog while it is open.
    CloseAccountDialog* closeDialog() const { return m_dialog; }

private:
    void onMenu(MenuTool item);
    void onSubmit();
    void closeAccount();

    AccountTextField* m_name;
    AccountTextField* m_bio;
    FormBusy* m_busy = nullptr;
    QPointer<CloseAccountDialog> m_dialog;
};

}  // namespace qv
