// The sign-up page ("/register/signup"): one e-mail address; the server sends a verification code
// to it and the page goes on to the e-mail verification.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QWidget>

namespace qv {

class AccountTextField;
class FormBusy;
class EmailDomainSuggestions;

class SignUpPage final : public QWidget {
    Q_OBJECT
public:
    explicit SignUpPage(const AppContext& context, QWidget* parent = nullptr);

    EmailDomainSuggestions& suggestions() const { return *m_suggestions; }

private:
    void onSignUp();

    const AppContext& m_context;
    AccountTextField* m_email;
    FormBusy* m_busy = nullptr;
    EmailDomainSuggestions* m_suggestions;
};

}  // namespace qv
