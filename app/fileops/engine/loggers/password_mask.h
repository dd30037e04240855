// Hiding archive passwords wherever a text is shown or logged: in command lines ("--password=<value>")
// and in YAML texts (a "password:" key). What is run keeps the real value; only what people see is
// masked, by this one function, the same way everywhere (job logs, the batch console, the quick
// actions' command lines and progress, the YAML views).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/loggers/tool_logger.h"

namespace qz {

// The text the mask stands in for a hidden value.
inline constexpr std::string_view kPasswordMask = "*****";

// The text with the value of each "--password=" option, and of each YAML "password:" key that has
// a value, replaced by "*****". An option's value runs to the first blank outside quotes, as the
// command-line splitter reads it, or to the end of the line; a key's value to the end of its line.
std::string maskPasswords(std::string_view text);

// A logger that writes through another one with every text masked.
class PasswordMaskingLogger final : public ToolLogger {
public:
    explicit PasswordMaskingLogger(ToolLogger& inner) : m_inner(inner) {}

    void writeLine(std::string_view text) override { m_inner.writeLine(maskPasswords(text)); }
    void writeLines(std::string_view lines) override { m_inner.writeLines(maskPasswords(lines)); }
    void detailLine(std::string_view text) override { m_inner.detailLine(maskPasswords(text)); }
    void errorLine(std::string_view text) override { m_inner.errorLine(maskPasswords(text)); }
    void write(std::string_view text) override { m_inner.write(maskPasswords(text)); }
    std::shared_ptr<ToolProgress> progress(std::string_view message) override {
        return m_inner.progress(maskPasswords(message));
    }
    void cancelProgress() override { m_inner.cancelProgress(); }

private:
    ToolLogger& m_inner;
};

}  // namespace qz
