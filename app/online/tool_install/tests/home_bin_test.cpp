/*
 * Tests how the home bin directory is chosen and prepared. findHomeBin picks between ~/bin and
 * ~/.local/bin by PATH order. initHomeBin returns the chosen directory, logs what it did, and with
 * a registry adds the directory to the stored PATH. findExecutables maps names to their first
 * match. hostHomeBinSetup reads HOME and PATH from an environment map. The fixture uses a fresh
 * temporary home, and its logger history is joined into one text for substring checks.
 */
#include "online/tool_install/find_executables.h"
#include "online/tool_install/home_bin.h"

#include "core/logger/app_logger.h"
#include "platform/registry/testing/fake_registry_tools.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

class HomeBinTest : public ::testing::Test {
protected:
    QString home() const { return m_home.path(); }
    QString bin() const { return home() + QStringLiteral("/bin"); }
    QString localBin() const { return home() + QStringLiteral("/.local/bin"); }

    HomeBinSetup setup(const QString& path, RegistryTools* registry = nullptr) const
    {
        // Colon between PATH entries and no extensions to try. The registry pointer stays null
        // unless a test passes one.
        return {home(), path.toStdString(), {':', {}}, registry};
    }

    QString loggedText() const
    {
        QString text;
        for (const LogEntry& entry : m_logger.history())
            text += entry.message + QLatin1Char('\n');
        return text;
    }

    QTemporaryDir m_home;
    testing::FakeClock m_clock;
    mutable AppLogger m_logger{{true, true, false, 100}, m_clock};
};

TEST_F(HomeBinTest, FindsTheFirstBinDirectoryOnPath)
{
    struct Case {
        const char* name;
        QString path;
        HomeBinSearch expected;
    };
    // Entries are compared after normalising: a trailing slash and "/.local/../bin" both match
    // ~/bin, and empty entries are skipped. When neither directory is on PATH, found is false and
    // ~/.local/bin is still returned as the directory.
    const Case kCases[] = {
        {"bin first", QStringLiteral("/usr/bin:%1:%2").arg(bin(), localBin()), {true, bin()}},
        {"local bin first", QStringLiteral("%1:%2").arg(localBin(), bin()), {true, localBin()}},
        {"empty entries", QStringLiteral("::%1/:").arg(bin()), {true, bin()}},
        {"spelled differently", QStringLiteral("%1/.local/../bin").arg(home()), {true, bin()}},
        {"neither", QStringLiteral("/usr/bin::/bin"), {false, localBin()}},
        {"no PATH", QString(), {false, localBin()}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HomeBinInstaller installer;
        installer.home = home();
        const HomeBinSearch search = findHomeBin(installer, c.path.toStdString(), {':', {}});
        EXPECT_EQ(search.found, c.expected.found);
        EXPECT_EQ(search.directory, c.expected.directory);
        // The temporary home starts empty, so this proves the search creates both directories even
        // when neither is found.
        EXPECT_TRUE(QFileInfo(bin()).isDir());
        EXPECT_TRUE(QFileInfo(localBin()).isDir());
    }
}

TEST_F(HomeBinTest, WithoutRegistryTheLocalBinIsUsedAndNoShellFileChanges)
{
    // Neither directory on PATH and no registry: the local bin is returned and the log asks for a
    // terminal restart. No shell startup file is written.
    EXPECT_EQ(initHomeBin(setup(QStringLiteral("/usr/bin")), m_logger), localBin());
    EXPECT_TRUE(loggedText().contains(QStringLiteral("w, restart your terminal or relogin take effect.")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/.profile")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/.bashrc")));
}

TEST_F(HomeBinTest, ABinOnPathIsReportedAsExisting)
{
    EXPECT_EQ(initHomeBin(setup(bin()), m_logger), bin());
    EXPECT_TRUE(loggedText().contains(QStringLiteral("initHomeBin, exist %1, exist.").arg(bin())));
}

TEST_F(HomeBinTest, TheRegistryGetsTheLocalBinOnce)
{
    // The stored PATH already holds an entry, so the expected value shows the local bin appended
    // after a ";" with the stored text kept as is.
    FakeRegistryTools registry(StoredText{"%USERPROFILE%\\tools", true});
    EXPECT_EQ(initHomeBin(setup(QStringLiteral("/usr/bin"), &registry), m_logger), localBin());
    EXPECT_EQ(registry.environment().path(), (StoredText{"%USERPROFILE%\\tools;" + localBin().toStdString(), true}));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("i, complete. Successfully added `%1` to PATH.").arg(localBin())));

    EXPECT_EQ(initHomeBin(setup(QStringLiteral("/usr/bin"), &registry), m_logger), localBin());
    // The second run finds the entry already present, so the write count stays at one.
    EXPECT_EQ(registry.environment().writes(), 1);
}

TEST_F(HomeBinTest, ARegistryFailureGivesNoDirectory)
{
    FakeRegistryTools registry;
    registry.environment().failWith("access denied");
    // A failing registry write yields an empty directory, and the error text appears in the log.
    EXPECT_EQ(initHomeBin(setup(QStringLiteral("/usr/bin"), &registry), m_logger), QString());
    EXPECT_TRUE(loggedText().contains(QStringLiteral("e, addPathToSystem\n, access denied, ")));
}

TEST_F(HomeBinTest, NoHomeGivesNothing)
{
    HomeBinSetup noHome = setup(bin());
    // Clearing home makes initHomeBin return an empty string. findExecutables with no home gives
    // an empty map.
    noHome.home.clear();
    EXPECT_EQ(initHomeBin(noHome, m_logger), QString());
    EXPECT_TRUE(findExecutables({QStringLiteral("qz")}, QString(), bin().toStdString(), {':', {}}).isEmpty());
}

TEST_F(HomeBinTest, FindExecutablesGivesTheFirstMatchOrEmpty)
{
    QDir().mkpath(bin());
    QDir().mkpath(localBin());
    // qz goes into both directories with owner read and execute, so only PATH order decides the
    // match.
    for (const QString& dir : {bin(), localBin()}) {
        QFile file(dir + QStringLiteral("/qz"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // The local bin is first on PATH, so its qz wins. A name with no match still gets a key, with
    // an empty value.
    const auto paths = findExecutables({QStringLiteral("qz"), QStringLiteral("nothere")}, home(),
                                       QStringLiteral("%1:%2").arg(localBin(), bin()).toStdString(), {':', {}});
    EXPECT_EQ(paths.value(QStringLiteral("qz")), localBin() + QStringLiteral("/qz"));
    ASSERT_TRUE(paths.contains(QStringLiteral("nothere")));
    EXPECT_EQ(paths.value(QStringLiteral("nothere")), QString());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(HostHomeBinSetup, TakesHomeAndPathFromTheEnvironment)
{
    FakeRegistryTools registry;
    // Only HOME and PATH are taken from the map, and the registry pointer is passed through
    // unchanged.
    const HomeBinSetup setup = hostHomeBinSetup(&registry, {{"HOME", "/home/ana"}, {"PATH", "/usr/bin:/home/ana/bin"}});
    EXPECT_EQ(setup.home, QStringLiteral("/home/ana"));
    EXPECT_EQ(setup.pathValue, "/usr/bin:/home/ana/bin");
    EXPECT_EQ(setup.registry, &registry);
    // With no PATH in the map the path value is an empty string.
    EXPECT_EQ(hostHomeBinSetup(nullptr, {{"USERPROFILE", "C:\\Users\\ana"}}).pathValue, "");
}

}  // namespace
}  // namespace qv
