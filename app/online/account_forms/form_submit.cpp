/*
 * Runs an account form's press in a fixed order: the busy guard, the field check, the form build,
 * the request check, then the busy state and the send. sendCall wraps a FormCall as the send step.
 * It frees the form first, then routes the answer to the failure path, `succeeded`, `refused` or
 * the generic snack bar.
 */
#include "online/account_forms/form_submit.h"

#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_session/account_session.h"
#include "online/http/http_client.h"

namespace qv {

void submitForm(const AppContext& context, const FormSubmit& submit)
{
    // A press while a request runs is dropped, which keeps it to one request at a time.
    if (submit.busy && submit.busy->running())
        return;
    if (!submit.checkFields()) {
        if (submit.announceFieldFailure)
            showSnackBar(context, kFieldsCheckFailed);
        return;
    }
    // Built only after the fields pass, and the same form is both checked and sent.
    const TextPairs form = submit.form();
    if (!submit.checkRequest(form)) {
        showSnackBar(context, kRequestCheckFailed);
        return;
    }
    if (submit.busy)
        submit.busy->begin();
    // A QPointer, so the answer does nothing to a busy bar that has been destroyed in the
    // meantime.
    submit.send(form, [busy = QPointer<FormBusy>(submit.busy)] {
        if (busy)
            busy->end();
    });
}

std::function<void(const TextPairs& form, std::function<void()> answered)> sendCall(const AppContext& context,
                                                                                    FormCall call)
{
    // Captures the context by reference, so the context must outlive the returned function and
    // every request it sends.
    return [&context, call = std::move(call)](const TextPairs& form, std::function<void()> answered) {
        // Answered while the application lives: what the answer leads to checks on its own whether
        // its page is still there.
        sendApiCall(*call.client, call.call, form, form, &context.app(),
                    [&context, status = call.status, where = call.where, succeeded = call.succeeded,
                     refused = call.refused, answered = std::move(answered)](const ApiAnswer& answer) {
                        // The form is usable again before the answer leads anywhere.
                        answered();
                        // Checked in order. For example, when the call expects 200 and a 400
                        // arrives, it goes to `refused`, or to "request failure" when there is
                        // none.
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
