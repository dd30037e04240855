/*
 * Tests validateField's step order using rows that break two rules at once, so the earlier step
 * must win. It also covers the range, data-list and custom steps, the message for every error, the
 * label for every kind, and validateFieldText on a form field. Values are Latin-1 literals turned
 * into optional QStrings, with nullopt for an absent value.
 */
#include "core/forms/field_check.h"
#include "core/forms/field_spec.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ValidateFieldTest, StepsInOrder)
{
    struct Case {
        const char* name;
        std::optional<InputTypeName> kind;
        std::optional<const char*> value;
        std::optional<int> maxLength;
        std::optional<int> minLength;
        std::optional<InputTextError> expected;
    };
    // "" is under the minimum of 3 but reports empty. "abcdef" is over 5 and no integer but
    // reports maxlength. The JSON scalar "12" passes, and "12x" passes without a kind because text
    // has no test of its own.
    const Case kCases[] = {
        {"absent value", InputTypeName::email, std::nullopt, 5, std::nullopt, InputTextError::none},
        {"empty before lengths", InputTypeName::integer, "", 5, 3, InputTextError::empty},
        {"empty without a kind", std::nullopt, "", std::nullopt, std::nullopt, InputTextError::empty},
        {"max length before kind", InputTypeName::integer, "abcdef", 5, std::nullopt, InputTextError::maxlength},
        {"min length before kind", InputTypeName::integer, "ab", 5, 3, InputTextError::minlength},
        {"integer text", InputTypeName::integer, "12x", std::nullopt, std::nullopt, InputTextError::invalid},
        {"float takes the integer test", InputTypeName::float_, "1.5", std::nullopt, std::nullopt,
         InputTextError::invalid},
        {"json object", InputTypeName::jsonpair, "{\"a\": 1}", std::nullopt, std::nullopt, std::nullopt},
        {"json scalar", InputTypeName::jsonpair, "12", std::nullopt, std::nullopt, std::nullopt},
        {"not json", InputTypeName::jsonpair, "{a: 1}", std::nullopt, std::nullopt, InputTextError::invalid},
        {"no kind is text", std::nullopt, "12x", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FieldSpec rules;
        rules.kind = c.kind;
        rules.maxLength = c.maxLength;
        rules.minLength = c.minLength;
        const std::optional<QString> value =
            c.value ? std::optional<QString>(QString::fromLatin1(*c.value)) : std::nullopt;
        EXPECT_EQ(validateField(rules, value), c.expected);
    }
}

TEST(ValidateFieldTest, RangesThenDataListThenCustomTest)
{
    FieldSpec rules;
    rules.kind = InputTypeName::integer;
    rules.max = 10;
    rules.min = 2;
    // "20" is listed but over the max of 10, so it stops at the range step; "5" is in range but
    // not listed.
    rules.dataList = {QStringLiteral("3"), QStringLiteral("20")};
    // Rejects only "3", the one value that passes every earlier step and so reaches this test.
    rules.customTest = [](const QString& value) { return value != QStringLiteral("3"); };
    EXPECT_EQ(validateField(rules, QStringLiteral("20")), InputTextError::maxnum);
    EXPECT_EQ(validateField(rules, QStringLiteral("1")), InputTextError::minnum);
    EXPECT_EQ(validateField(rules, QStringLiteral("5")), InputTextError::datalist);
    EXPECT_EQ(validateField(rules, QStringLiteral("3")), InputTextError::validation);
    // Too long for a 64-bit integer: read as a real number.
    EXPECT_EQ(validateField(rules, QStringLiteral("99999999999999999999")), InputTextError::maxnum);
    // Also too long for 64 bits: about -1e20 as a real number, so below the min of 2.
    EXPECT_EQ(validateField(rules, QStringLiteral("-99999999999999999999")), InputTextError::minnum);
}

TEST(ValidationMessageTest, LabelAndWhatIsWrong)
{
    // Every rule is set, so each bracketed value in the messages has something to show; the min of
    // -3 keeps its minus sign.
    FieldSpec rules;
    rules.kind = InputTypeName::password;
    rules.maxLength = 255;
    rules.minLength = 10;
    rules.max = 4294967295;
    rules.min = -3;
    rules.dataList = {QStringLiteral("signin"), QStringLiteral("signup")};
    struct Case {
        InputTextError error;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {InputTextError::invalid, "input password err:Invalid"},
        {InputTextError::empty, "input password err:Empty"},
        {InputTextError::none, "input password err:None"},
        {InputTextError::maxlength, "input password err:maxlength(255)"},
        {InputTextError::minlength, "input password err:minlength(10)"},
        {InputTextError::maxnum, "input password err:maxnum(4294967295)"},
        {InputTextError::minnum, "input password err:minnum(-3)"},
        {InputTextError::datalist, "input password err:indatalist(signin,signup)"},
        {InputTextError::validation, "input password err:validation failure"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(validationMessage(c.error, rules), QString::fromLatin1(c.expected));
    }
    // With no kind, the label is the one for text.
    EXPECT_EQ(validationMessage(InputTextError::empty, FieldSpec{}), QStringLiteral("input text err:Empty"));
}

TEST(InputTypeLabelTest, EveryKind)
{
    struct Case {
        InputTypeName kind;
        const char* label;
    };
    // Only the two decimal-place kinds have labels of their own; every other kind is "input " and
    // its name.
    constexpr Case kCases[] = {
        {InputTypeName::text, "input text"},
        {InputTypeName::password, "input password"},
        {InputTypeName::email, "input email"},
        {InputTypeName::url, "input url"},
        {InputTypeName::tel, "input tel"},
        {InputTypeName::boolean, "input boolean"},
        {InputTypeName::integer, "input integer"},
        {InputTypeName::float_, "input float"},
        {InputTypeName::float2dp, "input Two Decimal Places"},
        {InputTypeName::float4dp, "input Four Decimal Places"},
        {InputTypeName::date, "input date"},
        {InputTypeName::time, "input time"},
        {InputTypeName::datetime, "input datetime"},
        {InputTypeName::jsonpair, "input jsonpair"},
        {InputTypeName::other, "input other"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(inputTypeLabel(c.kind), QString::fromLatin1(c.label));
    }
}

TEST(ValidateFieldTextTest, MessagesOfAFormField)
{
    // An empty text on a required field fails as empty, while the same text on an optional field
    // is accepted unchecked.
    EXPECT_EQ(validateFieldText<EmailFieldCheck>(QString()), QStringLiteral("input email err:Empty"));
    EXPECT_EQ(validateFieldText<EmailFieldCheck>(QString(), true), std::nullopt);
    EXPECT_EQ(validateFieldText<EmailFieldCheck>(QStringLiteral("ana@example.com")), std::nullopt);
    FieldSpec tenAtLeast;
    tenAtLeast.minLength = 10;
    // The 10 in the message is read from check.rules() after the preset ran, which kept the form's
    // minimum over the default of 6.
    EXPECT_EQ(validateFieldText<PasswordFieldCheck>(QStringLiteral("Abc12!"), false, tenAtLeast),
              QStringLiteral("input password err:minlength(10)"));
}

}  // namespace
}  // namespace qv
