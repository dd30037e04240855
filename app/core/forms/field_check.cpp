#include "core/forms/field_check.h"

#include "core/forms/field_tests.h"

namespace qv {

namespace {

void setIfAbsent(std::optional<int>& rule, int value)
{
    if (!rule)
        rule = value;
}

void setIntegerRules(FieldSpec& spec, int maxLength, int minLength, std::int64_t max, std::int64_t min)
{
    spec.kind = InputTypeName::integer;
    spec.maxLength = maxLength;
    spec.minLength = minLength;
    spec.max = max;
    spec.min = min;
}

}  // namespace

std::optional<InputTextError> FieldCheck::result()
{
    if (!m_result) {
        applyPreset(m_spec);
        m_result = validateField(m_spec, m_spec.value);
    }
    return *m_result;
}

void TextFieldCheck::applyPreset(FieldSpec& spec) const
{
    spec.kind = InputTypeName::text;
    spec.maxLength = 255;
}

void LongTextFieldCheck::applyPreset(FieldSpec& spec) const
{
    spec.kind = InputTypeName::text;
    spec.maxLength = 16777215;
}

void UserIdFieldCheck::applyPreset(FieldSpec& spec) const
{
    setIntegerRules(spec, 10, 1, 4294967295, 0);
}

void EmailFieldCheck::applyPreset(FieldSpec& spec) const
{
    spec.kind = InputTypeName::email;
    spec.maxLength = 255;
    spec.customTest = isEmailAddress;
}

void PasswordFieldCheck::applyPreset(FieldSpec& spec) const
{
    spec.kind = InputTypeName::password;
    setIfAbsent(spec.maxLength, 255);
    setIfAbsent(spec.minLength, 6);
    spec.customTest = isStrongPassword;
}

void CodeFieldCheck::applyPreset(FieldSpec& spec) const
{
    if (!spec.kind)
        spec.kind = InputTypeName::integer;
    setIfAbsent(spec.maxLength, 6);
    setIfAbsent(spec.minLength, 6);
    if (!spec.max)
        spec.max = 999999;
    if (!spec.min)
        spec.min = 1;
}

void OrderIdFieldCheck::applyPreset(FieldSpec& spec) const
{
    setIntegerRules(spec, 16, 16, 9007199254740992, 0);
}

bool allFieldsValid(const std::vector<std::shared_ptr<FieldCheck>>& checks)
{
    for (const auto& check : checks) {
        if (check->result())
            return false;
    }
    return true;
}

}  // namespace qv
