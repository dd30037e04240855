// The checks of one form submission, by field name ("email", "action", "userid"), in the order the
// fields were added.
#pragma once

#include "core/forms/field_check.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace qv {

class FormCheck {
public:
    // Adds the field's check; a name added again keeps its place and takes the new check.
    void set(const QString& name, std::shared_ptr<FieldCheck> check);

    const std::vector<std::pair<QString, std::shared_ptr<FieldCheck>>>& fields() const { return m_fields; }

private:
    std::vector<std::pair<QString, std::shared_ptr<FieldCheck>>> m_fields;
};

// The form's checks in the order of their fields.
std::vector<std::shared_ptr<FieldCheck>> formFieldValues(const FormCheck& form);

}  // namespace qv
