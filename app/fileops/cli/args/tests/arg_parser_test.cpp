// The argument grammar: option forms, flags and their negation, abbreviations, multi-options,
// allowed values, commands with global options anywhere, and the parser's failures.
#include "cli/args/arg_parser.h"

#include <gtest/gtest.h>

#include "cli/args/usage_error.h"

namespace qz {
namespace {

// list redeclares "help"/"h" to show command options shadowing global ones; wipe does not, so its
// "-h" reaches the global flag.
ArgParser makeParser() {
    ArgParser p;
    p.add(OptionSpec::flag("verbose").abbreviation("v"));
    p.add(OptionSpec::flag("errexit").negatable().defaultOn());
    p.add(OptionSpec::option("pattern").defaultsTo("**"));
    p.add(OptionSpec::option("source"));
    p.add(OptionSpec::multiOption("fields"));
    p.add(OptionSpec::option("time_type").defaultsTo("modified").allowed({"changed", "modified", "accessed"}));
    p.add(OptionSpec::flag("help").abbreviation("h"));
    ArgParser& list = p.addCommand("list");
    list.add(OptionSpec::flag("matched").negatable().defaultOn());
    list.add(OptionSpec::option("type").defaultsTo("file").allowed({"file", "directory"}));
    list.add(OptionSpec::flag("help").abbreviation("h"));
    ArgParser& wipe = p.addCommand("wipe");
    wipe.add(OptionSpec::multiOption("levels")
                 .defaultsTo(std::vector<std::string>{"medium"})
                 .allowed({"low", "medium", "high"}));
    return p;
}

TEST(ArgParser, ReadsTheGrammar) {
    const ArgParser parser = makeParser();
    // Global "-v" comes before the command and "--pattern", "--fields" and "--no-errexit" after
    // it; all land in the global results, while "--no-matched", "--type directory", "." and
    // "extra" belong to list.
    const ArgResults r = parser.parse({"-v", "list", ".", "--pattern=**.md", "--no-matched", "--type", "directory",
                                       "--fields=ok,size", "--fields", "time", "--no-errexit", "extra"});
    EXPECT_TRUE(r.flag("verbose"));
    EXPECT_FALSE(r.flag("errexit"));
    EXPECT_EQ(r.value("pattern"), "**.md");
    EXPECT_EQ(r.values("fields"), (std::vector<std::string>{"ok", "size", "time"}));
    EXPECT_EQ(r.value("source"), std::nullopt);
    // time_type was not given, so its default shows while wasParsed stays false.
    EXPECT_EQ(r.value("time_type"), "modified");
    EXPECT_FALSE(r.wasParsed("time_type"));
    ASSERT_NE(r.command(), nullptr);
    const ArgResults& list = *r.command();
    EXPECT_EQ(list.name(), "list");
    EXPECT_FALSE(list.flag("matched"));
    EXPECT_EQ(list.value("type"), "directory");
    EXPECT_EQ(list.rest(), (std::vector<std::string>{".", "extra"}));
    EXPECT_TRUE(r.rest().empty());
}

TEST(ArgParser, KeepsDefaultsAndLastValues) {
    const ArgParser parser = makeParser();
    // After "--", "--not-an-option" is a positional of wipe; "-vh" sets two global flags from one
    // group.
    const ArgResults r = parser.parse({"wipe", "x", "--pattern=a", "--pattern=b", "-vh", "--", "--not-an-option"});
    EXPECT_EQ(r.value("pattern"), "b");
    EXPECT_TRUE(r.flag("verbose"));
    EXPECT_TRUE(r.flag("help"));  // wipe has no help flag of its own here: the global one takes it
    EXPECT_TRUE(r.flag("errexit"));
    // levels was not given, so its multi-option default is returned.
    EXPECT_EQ(r.command()->values("levels"), (std::vector<std::string>{"medium"}));
    EXPECT_EQ(r.command()->rest(), (std::vector<std::string>{"x", "--not-an-option"}));
}

TEST(ArgParser, CommandOptionsComeBeforeGlobalOnes) {
    const ArgParser parser = makeParser();
    // list's own "-h" is found first, leaving the global help flag at its default.
    const ArgResults r = parser.parse({"list", "-h"});
    EXPECT_TRUE(r.command()->flag("help"));
    EXPECT_FALSE(r.flag("help"));
}

TEST(ArgParser, RefusesBadInput) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
        const char* command;
    };
    // Each case expects the exact message and the command reported; errors after a command name
    // carry it even for a global option such as time_type.
    const Case kCases[] = {
        {{"lst"}, "Could not find a command named \"lst\".", ""},
        {{"--nope"}, "Could not find an option named \"nope\".", ""},
        {{"list", ".", "--nope=1"}, "Could not find an option named \"nope\".", "list"},
        {{"-x"}, "Could not find an option or flag \"-x\".", ""},
        {{"list", "--time_type=born"}, "\"born\" is not an allowed value for option \"time_type\".", "list"},
        {{"wipe", "--levels=low,ultra"}, "\"ultra\" is not an allowed value for option \"levels\".", "wipe"},
        {{"list", "--pattern"}, "Missing argument for \"pattern\".", "list"},
        {{"--no-verbose"}, "Cannot negate option \"verbose\".", ""},
        {{"--no-pattern"}, "Could not find an option named \"no-pattern\".", ""},
        {{"--verbose=true"}, "Flag option \"verbose\" should not be given a value.", ""},
        {{"list", "--type=link"}, "\"link\" is not an allowed value for option \"type\".", "list"},
    };
    const ArgParser parser = makeParser();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        try {
            parser.parse(c.args);
            // Reached only when parse returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const UsageError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.command(), c.command);
        }
    }
}

TEST(ArgParser, TakesTheNextArgumentAsValueEvenWhenItLooksLikeAnOption) {
    const ArgParser parser = makeParser();
    // "-v" is consumed as pattern's value, so verbose stays off, and "list" is still the first
    // positional and names the command.
    const ArgResults r = parser.parse({"--pattern", "-v", "list"});
    EXPECT_EQ(r.value("pattern"), "-v");
    EXPECT_FALSE(r.flag("verbose"));
    EXPECT_EQ(r.command()->name(), "list");
}

TEST(ArgParser, EmptyLineHasNoCommand) {
    const ArgParser parser = makeParser();
    const ArgResults r = parser.parse({});
    EXPECT_EQ(r.command(), nullptr);
    // With no arguments, a multi-option without defaults yields an empty list.
    EXPECT_EQ(r.values("fields"), std::vector<std::string>{});
}

}  // namespace
}  // namespace qz
