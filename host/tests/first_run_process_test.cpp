// A first start of the program on a machine without any network: its own network namespace, where
// no address answers.
#include "testing/qt/app_process.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);
const QString kUnshare = QStringLiteral("/usr/bin/unshare");

bool networkNamespacesWork()
{
    QProcess probe;
    probe.start(kUnshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
                           QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

TEST(FirstRunProcess, WithoutANetworkTheAgreementPageStillLoadsTheMetadata)
{
    if (!networkNamespacesWork())
        GTEST_SKIP() << "this machine gives no network namespace to an unprivileged user";
    testing::AppSandbox sandbox(kUnshare);
    auto app =
        sandbox.start({QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"), kProgram});
    // The splash hands over to the agreement page, whose metadata load finds no internet and, the
    // Linux build needing none, goes on to ask for the file all the same; without an answer the stored copy stays.
    ASSERT_TRUE(app->waitForError(QStringLiteral("tryLoadMateData, isConnected:false"), std::chrono::seconds(30)))
        << app->standardError().toStdString();
    ASSERT_TRUE(app->waitForError(QStringLiteral("tryLoadMateData, the stored metadata is kept: no answer"),
                                  std::chrono::seconds(10)))
        << app->standardError().toStdString();
    EXPECT_TRUE(app->standardError().contains(QStringLiteral("/eula"))) << app->standardError().toStdString();
    ASSERT_TRUE(app->terminate());
    EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();
}

}  // namespace
}  // namespace qv
