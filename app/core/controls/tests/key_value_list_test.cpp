/*
 * Tests KeyValueList, which makes one row per entry, in order, each with the key passed through a
 * label function and shown bold, and an ElidedLabel showing ": " and the value; an empty list
 * makes no widgets.
 */
#include "core/controls/key_value_list.h"

#include "testing/qt/screenshots.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(KeyValueListTest, RowsInOrderWithLabelsAndCutValues)
{
    const KeyValueList::Entries entries{
        {QStringLiteral("os"), QStringLiteral("linux")},
        {QStringLiteral("home"), QStringLiteral("/home/ana/a/very/long/path/that/does/not/fit/on/one/line/at/all")},
        {QStringLiteral("cores"), QStringLiteral("8")},
    };
    // The label function upper-cases the key, so a label can be told apart from its key.
    KeyValueList list(entries, [](const QString& key) { return key.toUpper(); });
    list.resize(320, 100);
    list.show();

    // Direct children only: exactly one row per entry, in the entries' order.
    const auto rows = list.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 3);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].first.toStdString());
        QWidget* row = list.row(entries[i].first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(rows[static_cast<qsizetype>(i)], row);
        auto* label = row->findChild<QLabel*>();
        EXPECT_EQ(label->text(), entries[i].first.toUpper());
        EXPECT_TRUE(label->font().bold());
        auto* value = row->findChild<ElidedLabel*>();
        EXPECT_EQ(value->text(), QStringLiteral(": ") + entries[i].second);
        // Label and value get the same width, to within a pixel.
        EXPECT_NEAR(label->width(), value->width(), 1);
    }
    // The long path does not fit in 320 pixels, so its shown text ends in an ellipsis.
    const QString shown = list.row(QStringLiteral("home"))->findChild<ElidedLabel*>()->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    qv::testing::saveScreens(list, QStringLiteral("key-value-list"));
}

TEST(KeyValueListTest, EmptyMapShowsNothing)
{
    // With no entries and no label function, no child widget is made.
    KeyValueList list({}, nullptr);
    EXPECT_TRUE(list.findChildren<QWidget*>().isEmpty());
}

}  // namespace
}  // namespace qv
