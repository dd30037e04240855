// Errors of the engine and the command line.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

// A failed option, configuration or input check. Its text is message, "\n\n", detail; reporting
// layers show only the first paragraph.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(std::string message, std::string detail = {});
    const std::string& message() const { return m_message; }
    const std::string& detail() const { return m_detail; }
    // message + "\n\n" + detail
    std::string text() const;

private:
    std::string m_message;
    std::string m_detail;
};

// A file action started with failed input checks: name is the action, message "validator",
// value the problems. what() is "Invalid argument (<name>): <message>: <value>".
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string name, std::string message, std::string value);
    const std::string& name() const { return m_name; }
    const std::string& message() const { return m_message; }
    const std::string& value() const { return m_value; }

private:
    std::string m_name;
    std::string m_message;
    std::string m_value;
};

// The first paragraph of an error's text (the part before the first "\n\n").
std::string firstParagraph(const std::string& text);

}  // namespace qz
