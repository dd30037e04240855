// The checks of the account forms: the rule of each field as the user types it (the message under
// the field), and the check of each request's form before it is sent (a failed check sends nothing).
#pragma once

#include "online/endpoints/text_pairs.h"

#include <QString>

#include <optional>

namespace qv {

// The snack bars of a failed check: the fields on the button, and the request's form.
inline const QString kFieldsCheckFailed = QStringLiteral("formValidtion, failure.");
inline const QString kRequestCheckFailed = QStringLiteral("form validation, failure.");

// The message under a field, none when the text passes.
using FieldRule = std::optional<QString> (*)(const QString& text);

std::optional<QString> emailRule(const QString& text);
// Exactly eight characters of a strong password (the sign-in and password-change fields).
std::optional<QString> passwordFieldRule(const QString& text);
// A whole number of 1 to 10 digits (the verification record number).
std::optional<QString> numberRule(const QString& text);
// Six digits, 1 to 999999.
std::optional<QString> codeRule(const QString& text);
// At most 255 characters.
std::optional<QString> textRule(const QString& text);
// Empty, or sixteen digits.
std::optional<QString> optionalOrderIdRule(const QString& text);
// "Please enter some text" for an empty text.
std::optional<QString> requiredTextRule(const QString& text);

// The request checks; false also when the form lacks a field the call needs.
bool signInRequestValid(const TextPairs& form);
bool signUpRequestValid(const TextPairs& form);
bool forgotPasswordRequestValid(const TextPairs& form);
bool emailVerificationRequestValid(const TextPairs& form);
// `profileId` is the signed-in user's id, the only one the form may name.
bool changeProfileRequestValid(const TextPairs& form, const QString& profileId);
bool changePasswordRequestValid(const TextPairs& form, const QString& profileId);
bool supportRequestValid(const TextPairs& form);

}  // namespace qv
