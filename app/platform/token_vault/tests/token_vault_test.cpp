/*
 * Runs the real system vault on non-Windows builds with the session bus pointed at a path that
 * does not exist, and checks that both write and read fail and leak nothing. awaitResult starts an
 * operation and pumps the event loop until its callback fires or 30 seconds pass.
 */
#include "platform/token_vault/token_vault.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

std::optional<VaultResult> awaitResult(const std::function<void(TokenVault::Done)>& start)
{
    std::optional<VaultResult> got;
    start([&](const VaultResult& result) { got = result; });
    // If the callback never fires, got stays empty and the test's ASSERT reports it.
    testing::waitUntil([&] { return got.has_value(); }, std::chrono::seconds(30));
    return got;
}

#ifndef _WIN32
// Without a Secret Service in the session the vault keeps nothing and says so.
TEST(SecretServiceTokenVault, FailsClosedWithoutASecretService)
{
    const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // No bus listens at this path, so no Secret Service can be reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quarvello-test-bus");
    auto vault = createSystemTokenVault(QStringLiteral("quarvello-test"));
    const auto written = awaitResult(
        [&](auto done) { vault->write(QStringLiteral("authToken"), QStringLiteral("Bearer x.y.z"), done); });
    const auto read = awaitResult([&](auto done) { vault->read(QStringLiteral("authToken"), done); });
    // The variable is restored before the assertions, because a failing ASSERT returns early and
    // would leave it changed.
    qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
    ASSERT_TRUE(written && read);
    EXPECT_NE(written->status, VaultResult::Status::ok);
    EXPECT_NE(read->status, VaultResult::Status::ok);
    EXPECT_TRUE(read->secret.isEmpty());
    // The error text must not echo the secret that was passed in.
    EXPECT_FALSE(written->error.contains(QStringLiteral("x.y.z")));
}
#endif

}  // namespace
}  // namespace qv
