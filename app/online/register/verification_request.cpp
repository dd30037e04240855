/*
 * Builds the form call for a request that the server answers with 201 and a record. The call goes
 * out on the service client. On success the record is stored as the pending verification for
 * `email`, `success` is shown, and the app moves on to the activation route.
 */
#include "online/register/verification_request.h"

#include "core/router/route_paths.h"
#include "online/account_session/account_session.h"
#include "online/http/http_clients.h"
#include "online/register/pending_verification.h"

namespace qv {

FormCall verificationRequest(const AppContext& context, QPointer<QWidget> page, ApiCall call, const QString& email,
                             const QString& where, const QString& success)
{
    return {.client = context.services.clients.serviceClient(),
            .call = call,
            .status = 201,
            .where = where,
            .succeeded = [&context, page, email, where, success](const ApiAnswer& answer) {
                // A 201 whose record did not decode is reported under `where`, with the decode
                // error when there is one.
                if (!answer.item) {
                    showFailedAnswer(context, where,
                                     answer.decodeError.isEmpty() ? QStringLiteral("the answer holds no record")
                                                                  : answer.decodeError);
                    return;
                }
                storePendingVerification(context.stores.hashKeyStore(), *answer.item, email);
                showSnackBar(context, success);
                // `page` is a QPointer, so it is null once the widget is destroyed. Navigation is
                // then skipped, but the record is still stored and the snack bar still shows.
                if (page)
                    goLater(context, routes::kRegisterActivation);
            }};
}

}  // namespace qv
