// A command for runner tests: fixed texts, a "target" option, and a run that calls back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cli/args/arg_parser.h"
#include "cli/commands/command.h"
#include "cli/runner/tool_runner.h"
#include "engine/loggers/sink_logger.h"

namespace qz::testing {

class FakeCommand : public Command {
public:
    using Body = std::function<void(ToolRunner&, const ArgResults&, const ArgResults&)>;
    FakeCommand(std::string name, Body body = {}) : m_name(std::move(name)), m_body(std::move(body)) {}

    std::string name() const override { return m_name; }
    std::string description() const override { return m_name + " things \nsecond line"; }
    std::string usageTail() const override { return "<source> [arguments]"; }
    void declareOptions(ArgParser& parser) const override {
        parser.add(OptionSpec::option("target").valueName("directory").help("target directory"));
    }
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override {
        if (m_body) m_body(runner, global, command);
    }

private:
    std::string m_name;
    Body m_body;
};

// A runner writing into a text buffer, with fake "list" and "mirror" commands, and the results
// of parsing `args` with it.
struct Parsed {
    ToolRunner runner{false, std::make_unique<ConsoleBufferLogger>()};
    ArgResults results;
    explicit Parsed(const std::vector<std::string>& args) {
        runner.addCommand(std::make_unique<FakeCommand>("list"));
        runner.addCommand(std::make_unique<FakeCommand>("mirror"));
        results = runner.parser().parse(args);
    }
    const ArgResults& command() const { return *results.command(); }
};

}  // namespace qz::testing
