// Every test of this program sees a temporary home directory, so that the directories job files
// name by default ("~/Documents/Quarvello/...") are made there and not in the user's home.
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class TempHome final : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_home = std::make_unique<qz::testing::TreeBuilder>();
        ::setenv("HOME", m_home->root().c_str(), 1);
    }
    void TearDown() override { m_home.reset(); }

private:
    std::unique_ptr<qz::testing::TreeBuilder> m_home;
};

[[maybe_unused]] ::testing::Environment* const kTempHome = ::testing::AddGlobalTestEnvironment(new TempHome);

}  // namespace
