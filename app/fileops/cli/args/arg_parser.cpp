// Parsing command lines into ArgResults.
#include "cli/args/arg_parser.h"

#include <algorithm>
#include <stdexcept>

#include "cli/args/usage_error.h"
#include "engine/text/text_scan.h"

namespace qz {
namespace {

// Wraps the text in double quotes as is; quotes inside it are not escaped.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Every usage failure goes through here, so the error carries the command whose arguments were
// being read ("" while still on global arguments).
[[noreturn]] void fail(const std::string& message, const std::string& command) { throw UsageError(message, command); }

// One level of the parse: a parser, the results it fills, and the parser above it (the global one
// while a command's arguments are read).
struct Level {
    // The parser asked first for option names; after a command is named, this is the command's
    // parser.
    const ArgParser* parser;
    // Where values found through `parser` are stored; always the results that `parser` filled with
    // fillSlots.
    ArgResults* results;
};

}  // namespace

void ArgParser::add(OptionSpec option) {
    // Duplicates are checked only within this parser, so a command may redeclare a global name
    // such as "help"/"h"; the abbreviation check compares the first character against existing
    // one-character abbreviations.
    if (findByName(option.name()) || (!option.abbreviation().empty() && findByAbbreviation(option.abbreviation()[0]))) {
        throw std::logic_error("option declared twice: " + option.name());
    }
    m_options.push_back(std::move(option));
}

// emplace leaves an existing entry in place, so a repeated name is caught by `inserted` rather
// than replacing the parser already handed out.
ArgParser& ArgParser::addCommand(const std::string& name) {
    auto [it, inserted] = m_commands.emplace(name, std::make_unique<ArgParser>());
    if (!inserted) throw std::logic_error("command declared twice: " + name);
    // The map orders commands by name; this vector keeps declaration order for commandNames().
    m_commandNames.push_back(name);
    return *it->second;
}

// The transparent std::less<> lets a string_view be looked up without building a std::string.
const ArgParser* ArgParser::commandParser(std::string_view name) const {
    const auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : it->second.get();
}

// Linear search; with add() refusing duplicates there is at most one match.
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
    // Gives every declared option a slot with parsed still false, so ArgResults can answer has()
    // and fall back to defaults for options never given.
    for (const OptionSpec& option : m_options) results.m_slots[option.name()].spec = option;
}

