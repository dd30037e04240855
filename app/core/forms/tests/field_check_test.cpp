/*
 * Tests each field check's preset against values on both sides of its bounds. It also checks that
 * each preset keeps or replaces a form's own rules, that a result is kept once worked out, and
 * that FormCheck keeps its order while allFieldsValid agrees with the checks. checkOf builds a
 * fresh check for each value, so no kept result carries over between values. runCases runs a table
 * through checkOf with the same extra rules.
 */
#include "core/forms/field_check.h"
#include "core/forms/form_check.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Error = std::optional<InputTextError>;
// The empty result, as result() gives for a value that passes.
constexpr Error kPass = std::nullopt;

template <class Check>
Error checkOf(const QString& value, FieldSpec rules = {})
{
    rules.value = value;
    Check check(std::move(rules));
    return check.result();
}

FieldSpec fieldOf(const char* value)
{
    FieldSpec rules;
    rules.value = QString::fromLatin1(value);
    return rules;
}

struct Case {
    const char16_t* value;
    Error expected;
};

template <class Check>
void runCases(std::initializer_list<Case> cases, const FieldSpec& rules = {})
{
    for (const Case& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(checkOf<Check>(value, rules), c.expected);
    }
}

TEST(FieldCheckTest, UserIdBoundsAndDataList)
{
    // "12345678901" has 11 digits, over the preset's 10, so it fails the length step before the
    // range; "4294967296" has 10 digits and fails on the range.
    runCases<UserIdFieldCheck>({
        {u"0", kPass},
        {u"4294967295", kPass},
        {u"-1", InputTextError::minnum},
        {u"4294967296", InputTextError::maxnum},
        {u"12345678901", InputTextError::maxlength},
        {u"1a", InputTextError::invalid},
        {u"", InputTextError::empty},
    });
    FieldSpec oneEntry;
    oneEntry.dataList = {QStringLiteral("42")};
    // The data list comes from the form, and the preset sets no list, so it stays.
    runCases<UserIdFieldCheck>({{u"42", kPass}, {u"43", InputTextError::datalist}}, oneEntry);
}

TEST(FieldCheckTest, CodeBoundsKeepWhatTheFormGave)
{
    // "000000" reads as 0, below the preset minimum of 1, while "000001" reads as 1 and passes, so
    // leading zeros count toward the six digits.
    runCases<CodeFieldCheck>({
        {u"000000", InputTextError::minnum},
        {u"12345", InputTextError::minlength},
        {u"1234567", InputTextError::maxlength},
        {u"100000", kPass},
        {u"999999", kPass},
        {u"000001", kPass},
        {u"12a456", InputTextError::invalid},
    });
    FieldSpec fourDigits;
    fourDigits.maxLength = 4;
    fourDigits.minLength = 4;
    // The form's four-digit lengths are kept, so six digits now break maxLength.
    runCases<CodeFieldCheck>({{u"1234", kPass}, {u"123456", InputTextError::maxlength}}, fourDigits);
}

TEST(FieldCheckTest, PasswordLengthsComeBeforeThePattern)
{
    // "Abc1!" has 5 units, under the default minimum of 6. "Abcd1!" has 6, so it meets that
    // minimum and then fails the strong-password test, which needs 8.
    runCases<PasswordFieldCheck>({
        {u"Abcdef1!", kPass},
        {u"abcdef1!", InputTextError::validation},  // no capital
        {u"Abcdefg!", InputTextError::validation},  // no digit
        {u"Abcdefg1", InputTextError::validation},  // no symbol
        {u"Abc1!", InputTextError::minlength},      // below the default 6
        {u"Ab1!", InputTextError::minlength},
        {u"Abcd1!", InputTextError::validation},  // long enough for the field, too short for the pattern
        {u"Abcdef1!\nx", InputTextError::validation},
        {u"Ab1~\U0001F600\U0001F600", kPass},  // eight UTF-16 units
    });
    FieldSpec tenAtLeast;
    tenAtLeast.minLength = 10;
    // Lengths the form gives override the default, so "Abcdef1!" with 8 units is under 10.
    runCases<PasswordFieldCheck>({{u"Abcdef1!", InputTextError::minlength}, {u"Abcdefgh1!", kPass}}, tenAtLeast);
}

