// Fuzzes the qz argument grammar over a parser shaped like the runner's: global options of every
// kind, abbreviations, a negatable flag, allowed values and two commands. A command line the
// parser cannot take must be refused with a UsageError; one it takes must answer every lookup.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/args/arg_parser.h"
#include "cli/args/usage_error.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

// Builds the parser that every input is parsed with. Global options come first, then two commands
// that each get their own options, so lookUpAll can check a command's results against that
// command's own parser.
ArgParser makeParser() {
    ArgParser parser;
    parser.add(OptionSpec::flag("verbose").abbreviation("v").help("Show additional command output."));
    parser.add(OptionSpec::option("source").valueName("path"));
    // A negatable flag that is on by default, so both its plain form and its negated form are
    // words the parser must take.
    parser.add(OptionSpec::flag("errexit").negatable().defaultOn());
    parser.add(OptionSpec::multiOption("define"));
    parser.add(OptionSpec::option("pattern").defaultsTo("**"));
    parser.add(OptionSpec::multiOption("fields").defaultsTo(std::vector<std::string>{"size"}));
    // Has an allowed list, with help for one of its entries, and a default inside that list;
    // lookUpAll fails the run if a value outside the list is ever taken.
    parser.add(OptionSpec::option("time_type")
                   .valueName("modified")
                   .allowed({"changed", "modified", "accessed"}, {{"changed", "ctime - change time"}})
                   .defaultsTo("modified"));
    parser.add(OptionSpec::flag("help").abbreviation("h"));
    ArgParser& list = parser.addCommand("list");
    list.add(OptionSpec::flag("matched").negatable().defaultOn());
    list.add(OptionSpec::option("type").allowed({"file", "directory"}).defaultsTo("file"));
    list.add(OptionSpec::flag("help").abbreviation("h"));
    ArgParser& search = parser.addCommand("search");
    search.add(OptionSpec::option("regexp"));
    search.add(OptionSpec::flag("rei").abbreviation("i"));
    search.add(OptionSpec::flag("help").abbreviation("h"));
    return parser;
}

// Asks the results for every option the parser declares, using the lookup that the option's kind
// calls for. A missing name aborts through fail, and so does an option value outside a non-empty
// allowed list.
void lookUpAll(const ArgParser& parser, const ArgResults& results) {
    for (const OptionSpec& spec : parser.options()) {
        if (!results.has(spec.name())) fail("the results lack a declared option: " + spec.name());
        if (spec.kind() == OptionKind::flag) {
            (void)results.flag(spec.name());
        } else if (spec.kind() == OptionKind::option) {
            const std::optional<std::string> value = results.value(spec.name());
            // Only an option that has a value and a non-empty allowed list is checked; an empty
            // allowed list lets any value pass.
            if (value && !spec.allowed().empty() &&
                std::find(spec.allowed().begin(), spec.allowed().end(), *value) == spec.allowed().end()) {
                fail("a value outside the allowed list was taken: " + *value);
            }
        } else {
            (void)results.values(spec.name());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the parser is built on the first input and reused by every later one.
    static const ArgParser parser = makeParser();
    // NUL bytes separate the arguments. An empty input gives no arguments, and two NULs in a row
    // give an empty argument.
    const std::vector<std::string> args =
        fuzz::splitAll(std::string_view(reinterpret_cast<const char*>(data), size), '\0');
    try {
        const ArgResults results = parser.parse(args);
        lookUpAll(parser, results);
        // A command's results are checked against the parser declared for that command's name, so
        // a name with no parser aborts instead of being skipped.
        if (const ArgResults* command = results.command()) {
            const ArgParser* commandParser = parser.commandParser(command->name());
            if (commandParser == nullptr) fail("results for an undeclared command: " + command->name());
            lookUpAll(*commandParser, *command);
        }
    } catch (const UsageError&) {
    }
    return 0;
}
