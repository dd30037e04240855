/*
 * Maps each API call to its descriptor, its server endpoint and its HTTP method, and builds the
 * form fields each call sends. sendApiCall joins the call's endpoint to its path template filled
 * with the path values. It sends the call with the client method that matches the HTTP method. It
 * then turns the response into an ApiAnswer through readApiAnswer, which pulls the item, code and
 * message from the JSON body.
 */
#include "online/api/api_call.h"

#include "online/endpoints/fill_template.h"

#include <QJsonDocument>

namespace qv {
namespace {

QPair<QString, QString> field(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), value};
}

// The action's value comes from the call's descriptor. If the descriptor has none, an "action"
// field with an empty value is still sent.
QPair<QString, QString> fixedAction(ApiCall call)
{
    return {QStringLiteral("action"),
            valueOf(descriptorOf(call).fixedParams, QStringLiteral("action")).value_or(QString())};
}

}  // namespace

const ApiDescriptor& descriptorOf(ApiCall call)
{
    switch (call) {
    case ApiCall::signIn:
        return signInApi();
    case ApiCall::signUp:
        return signUpApi();
    case ApiCall::forgotPassword:
        return forgotPasswordApi();
    case ApiCall::emailVerification:
        return emailVerifyApi();
    case ApiCall::readProfile:
        return personalGetApi();
    case ApiCall::changePassword:
        return changePasswordApi();
    case ApiCall::changeProfile:
        return changeProfileApi();
    case ApiCall::deleteAccount:
        return personalDeleteApi();
    case ApiCall::supportRequest:
        return supportApi();
    }
    // Reached only by a value outside the enum, which gets the support descriptor.
    return supportApi();
}

ServerEndpoint endpointOf(ApiCall call)
{
    // Only supportRequest goes to the service endpoint; every other call uses the account API.
    switch (call) {
    case ApiCall::supportRequest:
        return serviceEndpoint();
    default:
        return accountApiEndpoint();
    }
}

QByteArray methodOf(ApiCall call)
{
    switch (call) {
    case ApiCall::signIn:
    case ApiCall::signUp:
    case ApiCall::forgotPassword:
    case ApiCall::changeProfile:
    case ApiCall::supportRequest:
        return "POST";
    case ApiCall::emailVerification:
    case ApiCall::changePassword:
        return "PUT";
    case ApiCall::deleteAccount:
        return "DELETE";
    case ApiCall::readProfile:
        return "GET";
    }
    return "GET";
}

TextPairs signInForm(const QString& email, const QString& password)
{
    return {field("email", email), field("password", password), fixedAction(ApiCall::signIn)};
}

TextPairs signUpForm(const QString& email)
{
    return {field("email", email), fixedAction(ApiCall::signUp)};
}

TextPairs forgotPasswordForm(const QString& email)
{
    return {field("email", email), fixedAction(ApiCall::forgotPassword)};
}

// The email-verification and support forms carry no action field.
TextPairs emailVerificationForm(const QString& id, const QString& email, const QString& code)
{
    return {field("id", id), field("email", email), field("code", code)};
}

TextPairs changePasswordForm(const QString& id, const QString& oldPassword, const QString& newPassword1,
                             const QString& newPassword2)
{
    return {field("id", id), field("oldpassword", oldPassword), field("newpassword1", newPassword1),
            field("newpassword2", newPassword2), fixedAction(ApiCall::changePassword)};
}

TextPairs changeProfileForm(const QString& id, const QString& profileName, const QString& profileBio)
{
    // Here the action comes first rather than last.
    return {fixedAction(ApiCall::changeProfile), field("id", id), field("profileName", profileName),
            field("profileBio", profileBio)};
}

TextPairs supportRequestForm(const QString& orderId, const QString& title, const QString& text)
{
    return {field("orderId", orderId), field("title", title), field("text", text)};
}

QUrl apiCallUrl(ApiCall call, const TextPairs& pathValues)
{
    return buildServerUri(endpointOf(call), fillPathTemplate(descriptorOf(call).path, pathValues));
}

ApiAnswer readApiAnswer(const HttpResponse& response)
{
    // The answer always keeps the raw response. The item and the code stay absent, and the texts
    // stay empty, until they are found below.
    ApiAnswer answer{response, std::nullopt, std::nullopt, {}, {}};
    // With no answer, nothing is parsed; the caller reads the response's own error.
    if (!response.answered)
        return answer;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    // A body that is not JSON fills only decodeError, with the parser's message.
    if (error.error != QJsonParseError::NoError) {
        answer.decodeError = error.errorString();
        return answer;
    }
    // A top-level JSON array gives an empty object here, so the item, code and message all stay
    // absent or empty.
    const QJsonObject object = document.object();
    // The item is kept only when both data and data.item are objects.
    const QJsonValue item = object.value(QStringLiteral("data")).toObject().value(QStringLiteral("item"));
    if (item.isObject())
        answer.item = item.toObject();
    const QJsonValue code = object.value(QStringLiteral("code"));
    // A code sent as a string is ignored; only a JSON number is kept.
    if (code.isDouble())
        answer.errorCode = code.toInteger();
    answer.errorMessage = object.value(QStringLiteral("message")).toString();
    return answer;
}

void sendApiCall(HttpClient& client, ApiCall call, const TextPairs& pathValues, const TextPairs& form, QObject* context,
                 std::function<void(const ApiAnswer& answer)> done)
{
    const QUrl url = apiCallUrl(call, pathValues);
    auto reply = [done = std::move(done)](const HttpResponse& response) { done(readApiAnswer(response)); };
    const QByteArray method = methodOf(call);
    // GET and DELETE send no body, so the form is not used for readProfile or deleteAccount. Every
    // other method sends the form.
    if (method == "GET")
        client.get(url, context, std::move(reply));
    else if (method == "DELETE")
        client.deleteResource(url, context, std::move(reply));
    else
        client.sendForm(method, url, form, context, std::move(reply));
}

}  // namespace qv
