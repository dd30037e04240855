/*
 * Keeps a form's checks by name in the order they were added, and hands out the checks alone as
 * the same shared objects.
 */
#include "core/forms/form_check.h"

namespace qv {

void FormCheck::set(const QString& name, std::shared_ptr<FieldCheck> check)
{
    // A linear scan, so a repeated name replaces its check where it already stands.
    for (auto& field : m_fields) {
        if (field.first == name) {
            field.second = std::move(check);
            return;
        }
    }
    m_fields.emplace_back(name, std::move(check));
}

std::vector<std::shared_ptr<FieldCheck>> formFieldValues(const FormCheck& form)
{
    std::vector<std::shared_ptr<FieldCheck>> checks;
    checks.reserve(form.fields().size());
    for (const auto& field : form.fields())
        checks.push_back(field.second);
    return checks;
}

}  // namespace qv
