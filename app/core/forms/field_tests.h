// The tests of texts that the field checks use.
#pragma once

#include <QString>

namespace qv {

// An optional minus sign followed by one or more ASCII digits, nothing else.
bool isIntegerText(const QString& text);

// An e-mail address: a local part (dot-separated runs of letters, digits and ! # $ % & ' * + - / =
// ? ^ _ ` { | } ~, or a quoted string), "@", and a domain of one or more labels each followed by
// ".", then a last label that begins and ends with a letter. The text is lower-cased first; the
// characters U+00A0-U+D7FF, U+F900-U+FDCF and U+FDF0-U+FFEF count as letters.
bool isEmailAddress(const QString& text);

// At least one capital, one small letter, one digit and one of ! @ # $ & * ~, eight UTF-16 units or
// more, and no line break.
bool isStrongPassword(const QString& text);

}  // namespace qv
