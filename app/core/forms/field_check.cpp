/*
 * Holds the seven field checks. Each one lays its preset rules over the form's rules, and
 * FieldCheck::result applies the preset once before calling validateField, then keeps the answer.
 * Some presets overwrite rules outright, while others only fill the ones the form left empty.
 * allFieldsValid asks each check in turn.
 */
#include "core/forms/field_check.h"

#include "core/forms/field_tests.h"

namespace qv {

namespace {

void setIfAbsent(std::optional<int>& rule, int value)
{
    if (!rule)
        rule = value;
}

void setIntegerRules(FieldSpec& rules, int maxLength, int minLength, std::int64_t max, std::int64_t min)
{
    rules.kind = InputTypeName::integer;
    rules.maxLength = maxLength;
    rules.minLength = minLength;
    rules.max = max;
    rules.min = min;
}

}  // namespace

std::optional<InputTextError> FieldCheck::result()
{
    // The outer optional marks whether the check has run, since a passing value is itself an empty
    // result. The preset changes m_rules in place, so rules() afterwards shows the rules the value
    // was checked against.
    if (!m_result) {
        applyPreset(m_rules);
        m_result = validateField(m_rules, m_rules.value);
    }
    return *m_result;
}

void TextFieldCheck::applyPreset(FieldSpec& rules) const
{
    rules.kind = InputTypeName::text;
    // Only maxLength is set, so a minLength the form gave stays.
    rules.maxLength = 255;
}

void LongTextFieldCheck::applyPreset(FieldSpec& rules) const
{
    rules.kind = InputTypeName::text;
    rules.maxLength = 16777215;
}

void UserIdFieldCheck::applyPreset(FieldSpec& rules) const
{
    // Sets all four rules whatever the form gave: 1 to 10 digits, with values from 0 to
    // 4294967295.
    setIntegerRules(rules, 10, 1, 4294967295, 0);
}

void EmailFieldCheck::applyPreset(FieldSpec& rules) const
{
    rules.kind = InputTypeName::email;
    rules.maxLength = 255;
    rules.customTest = isEmailAddress;
}

void PasswordFieldCheck::applyPreset(FieldSpec& rules) const
{
    rules.kind = InputTypeName::password;
    setIfAbsent(rules.maxLength, 255);
    setIfAbsent(rules.minLength, 6);
    rules.customTest = isStrongPassword;
}

void CodeFieldCheck::applyPreset(FieldSpec& rules) const
{
    if (!rules.kind)
        rules.kind = InputTypeName::integer;
    setIfAbsent(rules.maxLength, 6);
    setIfAbsent(rules.minLength, 6);
    if (!rules.max)
        rules.max = 999999;
    if (!rules.min)
        rules.min = 1;
}

void OrderIdFieldCheck::applyPreset(FieldSpec& rules) const
{
    setIntegerRules(rules, 16, 16, 9007199254740992, 0);
}

bool allFieldsValid(const std::vector<std::shared_ptr<FieldCheck>>& checks)
{
    for (const auto& check : checks) {
        // Stops at the first failing check, so the results of later checks are not worked out by
        // this call.
        if (check->result())
            return false;
    }
    return true;
}

}  // namespace qv
