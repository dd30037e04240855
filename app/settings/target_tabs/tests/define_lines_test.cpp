/*
 * Tests the pure helpers behind the Variable tab: turning "name = value" lines into a define map
 * and back, checking a typed line before it is added, and checking a directory for being writable.
 * The parsing cases are table rows, and SCOPED_TRACE labels each row with its joined input lines
 * so that a failure names the row.
 */
#include "settings/target_tabs/define_lines.h"
#include "settings/target_tabs/directory_checks.h"
#include "testing/no_file_capabilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DefineLines, NamesEndAtTheFirstEqualsAndValuesKeepTheRest)
{
    struct Case {
        QStringList lines;
        qz::DefineMap want;
    };
    // Each row shows the parsing rule: the name is the trimmed text before the first '=', the
    // value is the trimmed rest, and a line with no '=' or a blank name adds nothing; for example
    // " HOME =  /h  " gives HOME with "/h", and "a=b=c" gives a with "b=c".
    const Case cases[] = {
        {{"name = value"}, {{"name", "value"}}},
        {{"a=b=c"}, {{"a", "b=c"}}},
        {{"q = a?b=c", "b64 = abc=="}, {{"q", "a?b=c"}, {"b64", "abc=="}}},
        {{"eq = ="}, {{"eq", "="}}},
        {{"x="}, {{"x", ""}}},
        {{"no equals", " HOME =  /h  "}, {{"HOME", "/h"}}},
        {{"a=1", "b=2", "a = 3"}, {{"a", "3"}, {"b", "2"}}},  // a keeps its first place
        {{"=x", " = y", "z=1"}, {{"z", "1"}}},                // no name: no define
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        // The empty second argument means no entries are already shown, so every line is treated
        // as typed and its value is trimmed.
        EXPECT_EQ(parseDefineLines(c.lines, {}), c.want);
    }
    // defineLinesOf puts a space on both sides of '=', so an empty value still ends in a space, as
    // in "HOME = ".
    EXPECT_EQ(defineLinesOf({{"qz_target_dir", "D:/work"}, {"HOME", ""}}),
              (QStringList{"qz_target_dir = D:/work", "HOME = "}));
}

TEST(DefineLines, TheLinesOfShownEntriesGiveThoseEntriesBlanksAndAll)
{
    const qz::DefineMap shown{{"pad", "  x "}, {"tab", "\ty"}, {"plain", "z"}};
    // Lines built from the shown entries parse back to exactly those values, with leading,
    // trailing and tab blanks kept, where a typed line would be trimmed.
    QStringList lines = defineLinesOf(shown);
    EXPECT_EQ(parseDefineLines(lines, shown), shown);
    lines << QStringLiteral(" new =  typed  ");  // a typed line is trimmed
    const qz::DefineMap added{{"pad", "  x "}, {"tab", "\ty"}, {"plain", "z"}, {"new", "typed"}};
    EXPECT_EQ(parseDefineLines(lines, shown), added);
    // Removing index 2 drops the "plain = z" line, so plain leaves the map while the remaining
    // shown entries keep their blanks.
    lines.removeAt(2);
    EXPECT_EQ(parseDefineLines(lines, added), (qz::DefineMap{{"pad", "  x "}, {"tab", "\ty"}, {"new", "typed"}}));
}

TEST(DefineLines, OnlyLinesWithANameAndAnEqualsSignMayBeAdded)
{
    // checkDefineLine returns an empty string for a line it accepts and this message otherwise; a
    // name of only blanks is refused, while an empty value ("a=") is accepted.
    const QString refused = QStringLiteral("invalid, define variable input name=value");
    EXPECT_EQ(checkDefineLine(QString()), refused);
    EXPECT_EQ(checkDefineLine(QStringLiteral("name value")), refused);
    EXPECT_EQ(checkDefineLine(QStringLiteral("=")), refused);
    EXPECT_EQ(checkDefineLine(QStringLiteral("=x")), refused);
    EXPECT_EQ(checkDefineLine(QStringLiteral("  = x")), refused);
    EXPECT_EQ(checkDefineLine(QStringLiteral("a=b")), QString());
    EXPECT_EQ(checkDefineLine(QStringLiteral("a=")), QString());
}

TEST(DirectoryChecks, EmptyOrAWritableDirectoryPassesOthersSayWhy)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // Owner read and execute without write, so the directory exists but cannot be written.
    QFile(locked).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile file(dir.filePath(QStringLiteral("file.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    qz::testing::ScopedNoFileCapabilities asUser;
    // Empty or blank input passes with an empty message, and a path padded with spaces is trimmed
    // before it is checked.
    EXPECT_EQ(checkWritableDirectory(QString()), QString());
    EXPECT_EQ(checkWritableDirectory(QStringLiteral("   ")), QString());
    EXPECT_EQ(checkWritableDirectory(QStringLiteral(" ") + dir.path() + QStringLiteral(" ")), QString());
    EXPECT_EQ(checkWritableDirectory(dir.filePath(QStringLiteral("missing"))), QStringLiteral("not exists directory."));
    // A regular file is reported the same way as a missing path.
    EXPECT_EQ(checkWritableDirectory(file.fileName()), QStringLiteral("not exists directory."));
    EXPECT_EQ(checkWritableDirectory(locked), QStringLiteral("not writable directory"));
    // The check must leave no entry behind in the directory it probed, hidden ones included.
    EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // Write permission is given back so the temporary directory can be removed at teardown.
    QFile(locked).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace qv
