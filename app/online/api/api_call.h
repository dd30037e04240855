// The calls of the maker's server as the pages make them (documents are read by their address): each call's form in the
// field order the server expects, its address (the descriptor's path on its endpoint, with "{{id}}" filled in as one
// path segment), the method it is sent with, and its answer read as the server writes it.
#pragma once

#include "online/endpoints/api_descriptor.h"
#include "online/endpoints/server_endpoint.h"
#include "online/http/http_client.h"

#include <QJsonObject>

#include <optional>

namespace qv {

enum class ApiCall {
    signIn,
    signUp,
    forgotPassword,
    emailVerification,
    readProfile,
    changePassword,
    changeProfile,
    deleteAccount,
    supportRequest,
};

// The descriptor, endpoint and method of a call. The profile change is sent as POST although its
// descriptor records "put".
const ApiDescriptor& descriptorOf(ApiCall call);
ServerEndpoint endpointOf(ApiCall call);
QByteArray methodOf(ApiCall call);

// The forms, fields in the server's order, the fixed "action" included.
TextPairs signInForm(const QString& email, const QString& password);
TextPairs signUpForm(const QString& email);
TextPairs forgotPasswordForm(const QString& email);
TextPairs emailVerificationForm(const QString& id, const QString& email, const QString& code);
TextPairs changePasswordForm(const QString& id, const QString& oldPassword, const QString& newPassword1,
                             const QString& newPassword2);
TextPairs changeProfileForm(const QString& id, const QString& profileName, const QString& profileBio);
TextPairs supportRequestForm(const QString& orderId, const QString& title, const QString& text);

// The address of `call`: its path with the placeholders filled from `pathValues`.
QUrl apiCallUrl(ApiCall call, const TextPairs& pathValues);

// An answer as the callers read it.
struct ApiAnswer {
    HttpResponse response;
    // data.item of a JSON answer.
    std::optional<QJsonObject> item;
    // "code" and "message" of an error object.
    std::optional<qint64> errorCode;
    QString errorMessage;
    // Set when the answer's text is not JSON.
    QString decodeError;

    bool answered() const { return response.answered; }
    int status() const { return response.status; }
};

ApiAnswer readApiAnswer(const HttpResponse& response);

// Sends `call` on `client`: POST and PUT with `form` as the body, GET and DELETE without one.
// `pathValues` fill the path (the form itself, except for the profile calls, which name the
// signed-in user's id). `done` runs unless `context` is gone.
void sendApiCall(HttpClient& client, ApiCall call, const TextPairs& pathValues, const TextPairs& form, QObject* context,
                 std::function<void(const ApiAnswer& answer)> done);

}  // namespace qv
