/*
 * Checks that a record's defines override same-named environment variables, while names found only
 * in the environment or only in the defines are kept.
 */
#include "engine/desktop/run_environment.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(RunVariablesTest, DefinesOverTheEnvironment) {
    const auto config = ConfigRecord::fromYaml("define: {A: job, C: three}\n");
    EXPECT_EQ(runVariables({{"A", "env"}, {"B", "two"}}, config),
              (VariableMap{{"A", "job"}, {"B", "two"}, {"C", "three"}}));
}

}  // namespace
}  // namespace qz
