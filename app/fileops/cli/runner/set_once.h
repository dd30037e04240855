// A value that is set exactly once and read afterwards.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace qz {

template <typename T>
class SetOnce {
public:
    // Throws std::logic_error when the value was set before.
    void set(T value) {
        if (m_value) throw std::logic_error("value set twice: a ToolRunner runs one command");
        m_value = std::move(value);
    }
    // Throws std::logic_error when the value was not set yet.
    const T& get() const {
        if (!m_value) throw std::logic_error("value read before it was set");
        return *m_value;
    }
    bool isSet() const { return m_value.has_value(); }

private:
    std::optional<T> m_value;
};

}  // namespace qz
