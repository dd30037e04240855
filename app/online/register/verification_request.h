// The two requests that have the server e-mail a verification code, the sign-up and the forgotten
// password: each goes out on the service client, and an accepted answer (201) holds the record that
// becomes the pending verification, after which the page goes on to the e-mail verification.
#pragma once

#include "online/account_forms/form_submit.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qv {

struct AppContext;

// `call` from `page` for `email`. An accepted answer without a record shows "request failure"
// (logged under `where`); otherwise the record is stored, `success` shows, and the page, when it
// is still there, goes on to "/register/activation".
FormCall verificationRequest(const AppContext& context, QPointer<QWidget> page, ApiCall call, const QString& email,
                             const QString& where, const QString& success);

}  // namespace qv
