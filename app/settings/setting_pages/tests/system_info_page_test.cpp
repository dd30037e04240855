/*
 * Tests the system information page. The checks cover its rows, built from the package and device
 * maps of the configuration; the indented JSON it copies to the clipboard; the single entry a
 * failed device reader leaves; and its back arrow. A plain test checks the jsonText formatter for
 * each kind of value. Rows are read from the "systemInfoRows" widget by object name, with each
 * divider written as "--".
 */
#include "core/controls/snack_bar.h"
#include "platform/device_info/device_info.h"
#include "settings/setting_pages/system_info_json.h"
#include "settings/setting_pages/tests/setting_pages_world.h"
#include "testing/qt/screenshots.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>

namespace qv {
namespace {

using testing::SettingPagesTest;
using testing::drainEvents;

// "<name>=<value>" of each row, with "--" for each divider, in order.
QStringList rowsOf(QWidget& page)
{
    QStringList rows;
    QWidget* content = page.findChild<QWidget*>(QStringLiteral("systemInfoRows"));
    // Any direct child not named "infoRow" is taken for a divider, so a new kind of child in the
    // content would show up as "--".
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName() == QLatin1String("infoRow"))
            rows << child->findChild<QLabel*>(QStringLiteral("infoName"))->text() + QLatin1Char('=') +
                        child->findChild<QLabel*>(QStringLiteral("infoValue"))->text();
        else
            rows << QStringLiteral("--");
    }
    return rows;
}

class SystemInfoPageTest : public SettingPagesTest {};

TEST_F(SystemInfoPageTest, RowsFollowTheMapsAndTheCopyIsIndentedJsonInTheirOrder)
{
    // A date-time value shows the two formats: the row prints it with a space and milliseconds,
    // while the JSON copy uses the ISO form with 'T'.
    const QDateTime installed(QDate(2024, 3, 9), QTime(14, 5, 6));
    config.deviceInfo = InfoMap{{QStringLiteral("numberOfCores"), 8},
                                {QStringLiteral("computerName"), QStringLiteral("TEST \"PC\"")},
                                {QStringLiteral("installDate"), installed}};
    auto* page = open<SystemInfoPage>(QStringLiteral("/setting/sysinfo"));
    ASSERT_NE(page, nullptr);
    // Package info comes first, then a divider, then the OS and device-id rows, another divider,
    // then device info in the order it was given here (cores before computer name).
    EXPECT_EQ(rowsOf(*page),
              (QStringList{"appName=Quarvello", "version=0.1.0", "--", "Os=windows", "Udid=ab12", "--",
                           "numberOfCores=8", "computerName=TEST \"PC\"", "installDate=2024-03-09 14:05:06.000"}));
    testing::saveScreens(*root, QStringLiteral("settings-sysinfo"));

    page->findChild<QToolButton*>(QStringLiteral("copyButton"))->click();
    // The copy indents one space per level, uses the keys os, udid, pkginfo and devinfo, and keeps
    // the quotes inside the computer name escaped.
    const QString want = QStringLiteral(R"({
 "os": "windows",
 "udid": "ab12",
 "pkginfo": {
  "appName": "Quarvello",
  "version": "0.1.0"
 },
 "devinfo": {
  "numberOfCores": 8,
  "computerName": "TEST \"PC\"",
  "installDate": "2024-03-09T14:05:06.000"
 }
})");
    EXPECT_EQ(clipboard.heldText, want);
    // A snack message confirms the copy.
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("Copied"));
    testing::saveScreens(*root, QStringLiteral("settings-sysinfo-copied"));
}

TEST_F(SystemInfoPageTest, AFailedDeviceReaderShowsAndCopiesItsOneErrorEntry)
{
    // failedDeviceInfo gives a single error entry. The empty package map still leaves its leading
    // divider and is copied as {}.
    config.deviceInfo = failedDeviceInfo();
    config.packageInfo = InfoMap{};
    auto* page = open<SystemInfoPage>(QStringLiteral("/setting/sysinfo"));
    EXPECT_EQ(rowsOf(*page),
              (QStringList{"--", "Os=windows", "Udid=ab12", "--", "Error:=Failed to get platform version."}));
    page->copySystemInfo();
    EXPECT_EQ(clipboard.heldText, QStringLiteral(R"({
 "os": "windows",
 "udid": "ab12",
 "pkginfo": {},
 "devinfo": {
  "Error:": "Failed to get platform version."
 }
})"));
}

TEST_F(SystemInfoPageTest, TheBackArrowShowsOverTheLandingPageAndReturnsToIt)
{
    auto* landing = open<SettingsHomePage>(QStringLiteral("/setting"));
    // The landing page is the bottom of the stack, so its back arrow is hidden; the page pushed
    // above it shows one.
    EXPECT_FALSE(landing->findChild<QToolButton*>(QStringLiteral("backButton"))->isVisible());
    landing->openSettingsMenuItem(MenuTool::sysinfo);
    drainEvents();
    auto* page = qobject_cast<SystemInfoPage*>(root->app().router().currentPage());
    ASSERT_NE(page, nullptr);
    QToolButton* back = page->findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back->isVisible());
    back->click();
    drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/setting"));
}

TEST(SystemInfoJson, ValuesOfEveryKind)
{
    struct Case {
        QVariant value;
        const char* want;
    };
    // jsonText at indent level 1: list items sit two spaces in and the closing bracket one space
    // in, an empty list stays "[]", and a backslash or newline in a string is escaped.
    const Case kCases[] = {
        {QVariant(), "null"},
        {true, "true"},
        {qint64(16384), "16384"},
        {2.5, "2.5"},
        {QStringLiteral("a\\b\nc"), R"("a\\b\nc")"},
        {QStringList{"x", "y"}, "[\n  \"x\",\n  \"y\"\n ]"},
        {QVariantList{}, "[]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(jsonText(c.value, 1), QString::fromUtf8(c.want));
    }
}

}  // namespace
}  // namespace qv
