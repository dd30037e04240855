// qz search.
#include "cli/commands/search_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/regex/reg_exp.h"
#include "engine/results/text_form.h"
#include "engine/search/search_action.h"

namespace qz {

std::string SearchCommand::description() const {
    return "search with regexp or replace.  \n"
           "\n"
           "e.g. search CWD, yaml files, with vesion: 1.0.0, use literal pattern \n"
           "  qz search . --pattern='**.yaml' --regexp='version: 1.0.0' \n"
           "\n"
           "e.g. search CWD, yaml files, with vesion: 1.0.\\d+, use regex pattern, enable escape \n"
           "  qz search . --pattern='**.yaml' --regexp='version: 1.0.\\d+' --escape \n"
           "\n"
           "e.g. search CWD, toml files, with vesion: 1.0.0, use extmime. \n"
           "  qz search . --pattern='**.{tml,toml}' --regexp='version: 1.0.0' "
           "--extmime='tml=text/toml,toml=application/toml' \n"
           "\n"
           "e.g. search CWD, yaml files, vesion 1.0.0 replace to 1.0.1 \n"
           "  qz search . --pattern='**.yaml' --regexp='version: 1.0.0' --replace='version: 1.0.1' \n"
           "\n"
           "e.g. search CWD, html files, <div id=\"helloworld\">...</div> \n"
           "  qz search . --pattern='**.{htm,html}' --regexp='<div id=\"helloworld\">.*?<\\/div>' "
           "--no-linebyline --res";
}

// Only linebyline is on by default and can be negated; every other flag is off. extmime is a
// multiOption, so it can be given more than once.
void SearchCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::option("regexp").valueName("pattern").help("regex pattern"));
    parser.add(OptionSpec::multiOption("extmime").help("ext mime for search (e.g. --extmine='yaml=text/yaml')"));
    parser.add(OptionSpec::flag("linebyline").negatable().defaultOn().help("line by line file processing"));
    parser.add(OptionSpec::flag("esc").help("escape regexp special characters."));
    parser.add(OptionSpec::flag("rei").help("regex use case insensitive."));
    parser.add(OptionSpec::flag("reu").help("regex use unicode."));
    parser.add(OptionSpec::flag("res").help("regex use dot all."));
    parser.add(OptionSpec::flag("rem").help("regex use multiLine."));
    parser.add(OptionSpec::option("replace").help("regexp has match to replace"));
}

void SearchCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    SearchOptions options;
    bool escape = false;
    std::vector<std::string> extmime;
    CommonRunSteps steps;
    // Unlike mirror and rmdir, search sets reportOptionErrors, so runCommonSteps is asked to
    // report option errors for this command.
    steps.reportOptionErrors = true;
    steps.ownOptions = [&](const std::string&) {
        const ToolConfig& config = runner.values().config.get();
        // Each value is looked up under a "search." key in the configuration or on the command
        // line. The regexp falls back to "" when neither gives one.
        options.regexp = optionString("search.regexp", config, {}, &command, "");
        options.replace = optionString("search.replace", config, {}, &command, "", false);
        options.flags.ignoreCase = optionBool("search.rei", config, &command, false);
        options.flags.unicode = optionBool("search.reu", config, &command, false);
        options.flags.dotAll = optionBool("search.res", config, &command, false);
        options.flags.multiLine = optionBool("search.rem", config, &command, false);
        escape = optionBool("search.esc", config, &command, false);
        // The default of true here matches the flag's defaultOn, so a configuration without the
        // key keeps line-by-line processing.
        options.lineByLine = optionBool("search.linebyline", config, &command, true);
        // The extmime entries stay as raw text until after the verbose output, so the log shows
        // them as the user wrote them.
        extmime = optionList("search.extmime", config, {}, &command);
        return std::string();
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    const std::string escaped = escape ? escapeRegExp(options.regexp) : "";
    if (runner.verbose()) {
        // This turns a flag into its text form for the option dump.
        const auto b = [](bool value) { return std::string(boolText(value)); };
        runner.logger().detailLine("i, regexp:" + options.regexp + ", replace:" + options.replace +
                                   ", linebyline:" + b(options.lineByLine) + ", rei:" + b(options.flags.ignoreCase) +
                                   ",reu:" + b(options.flags.unicode) + ",rem:" + b(options.flags.multiLine) +
                                   ",res:" + b(options.flags.dotAll) + ". extmime:" + listText(extmime));
        runner.logger().detailLine("i, escape:" + b(escape) + ", " + escaped);
    }
    // The raw entries, such as "tml=text/toml", are parsed into mime pairs only after they have
    // been logged.
    options.extraMimeTypes = parseDefinePairs(extmime);
    // The regexp is swapped only after logging, so verbose output shows both the pattern as given
    // and its escaped form. searchEntries then receives only the escaped one.
    if (escape) options.regexp = escaped;
    searchEntries(*run.walker, options);
}

}  // namespace qz
