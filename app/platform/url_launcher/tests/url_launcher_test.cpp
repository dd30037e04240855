/*
 * Checks isLaunchableUrl against a table of addresses, then checks that DesktopUrlLauncher hands
 * an accepted address to QDesktopServices but not a refused one. Registered handler objects record
 * the addresses instead of opening them.
 */
#include "platform/url_launcher/desktop_url_launcher.h"

#include <QDesktopServices>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(IsLaunchableUrl, OpensOnlyWebAndMailAddresses)
{
    // The temporary folder yields real file URLs, one for a folder that exists and one for a file
    // that does not; both are refused, so whether the target exists makes no difference.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QString url;
        bool launchable;
    };
    // The table covers an upper-case scheme that is accepted, an https address with an empty host,
    // and a mailto with no recipient, along with local paths, shares, script and custom schemes,
    // and an empty string.
    const Case kCases[] = {
        {QStringLiteral("https://example.org/docs/index.md?lang=en"), true},
        {QStringLiteral("HTTP://example.org"), true},
        {QStringLiteral("https:///no-host"), false},
        {QStringLiteral("mailto:support@example.org"), true},
        {QStringLiteral("mailto:"), false},
        {QUrl::fromLocalFile(dir.path()).toString(), false},
        {QUrl::fromLocalFile(dir.path() + QStringLiteral("/missing.txt")).toString(), false},
        {QStringLiteral("file:///bin/sh"), false},
        {QStringLiteral("file://server/share/run.exe"), false},
        {QStringLiteral("/bin/sh"), false},
        {QStringLiteral("C:/Windows/System32/cmd.exe"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("ms-settings:privacy"), false},
        {QStringLiteral("smb://host/share"), false},
        {QString(), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(isLaunchableUrl(QUrl(c.url)), c.launchable);
    }
}

// QDesktopServices calls the slot named when the handler is set, so open must be a slot and this
// file needs its moc output.
class Catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

TEST(DesktopUrlLauncher, HandsOnlyLaunchableAddressesToTheSystem)
{
    Catcher catcher;
    // The handlers stand in for the browser, so the test opens nothing for real.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    // A javascript handler is registered too, so the refusal can only come from the launcher's
    // rule and not from a missing handler.
    QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &catcher, "open");
    DesktopUrlLauncher launcher;
    EXPECT_TRUE(launcher.launch(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("javascript:alert(1)"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("javascript"));
    // Only the https address was recorded.
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
}

}  // namespace
}  // namespace qv

#include "url_launcher_test.moc"