TEST(FieldCheckTest, EmailAddresses)
{
    // The emoji local part fails because its two surrogate units fall in none of the letter
    // ranges, which skip U+D800 to U+F8FF.
    runCases<EmailFieldCheck>({
        {u"ana@example.com", kPass},
        {u"Ana.Maria@Example.COM", kPass},  // lower-cased before the test
        {u"a+tag@mail.example.org", kPass},
        {u"\"ana maria\"@example.com", kPass},
        {u"名字@例子.中国", kPass},
        {u"ana.example.com", InputTextError::validation},
        {u"ana@localhost", InputTextError::validation},   // one label: no point
        {u"ana@example.c0", InputTextError::validation},  // the last label ends with a digit
        {u"ana..b@example.com", InputTextError::validation},
        {u".ana@example.com", InputTextError::validation},
        {u"ana@-example.com", InputTextError::validation},
        {u"ana@example.com ", InputTextError::validation},
        {u"ana@exa mple.com", InputTextError::validation},
        {u"\U0001F600@example.com", InputTextError::validation},
        {u"", InputTextError::empty},
    });
}

TEST(FieldCheckTest, TextLengthsCountUtf16Units)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");  // two units
    struct LengthCase {
        QString value;
        Error expected;
    };
    // 253 letters plus the two-unit emoji make 255 units and pass, 254 plus it make 256, and 128
    // emoji also make 256.
    const LengthCase cases[] = {
        {QString(255, QLatin1Char('a')), kPass},
        {QString(256, QLatin1Char('a')), InputTextError::maxlength},
        {QString(253, QLatin1Char('a')) + emoji, kPass},
        {QString(254, QLatin1Char('a')) + emoji, InputTextError::maxlength},
        {emoji.repeated(128), InputTextError::maxlength},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.value.size());
        EXPECT_EQ(checkOf<TextFieldCheck>(c.value), c.expected);
    }
    // The long-text preset allows up to 16777215 units, so 256 passes there.
    EXPECT_EQ(checkOf<LongTextFieldCheck>(QString(256, QLatin1Char('a'))), kPass);
}

TEST(FieldCheckTest, OrderIdIsSixteenDigitsUpToTwoToTheFiftyThird)
{
    // "9007199254740993" is one above the preset's max, and "900719925474099" has 15 digits, one
    // short of the fixed 16.
    runCases<OrderIdFieldCheck>({
        {u"9007199254740992", kPass},
        {u"9007199254740993", InputTextError::maxnum},
        {u"0000000000000001", kPass},
        {u"900719925474099", InputTextError::minlength},
    });
}

TEST(FieldCheckTest, ResultIsWorkedOutOnceAndKept)
{
    PasswordFieldCheck check(fieldOf("Abcdef1!"));
    EXPECT_EQ(check.result(), kPass);
    // A fresh check would report this cleared value as empty; this one returns the pass it kept.
    check.rules().value = QString();
    EXPECT_EQ(check.result(), kPass);
}

TEST(FormCheckTest, FieldsInTheirOrderAndAllValid)
{
    FormCheck form;
    form.set(QStringLiteral("email"), std::make_shared<EmailFieldCheck>(fieldOf("ana@example.com")));
    form.set(QStringLiteral("userid"), std::make_shared<UserIdFieldCheck>(fieldOf("7")));
    form.set(QStringLiteral("action"), std::make_shared<TextFieldCheck>(fieldOf("signin")));
    auto values = formFieldValues(form);
    ASSERT_EQ(values.size(), 3u);
    // formFieldValues copies the shared pointers, so both point at the same check.
    EXPECT_EQ(values[1], form.fields()[1].second);
    EXPECT_TRUE(allFieldsValid(values));

    // Setting "userid" again replaces its check in second place; "x" fails the integer test.
    form.set(QStringLiteral("userid"), std::make_shared<UserIdFieldCheck>(fieldOf("x")));
    values = formFieldValues(form);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(form.fields()[1].first, QStringLiteral("userid"));
    EXPECT_FALSE(allFieldsValid(values));
    // An empty list counts as all valid.
    EXPECT_TRUE(allFieldsValid({}));
}

}  // namespace
}  // namespace qv
