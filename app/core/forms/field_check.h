// One checked field of a form: its rules, set by one of seven presets, and the result, worked out
// the first time it is asked for and kept from then on.
#pragma once

#include "core/forms/field_spec.h"

#include <memory>
#include <utility>
#include <vector>

namespace qv {

class FieldCheck {
public:
    explicit FieldCheck(FieldSpec rules) : m_rules(std::move(rules)) {}
    virtual ~FieldCheck() = default;
    FieldCheck(const FieldCheck&) = delete;
    FieldCheck& operator=(const FieldCheck&) = delete;

    FieldSpec& rules() { return m_rules; }
    const FieldSpec& rules() const { return m_rules; }

    // The error of the value, none when it passes. Later changes to rules() do not change it.
    std::optional<InputTextError> result();

protected:
    // Sets the kind's rules on the rules before the value is checked.
    virtual void applyPreset(FieldSpec& rules) const = 0;

private:
    FieldSpec m_rules;
    std::optional<std::optional<InputTextError>> m_result;
};

// Form actions, titles, profile name and bio.
class TextFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

// The text of a support request.
class LongTextFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

class UserIdFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

class EmailFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

// Keeps lengths the form set; the others default to at most 255 and at least 6.
class PasswordFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

// Verification codes: six digits from 1 to 999999, each rule kept when the form set it.
class CodeFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

// The order number of a support request.
class OrderIdFieldCheck final : public FieldCheck {
public:
    using FieldCheck::FieldCheck;

protected:
    void applyPreset(FieldSpec& rules) const override;
};

// True when every check passes (also for none at all).
bool allFieldsValid(const std::vector<std::shared_ptr<FieldCheck>>& checks);

// The validator of a form's text field: none when the text passes the check `Check`, else the
// message saying what is wrong. An optional field accepts an empty text unchecked. `rules` are
// the form's own rules, which the presets that keep given rules keep.
template <class Check>
std::optional<QString> validateFieldText(const QString& text, bool optional = false, const FieldSpec& rules = {})
{
    if (optional && text.isEmpty())
        return std::nullopt;
    FieldSpec checked = rules;
    checked.value = text;
    Check check(std::move(checked));
    const auto error = check.result();
    if (!error)
        return std::nullopt;
    return validationMessage(*error, check.rules());
}

}  // namespace qv
