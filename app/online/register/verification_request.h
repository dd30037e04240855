// What the two requests that have the server e-mail a verification code (the sign-up and the
// forgotten password) do with an accepted answer: its record becomes the pending verification and
// the page goes on to the e-mail verification.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qv {

struct AppContext;
struct ApiAnswer;

// The `succeeded` of such a request from `page` for `email`: an answer without a record shows
// "request failure" (logged under `where`); otherwise the record is stored, `success` shows, and
// the page, when it is still there, goes on to "/register/activation".
std::function<void(const ApiAnswer& answer)> verificationRequested(const AppContext& context, QPointer<QWidget> page,
                                                                   const QString& email, const QString& where,
                                                                   const QString& success);

}  // namespace qv
