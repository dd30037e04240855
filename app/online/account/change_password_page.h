// The password page ("/account/passwd"): the old password, the new one and its confirmation; after
// a change the page closes and the personal centre shows again.
#pragma once

#include "online/account/account_page.h"

#include <chrono>

namespace qv {

class AccountTextField;
class FormBusy;

class ChangePasswordPage final : public AccountPage {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCloseDelay{3000};

    explicit ChangePasswordPage(const AppContext& context, QWidget* parent = nullptr);

private:
    void onSubmit();

    AccountTextField* m_old;
    AccountTextField* m_new;
    AccountTextField* m_confirmation;
    FormBusy* m_busy = nullptr;
};

}  // namespace qv
