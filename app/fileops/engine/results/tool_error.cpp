// Errors of the engine and the command line.
#include "engine/results/tool_error.h"

namespace qz {

// The text passed to std::runtime_error is message, a blank line, then detail, so what() and
// text() agree; with an empty detail it still ends in "\n\n".
ToolError::ToolError(std::string message, std::string detail)
    : std::runtime_error(message + "\n\n" + detail), m_message(std::move(message)), m_detail(std::move(detail)) {}

std::string ToolError::text() const { return m_message + "\n\n" + m_detail; }

ArgumentError::ArgumentError(std::string name, std::string message, std::string value)
    : std::invalid_argument("Invalid argument (" + name + "): " + message + ": " + value),
      m_name(std::move(name)),
      m_message(std::move(message)),
      m_value(std::move(value)) {}

// Text with no "\n\n" comes back whole; "a\n\nb\n\nc" gives "a", and a message that itself holds
// "\n\n" is cut inside it.
std::string firstParagraph(const std::string& text) {
    const std::size_t end = text.find("\n\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace qz
