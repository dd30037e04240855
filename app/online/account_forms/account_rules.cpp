/*
 * Implements the field rules and request checks that the header declares. Each field rule passes
 * the typed text to validateFieldText with one check type and returns that check's message, or
 * none. Each request check builds a RequestCheck over the form's text pairs and chains one field
 * check per key the call needs, then ends with valid(). A key missing from the form fails the
 * whole request rather than being skipped. An "allowed" list pins a field to a single value, such
 * as the call's own action, the signed-in id or the confirmation password.
 */
#include "online/account_forms/account_rules.h"

#include "core/forms/field_check.h"
#include "core/forms/form_check.h"
#include "online/api/api_call.h"

namespace qv {

namespace {

// Minimum and maximum are both `length`, so exactLength(8) accepts only texts of exactly eight
// characters.
FieldSpec exactLength(int length)
{
    FieldSpec rules;
    rules.maxLength = length;
    rules.minLength = length;
    return rules;
}

// A request's checks under construction; a missing field fails the whole form.
class RequestCheck {
public:
    explicit RequestCheck(const TextPairs& form) : m_form(form) {}

    // Reads the form under `key` but registers the check under `name`, so two checks can read one
    // key, as "id" and "pathid" do. When the key is absent nothing is registered, and m_complete
    // stays false for the rest of the chain.
    template <class Check>
    RequestCheck& field(const QString& name, const QString& key, QStringList allowed = {})
    {
        const std::optional<QString> value = valueOf(m_form, key);
        if (!value) {
            m_complete = false;
            return *this;
        }
        FieldSpec rules;
        rules.value = *value;
        rules.dataList = std::move(allowed);
        m_check.set(name, std::make_shared<Check>(std::move(rules)));
        return *this;
    }
    template <class Check>
    RequestCheck& field(const char* key)
    {
        return field<Check>(QString::fromLatin1(key), QString::fromLatin1(key));
    }
    template <class Check>
    RequestCheck& allowedField(const char* key, QStringList allowed)
    {
        return field<Check>(QString::fromLatin1(key), QString::fromLatin1(key), std::move(allowed));
    }
    // The call's fixed action is the one allowed value of "action".
    RequestCheck& action(ApiCall call)
    {
        // The form's "action" must equal the fixed "action" parameter of the call's descriptor.
        return allowedField<TextFieldCheck>(
            "action", {valueOf(descriptorOf(call).fixedParams, QStringLiteral("action")).value_or(QString())});
    }

    // Both parts are needed: registered checks can all pass while a required key is absent from
    // the form.
    bool valid() const { return m_complete && allFieldsValid(formFieldValues(m_check)); }

private:
    // A reference, so a RequestCheck must not outlive its form; here each one lives only within
    // one function.
    const TextPairs& m_form;
    FormCheck m_check;
    bool m_complete = true;
};

}  // namespace

std::optional<QString> emailRule(const QString& text)
{
    return validateFieldText<EmailFieldCheck>(text);
}

std::optional<QString> passwordFieldRule(const QString& text)
{
    // exactLength(8) adds the eight-character bound to the password check.
    return validateFieldText<PasswordFieldCheck>(text, false, exactLength(8));
}

std::optional<QString> numberRule(const QString& text)
{
    return validateFieldText<UserIdFieldCheck>(text);
}

std::optional<QString> codeRule(const QString& text)
{
    return validateFieldText<CodeFieldCheck>(text);
}

std::optional<QString> textRule(const QString& text)
{
    return validateFieldText<TextFieldCheck>(text);
}

std::optional<QString> optionalOrderIdRule(const QString& text)
{
    // Passes `true` where the other rules pass nothing or `false`; the header documents this rule
    // as accepting an empty text.
    return validateFieldText<OrderIdFieldCheck>(text, true);
}

std::optional<QString> requiredTextRule(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter some text");
    return std::nullopt;
}

bool signInRequestValid(const TextPairs& form)
{
    return RequestCheck(form)
        .action(ApiCall::signIn)
        .field<EmailFieldCheck>("email")
        .field<PasswordFieldCheck>("password")
        .valid();
}

bool signUpRequestValid(const TextPairs& form)
{
    return RequestCheck(form).action(ApiCall::signUp).field<EmailFieldCheck>("email").valid();
}

bool forgotPasswordRequestValid(const TextPairs& form)
{
    return RequestCheck(form).action(ApiCall::forgotPassword).field<EmailFieldCheck>("email").valid();
}

bool emailVerificationRequestValid(const TextPairs& form)
{
    // The id is read first so that the "pathid" check can allow only that value. If it is missing,
    // the "id" check is never registered and the request fails anyway.
    const QString id = valueOf(form, QStringLiteral("id")).value_or(QString());
    return RequestCheck(form)
        .field<UserIdFieldCheck>("id")
        .field<EmailFieldCheck>("email")
        .field<CodeFieldCheck>("code")
        .field<UserIdFieldCheck>(QStringLiteral("pathid"), QStringLiteral("id"), {id})
        .valid();
}

bool changeProfileRequestValid(const TextPairs& form, const QString& profileId)
{
    return RequestCheck(form)
        .action(ApiCall::changeProfile)
        .field<UserIdFieldCheck>(QStringLiteral("userid"), QStringLiteral("id"), {profileId})
        .field<TextFieldCheck>("profileName")
        .field<TextFieldCheck>("profileBio")
        .valid();
}

bool changePasswordRequestValid(const TextPairs& form, const QString& profileId)
{
    // newpassword1 may only equal this value, so the two new passwords must match; newpassword2
    // has no check of its own.
    const QString confirmation = valueOf(form, QStringLiteral("newpassword2")).value_or(QString());
    return RequestCheck(form)
        .action(ApiCall::changePassword)
        .field<UserIdFieldCheck>(QStringLiteral("userid"), QStringLiteral("id"), {profileId})
        .field<PasswordFieldCheck>("oldpassword")
        .allowedField<PasswordFieldCheck>("newpassword1", {confirmation})
        .valid();
}

bool supportRequestValid(const TextPairs& form)
{
    RequestCheck check(form);
    // Unlike the other fields, an absent or empty orderId skips its check instead of failing the
    // request.
    if (!valueOf(form, QStringLiteral("orderId")).value_or(QString()).isEmpty())
        check.field<OrderIdFieldCheck>("orderId");
    return check.field<TextFieldCheck>("title").field<LongTextFieldCheck>("text").valid();
}

}  // namespace qv