ArgResults ArgParser::parse(const std::vector<std::string>& args) const {
    ArgResults global;
    fillSlots(global);
    Level top{this, &global};
    // Starts at the global level and moves to the command's level once a command is named; `top`
    // stays global so global options remain reachable after the command.
    Level current = top;
    std::string commandName;  // the command whose arguments are being read
    bool optionsEnded = false;

    // Finds an option in the current parser, then in the global one.
    auto find = [&](auto lookup) -> std::pair<const OptionSpec*, ArgResults*> {
        // The current parser is asked first, so a command's own "-h" shadows the global one; the
        // returned results belong to whichever parser matched, so a global option given after the
        // command still lands in the global results.
        if (const OptionSpec* option = lookup(*current.parser)) return {option, current.results};
        if (current.parser != top.parser) {
            if (const OptionSpec* option = lookup(*top.parser)) return {option, top.results};
        }
        return {nullptr, nullptr};
    };

    auto store = [&](const OptionSpec& option, ArgResults& results, std::string_view value) {
        ArgResults::Slot& slot = results.m_slots[option.name()];
        // Pieces view into `value`; they are copied into strings by the insert below, before a
        // temporary from nextValue would end.
        const std::vector<std::string_view> pieces =
            option.kind() == OptionKind::multiOption ? splitAt(value, ',') : std::vector<std::string_view>{value};
        // All pieces are checked before anything is stored, so one bad piece ("low,ultra") rejects
        // the whole argument.
        for (const std::string_view piece : pieces) {
            if (!option.allowed().empty() &&
                std::find(option.allowed().begin(), option.allowed().end(), piece) == option.allowed().end()) {
                fail(quoted(piece) + " is not an allowed value for option " + quoted(option.name()) + ".", commandName);
            }
        }
        // A plain option keeps only its last value ("--pattern=a --pattern=b" gives "b"); a
        // multi-option appends, so "--fields=ok,size --fields time" gives ok, size, time.
        if (option.kind() == OptionKind::option) slot.values.clear();
        slot.values.insert(slot.values.end(), pieces.begin(), pieces.end());
        slot.parsed = true;
    };

    auto setFlag = [&](const OptionSpec& option, ArgResults& results, bool on) {
        ArgResults::Slot& slot = results.m_slots[option.name()];
        // Setting parsed as well makes an explicit --no-name override a defaultOn flag.
        slot.on = on;
        slot.parsed = true;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the following argument whatever it looks like, even "-v", and advances `i` so
        // the main loop skips it.
        auto nextValue = [&](const OptionSpec& option) -> std::string {
            if (i + 1 >= args.size()) fail("Missing argument for " + quoted(option.name()) + ".", commandName);
            return args[++i];
        };

        // Positional: anything after "--", a lone "-", an empty argument, or one not starting with
        // '-'.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            // Only the first positional names a command, and only if commands exist and options
            // have not been ended; "-- list" leaves "list" positional.
            if (!optionsEnded && commandName.empty() && !m_commands.empty()) {
                const ArgParser* command = commandParser(arg);
                // When commands are declared, the first positional must be one of them.
                if (!command) fail("Could not find a command named " + quoted(arg) + ".", commandName);
                global.m_command = std::make_unique<ArgResults>();
                global.m_command->m_name = arg;
                // The command's options get their default slots before any of its arguments are
                // read.
                command->fillSlots(*global.m_command);
                current = Level{command, global.m_command.get()};
                commandName = arg;
                continue;
            }
            // After a command is named, positionals go to the command's rest, not the global one.
            current.results->m_rest.push_back(arg);
            continue;
        }
        // Only the first "--" gets here; later ones are taken as positionals by the check above.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        // arg has at least two characters here (non-empty, starts with '-', not "-"), so arg[1]
        // exists.
        if (arg[1] == '-') {
            const std::string_view body = std::string_view(arg).substr(2);
            const std::size_t equals = body.find('=');
            // Splits at the first '=': "--pattern=a=b" gives name "pattern" and value "a=b";
            // without '=', npos makes the name the whole body.
            const std::string_view name = body.substr(0, equals);
            auto [option, results] = find([&](const ArgParser& p) { return p.findByName(name); });
            if (option) {
                if (option->kind() == OptionKind::flag) {
                    if (equals != std::string_view::npos)
                        fail("Flag option " + quoted(name) + " should not be given a value.", commandName);
                    setFlag(*option, *results, true);
                } else {
                    // "--pattern=" stores an empty value; only the form without '=' reads the next
                    // argument.
                    store(*option, *results,
                          equals != std::string_view::npos ? body.substr(equals + 1) : nextValue(*option));
                }
                continue;
            }
            // Negation is tried only when the full name is not an option itself; a "no-" name
            // whose rest is not a flag falls through to the unknown-option error with the full
            // name, e.g. "no-pattern".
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
            // Each character is looked up on its own, so "-vh" sets both flags.
            auto [option, results] = find([&](const ArgParser& p) { return p.findByAbbreviation(arg[k]); });
            if (!option)
                fail("Could not find an option or flag " + quoted(std::string("-") + arg[k]) + ".", commandName);
            if (option->kind() == OptionKind::flag) {
                setFlag(*option, *results, true);
                continue;
            }
            // A value-taking abbreviation uses the rest of the group ("-pfoo" gives "foo") or,
            // when last, the next argument; the break stops the remaining characters being read as
            // abbreviations.
            store(*option, *results, k + 1 < arg.size() ? arg.substr(k + 1) : nextValue(*option));
            break;
        }
    }
    // The command's results are reached through command() on these global results.
    return global;
}

}  // namespace qz
