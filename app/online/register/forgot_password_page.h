// The forgotten-password page ("/register/forgot"): the registered e-mail address; the server sends
// a verification code to it and the page goes on to the e-mail verification.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QWidget>

namespace qv {

class AccountTextField;
class FormBusy;

class ForgotPasswordPage final : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordPage(const AppContext& context, QWidget* parent = nullptr);

private:
    void onSubmit();

    const AppContext& m_context;
    AccountTextField* m_email;
    FormBusy* m_busy = nullptr;
};

}  // namespace qv
