/*
 * Tests FilterChipWrap, which shows one checkable chip per entry of a shared ChipStates list. The
 * first test checks that the chips start from the states, with an unset state shown unchecked,
 * that a click writes the new state back into that same shared list and reports it to the
 * callback, and that an unknown name finds no chip. The second checks that many chips wrap into
 * more than one row within the width, and saves a screenshot.
 */
#include "core/controls/filter_chip_wrap.h"

#include "testing/qt/screenshots.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FilterChipWrapTest, ChipsFollowTheSharedStatesAndToggleThemInPlace)
{
    // Three states: set true, unset, and set false.
    auto states = std::make_shared<ChipStates>(ChipStates{
        {QStringLiteral("archive"), true}, {QStringLiteral("mirror"), std::nullopt}, {QStringLiteral("wipe"), false}});
    std::vector<std::pair<QString, bool>> changes;
    FilterChipWrap wrap(QStringLiteral("actions"), states,
                        [&](const QString& name, bool selected) { changes.emplace_back(name, selected); });
    // The wrap keeps the same shared list, not a copy, so clicks show up in states.
    EXPECT_EQ(wrap.states(), states);

    struct Case {
        const char* name;
        bool checked;
    };
    // mirror has no value yet and so shows unchecked.
    constexpr Case kShown[] = {{"archive", true}, {"mirror", false}, {"wipe", false}};
    for (const Case& c : kShown) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(wrap.chip(QString::fromLatin1(c.name)), nullptr);
        EXPECT_EQ(wrap.chip(QString::fromLatin1(c.name))->isChecked(), c.checked);
    }

    // Each click toggles: unset mirror becomes true, archive goes from true to false, and the
    // changes arrive in click order.
    wrap.chip(QStringLiteral("mirror"))->click();
    wrap.chip(QStringLiteral("archive"))->click();
    EXPECT_EQ((*states)[1].selected, std::optional<bool>(true));
    EXPECT_EQ((*states)[0].selected, std::optional<bool>(false));
    const std::vector<std::pair<QString, bool>> expected{{QStringLiteral("mirror"), true},
                                                         {QStringLiteral("archive"), false}};
    EXPECT_EQ(changes, expected);
    // An unknown name yields null.
    EXPECT_EQ(wrap.chip(QStringLiteral("other")), nullptr);
}

TEST(FilterChipWrapTest, ChipsWrapIntoRows)
{
    auto states = std::make_shared<ChipStates>();
    // Eleven chips; those whose names appear in the string "search|mirror|wipe" start selected.
    for (const char* name : {"list", "search", "fdups", "unarchive", "archive", "mirror", "rmdir", "clean", "wipe",
                             "decompress", "compress"})
        states->push_back(
            {QString::fromLatin1(name), QStringLiteral("search|mirror|wipe").contains(QLatin1String(name))});
    FilterChipWrap wrap(QStringLiteral("actions"), states, nullptr);
    // The wrap's own height for 300 pixels when it gives one, else 160.
    wrap.resize(300, wrap.heightForWidth(300) > 0 ? wrap.heightForWidth(300) : 160);
    wrap.show();
    QAbstractButton* first = wrap.chip(QStringLiteral("list"));
    QAbstractButton* last = wrap.chip(QStringLiteral("compress"));
    // The last chip sits below the first, so the chips wrapped, and it does not run past the right
    // edge.
    EXPECT_GT(last->y(), first->y());
    EXPECT_LE(last->geometry().right(), wrap.width());
    qv::testing::saveScreens(wrap, QStringLiteral("filter-chip-wrap"));
}

}  // namespace
}  // namespace qv
