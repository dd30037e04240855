// Parsing command lines into ArgResults.
#include "cli/args/arg_parser.h"

#include <algorithm>
#include <stdexcept>

#include "cli/args/usage_error.h"
#include "engine/text/text_scan.h"

namespace qz {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void fail(const std::string& message, const std::string& command) { throw UsageError(message, command); }

// One level of the parse: a parser, the results it fills, and the parser above it (the global one
// while a command's arguments are read).
struct Level {
    const ArgParser* parser;
    ArgResults* results;
};

}  // namespace

void ArgParser::add(OptionSpec spec) {
    if (findByName(spec.name()) || (!spec.abbreviation().empty() && findByAbbreviation(spec.abbreviation()[0]))) {
        throw std::logic_error("option declared twice: " + spec.name());
    }
    m_options.push_back(std::move(spec));
}

ArgParser& ArgParser::addCommand(const std::string& name) {
    auto [it, inserted] = m_commands.emplace(name, std::make_unique<ArgParser>());
    if (!inserted) throw std::logic_error("command declared twice: " + name);
    m_commandNames.push_back(name);
    return *it->second;
}

const ArgParser* ArgParser::commandParser(std::string_view name) const {
    const auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : it->second.get();
}

const OptionSpec* ArgParser::findByName(std::string_view name) const {
    const auto it =
        std::find_if(m_options.begin(), m_options.end(), [&](const OptionSpec& o) { return o.name() == name; });
    return it == m_options.end() ? nullptr : &*it;
}

const OptionSpec* ArgParser::findByAbbreviation(char abbreviation) const {
    const auto it = std::find_if(m_options.begin(), m_options.end(), [&](const OptionSpec& o) {
        return o.abbreviation().size() == 1 && o.abbreviation()[0] == abbreviation;
    });
    return it == m_options.end() ? nullptr : &*it;
}

void ArgParser::fillSlots(ArgResults& results) const {
    for (const OptionSpec& spec : m_options) results.m_slots[spec.name()].spec = spec;
}

ArgResults ArgParser::parse(const std::vector<std::string>& args) const {
    ArgResults global;
    fillSlots(global);
    Level top{this, &global};
    Level current = top;
    std::string commandName;  // the command whose arguments are being read
    bool optionsEnded = false;

    // Finds an option in the current parser, then in the global one.
    auto find = [&](auto lookup) -> std::pair<const OptionSpec*, ArgResults*> {
        if (const OptionSpec* spec = lookup(*current.parser)) return {spec, current.results};
        if (current.parser != top.parser) {
            if (const OptionSpec* spec = lookup(*top.parser)) return {spec, top.results};
        }
        return {nullptr, nullptr};
    };

    auto store = [&](const OptionSpec& spec, ArgResults& results, std::string_view value) {
        ArgResults::Slot& slot = results.m_slots[spec.name()];
        const std::vector<std::string_view> pieces =
            spec.kind() == OptionKind::multiOption ? splitAt(value, ',') : std::vector<std::string_view>{value};
        for (const std::string_view piece : pieces) {
            if (!spec.allowed().empty() &&
                std::find(spec.allowed().begin(), spec.allowed().end(), piece) == spec.allowed().end()) {
                fail(quoted(piece) + " is not an allowed value for option " + quoted(spec.name()) + ".", commandName);
            }
        }
        if (spec.kind() == OptionKind::option) slot.values.clear();
        slot.values.insert(slot.values.end(), pieces.begin(), pieces.end());
        slot.parsed = true;
    };

    auto setFlag = [&](const OptionSpec& spec, ArgResults& results, bool on) {
        ArgResults::Slot& slot = results.m_slots[spec.name()];
        slot.on = on;
        slot.parsed = true;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto nextValue = [&](const OptionSpec& spec) -> std::string {
            if (i + 1 >= args.size()) fail("Missing argument for " + quoted(spec.name()) + ".", commandName);
            return args[++i];
        };

        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (!optionsEnded && commandName.empty() && !m_commands.empty()) {
                const ArgParser* command = commandParser(arg);
                if (!command) fail("Could not find a command named " + quoted(arg) + ".", commandName);
                global.m_command = std::make_unique<ArgResults>();
                global.m_command->m_name = arg;
                command->fillSlots(*global.m_command);
                current = Level{command, global.m_command.get()};
                commandName = arg;
                continue;
            }
            current.results->m_rest.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        if (arg[1] == '-') {
            const std::string_view body = std::string_view(arg).substr(2);
            const std::size_t equals = body.find('=');
            const std::string_view name = body.substr(0, equals);
            auto [spec, results] = find([&](const ArgParser& p) { return p.findByName(name); });
            if (spec) {
                if (spec->kind() == OptionKind::flag) {
                    if (equals != std::string_view::npos)
                        fail("Flag option " + quoted(name) + " should not be given a value.", commandName);
                    setFlag(*spec, *results, true);
                } else {
                    store(*spec, *results,
                          equals != std::string_view::npos ? body.substr(equals + 1) : nextValue(*spec));
                }
                continue;
            }
            if (name.substr(0, 3) == "no-") {
                const std::string_view positive = name.substr(3);
                auto [negated, negatedResults] = find([&](const ArgParser& p) { return p.findByName(positive); });
                if (negated && negated->kind() == OptionKind::flag) {
                    if (!negated->negatable()) fail("Cannot negate option " + quoted(positive) + ".", commandName);
                    if (equals != std::string_view::npos)
                        fail("Flag option " + quoted(name) + " should not be given a value.", commandName);
                    setFlag(*negated, *negatedResults, false);
                    continue;
                }
            }
            fail("Could not find an option named " + quoted(name) + ".", commandName);
        }

        // A group of abbreviations; one that takes a value takes the rest of the group or the next argument.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            auto [spec, results] = find([&](const ArgParser& p) { return p.findByAbbreviation(arg[k]); });
            if (!spec) fail("Could not find an option or flag " + quoted(std::string("-") + arg[k]) + ".", commandName);
            if (spec->kind() == OptionKind::flag) {
                setFlag(*spec, *results, true);
                continue;
            }
            store(*spec, *results, k + 1 < arg.size() ? arg.substr(k + 1) : nextValue(*spec));
            break;
        }
    }
    return global;
}

}  // namespace qz
