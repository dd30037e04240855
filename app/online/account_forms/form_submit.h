// The press of an account form's button, one flow for every account and registration page: the
// fields are checked against their rules, then the request's form against the call's check, then
// the request goes out and its answer is read. A failed check shows its snack bar and sends
// nothing. One request at a time: while it runs the form shows it (FormBusy) and a press does
// nothing. Each page passes in its own checks, its request and what its answer leads to.
#pragma once

#include "online/api/api_call.h"
#include "online/endpoints/text_pairs.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv {

struct AppContext;
class FormBusy;
class HttpClient;

// The parts of one form's press.
struct FormSubmit {
    // Checks the fields, each showing its rule's message; true when all pass.
    std::function<bool()> checkFields;
    // Whether fields that fail also show "formValidtion, failure." (else only their messages show).
    bool announceFieldFailure = true;
    // The request's form, built once the fields pass, and the call's check of it.
    std::function<TextPairs()> form;
    std::function<bool(const TextPairs& form)> checkRequest;
    // Sends the checked form, and calls `answered` once the outcome is in (an answer or none).
    std::function<void(const TextPairs& form, std::function<void()> answered)> send;
    // Shows the request running; none: the form does not show it.
    FormBusy* busy = nullptr;
};

void submitForm(const AppContext& context, const FormSubmit& submit);

// An API call as a form's request: sent on `client` with the checked form as its body and as the
// values of its path, and what its answer leads to. An answer that never came shows "request
// failure" and is logged under `where`; one with `status` goes to `succeeded`; any other to
// `refused`, or shows "request failure" when there is none.
struct FormCall {
    std::shared_ptr<HttpClient> client;
    ApiCall call;
    int status;
    QString where;
    std::function<void(const ApiAnswer& answer)> succeeded;
    std::function<void(const ApiAnswer& answer)> refused = {};
};

// The `send` of a FormSubmit that makes `call`.
std::function<void(const TextPairs& form, std::function<void()> answered)> sendCall(const AppContext& context,
                                                                                    FormCall call);

}  // namespace qv
