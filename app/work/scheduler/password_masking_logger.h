// A logger that writes through another one with archive passwords hidden: every "--password=<value>"
// in a text becomes "--password=*****", so a job's log never holds the password of a command line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/loggers/tool_logger.h"

namespace qv {

// The text with the value of each "--password=" option replaced by "*****". The value runs to the
// first blank outside quotes, as the command-line splitter reads it, or to the end of the line.
std::string maskPasswords(std::string_view text);

class PasswordMaskingLogger final : public qz::ToolLogger {
public:
    explicit PasswordMaskingLogger(qz::ToolLogger& inner) : m_inner(inner) {}

    void writeLine(std::string_view text) override { m_inner.writeLine(maskPasswords(text)); }
    void detailLine(std::string_view text) override { m_inner.detailLine(maskPasswords(text)); }
    void errorLine(std::string_view text) override { m_inner.errorLine(maskPasswords(text)); }
    void write(std::string_view text) override { m_inner.write(maskPasswords(text)); }
    std::shared_ptr<qz::ToolProgress> progress(std::string_view message) override
    {
        return m_inner.progress(maskPasswords(message));
    }
    void cancelProgress() override { m_inner.cancelProgress(); }

private:
    qz::ToolLogger& m_inner;
};

}  // namespace qv
