#include "online/account_forms/form_submit.h"

#include "online/account_forms/account_rules.h"
#include "online/account_session/account_session.h"
#include "online/http/http_client.h"

namespace qv {

void submitForm(const AppContext& context, const FormSubmit& submit)
{
    if (!submit.checkFields()) {
        if (submit.announceFieldFailure)
            showSnackBar(context, kFieldsCheckFailed);
        return;
    }
    const TextMap form = submit.form();
    if (!submit.checkRequest(form)) {
        showSnackBar(context, kRequestCheckFailed);
        return;
    }
    submit.send(form);
}

std::function<void(const TextMap& form)> sendCall(const AppContext& context, FormCall call)
{
    return [&context, call = std::move(call)](const TextMap& form) {
        // Answered while the application lives: what the answer leads to checks on its own whether
        // its page is still there.
        sendApiCall(*call.client, call.call, form, form, &context.app(),
                    [&context, status = call.status, where = call.where, succeeded = call.succeeded,
                     refused = call.refused](const ApiAnswer& answer) {
                        if (!answer.answered())
                            showFailedAnswer(context, where, answer.response.error);
                        else if (answer.status() == status)
                            succeeded(answer);
                        else if (refused)
                            refused(answer);
                        else
                            showSnackBar(context, kRequestFailure);
                    });
    };
}

}  // namespace qv
