// The failure of a command line the parser cannot accept: an unknown command or option, a missing
// value, a value outside the allowed list.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

class UsageError : public std::runtime_error {
public:
    // `command` names the command whose arguments were being read ("" for the global ones).
    UsageError(const std::string& message, std::string command = {})
        : std::runtime_error(message), m_command(std::move(command)) {}

    const std::string& command() const { return m_command; }

private:
    std::string m_command;
};

}  // namespace qz
