// A command of the table that is not built yet: its help says so, and running it fails with
// "err: command <name> is not available yet".
#pragma once

#include "cli/commands/command.h"

namespace qz {

class UnavailableCommand : public Command {
public:
    explicit UnavailableCommand(std::string name) : m_name(std::move(name)) {}

    std::string name() const override { return m_name; }
    std::string description() const override { return "(not available yet)"; }
    std::string usageTail() const override { return "<source> [arguments]"; }
    void declareOptions(ArgParser&) const override {}
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
    bool available() const override { return false; }

private:
    std::string m_name;
};

}  // namespace qz
