// A record field that is set once some step has run: reading it earlier is an error that names the
// field, so a wrong start-up order shows at once instead of as an empty value.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv {

class UnsetFieldError : public std::logic_error {
public:
    explicit UnsetFieldError(const std::string& field) : std::logic_error(field + " is read before it is set") {}
};

template <class T>
class LateField {
public:
    // `name` is the record's name and the field's ("AppConfig.tempDir"); it must outlive the field.
    explicit LateField(const char* name) : m_name(name) {}

    const T& operator()() const
    {
        if (!m_value)
            throw UnsetFieldError(m_name);
        return *m_value;
    }
    LateField& operator=(T value)
    {
        m_value = std::move(value);
        return *this;
    }
    bool isSet() const { return m_value.has_value(); }

private:
    const char* m_name;
    std::optional<T> m_value;
};

}  // namespace qv
