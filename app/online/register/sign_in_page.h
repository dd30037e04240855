// The sign-in page ("/register/signin"): e-mail and password; a successful sign-in stores the
// address, hands the token to the sign-in state and goes on to the personal centre, or to the
// location the route names in "redirecto".
#pragma once

#include "online/page_host/context/app_services.h"

#include <QWidget>

#include <chrono>

#include <optional>

namespace qv {

class AccountTextField;
class FormBusy;
class EmailDomainSuggestions;

class SignInPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRedirectDelay{2000};

    // `email` fills the e-mail field (else the address of the last sign-in); `redirecto` is where a
    // successful sign-in leads (else "/account").
    SignInPage(const AppContext& context, std::optional<QString> email, std::optional<QString> redirecto,
               QWidget* parent = nullptr);

    EmailDomainSuggestions& suggestions() const { return *m_suggestions; }

private:
    void onSubmit();

    const AppContext& m_context;
    std::optional<QString> m_redirecto;
    AccountTextField* m_email;
    AccountTextField* m_password;
    FormBusy* m_busy = nullptr;
    EmailDomainSuggestions* m_suggestions;
};

}  // namespace qv
