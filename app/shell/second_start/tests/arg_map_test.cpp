/*
 * A table-driven check of argsToMap. Each case names a rule, gives an argument list and the text
 * the resulting map must print; SCOPED_TRACE names the case that fails.
 */
#include "shell/second_start/arg_map.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ArgsToMap, FollowsTheArgumentRules)
{
    struct Case {
        const char* what;
        QStringList args;
        QString map;
    };
    // The last case also shows that a repeated key keeps its first position in the printed order.
    const Case kCases[] = {
        {"no arguments", {}, "{}"},
        {"name and value", {"--source", "C:\\x\\a.txt"}, "{source: C:\\x\\a.txt}"},
        {"name=value", {"--action=list", "--source=C:\\x"}, "{action: list, source: C:\\x}"},
        {"a value that starts with --", {"--action", "--source", "x"}, "{action: --source}"},
        {"the last name without a value", {"--action", "list", "--source"}, "{action: list, source: }"},
        {"items without -- are skipped", {"list", "-a", "--action", "list"}, "{action: list}"},
        {"more than one = is dropped", {"--a=b=c"}, "{}"},
        {"an empty value after =", {"--a="}, "{a: }"},
        {"a later key replaces the value in place", {"--a", "1", "--b", "2", "--a=3"}, "{a: 3, b: 2}"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(argsToMap(c.args).text(), c.map);
    }
}

}  // namespace
}  // namespace qv
