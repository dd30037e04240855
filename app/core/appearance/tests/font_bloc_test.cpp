/*
 * Tests the font store and FontBloc over a temporary preference file. It checks which stored JSON
 * texts readFonts accepts and that a changed font is saved family first and emitted. It also
 * checks that a new bloc keeps the empty font until asked to load, and that an empty family is
 * stored but emitted as the empty font.
 */
#include "core/appearance/font_bloc.h"
#include "core/preferences/pref_keys.h"
#include "core/appearance/tests/appearance_fixture.h"
#include "testing/qt/event_loop.h"

namespace qv {
namespace {

using FontBlocTest = AppearanceTest;

// The braces follow AppFont's member order: the fallback list first, then the family.
const AppFont kRoboto{{QStringLiteral("Droid Sans Fallback"), QStringLiteral("Noto Sans CJK SC")},
                      QStringLiteral("Roboto")};

TEST_F(FontBlocTest, ReadsOnlyAFontOfTheRightShape)
{
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored
        AppFont font;
    };
    // Only an object with a text family and a list of texts is accepted, whatever the member
    // order. An empty family is read back with its fallback intact; the bloc's emitted state, not
    // readFonts, turns it into the empty font.
    const Case kCases[] = {
        {"a family and a fallback list",
         R"({"fontFamily":"Roboto","fallback":["Droid Sans Fallback","Noto Sans CJK SC"]})", kRoboto},
        {"members in the other order", R"({"fallback":[],"fontFamily":"Roboto"})", {{}, QStringLiteral("Roboto")}},
        {"an empty family", R"({"fontFamily":"","fallback":["x"]})", {{QStringLiteral("x")}, QString()}},
        {"nothing stored", nullptr, {}},
        {"no fallback key", R"({"fontFamily":"Roboto"})", {}},
        {"a number in the fallback", R"({"fontFamily":"Roboto","fallback":["a",3]})", {}},
        {"a family that is not text", R"({"fontFamily":7,"fallback":[]})", {}},
        {"a fallback that is not a list", R"({"fontFamily":"Roboto","fallback":"a"})", {}},
        {"a list", R"(["Roboto"])", {}},
        {"not JSON", "Roboto", {}},
        {"broken JSON", R"({"fontFamily":"Roboto",)", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites or removes the same key, so no case sees an earlier case's text.
        if (c.stored)
            ASSERT_TRUE(store->writeText(prefkeys::fonts, QString::fromUtf8(c.stored)));
        else
            ASSERT_TRUE(store->remove(prefkeys::fonts));
        EXPECT_EQ(readFonts(*store), c.font);
    }
}

TEST_F(FontBlocTest, AChangedFontIsStoredWithTheFamilyFirst)
{
    FontBloc bloc(*store);
    bloc.add(FontChanged{kRoboto});
    // Events are handled on queued turns of the event loop; before the drain the state is still
    // the initial one.
    testing::drainEvents();
    EXPECT_EQ(bloc.state().font, kRoboto);
    EXPECT_EQ(store->readText(prefkeys::fonts),
              QStringLiteral(R"({"fontFamily":"Roboto","fallback":["Droid Sans Fallback","Noto Sans CJK SC"]})"));
    // Non-ASCII text is written unescaped, while the quotes inside the family are escaped.
    EXPECT_EQ(fontSettingsJson({{QStringLiteral("微软雅黑")}, QStringLiteral("Say \"hi\"")}),
              QStringLiteral(R"({"fontFamily":"Say \"hi\"","fallback":["微软雅黑"]})"));

    restart();
    FontBloc next(*store);
    testing::drainEvents();
    // FontBloc's constructor queues no load, unlike LocaleBloc and ThemeBloc, so draining alone
    // leaves the empty font.
    EXPECT_EQ(next.state().font, AppFont{}) << "it waits for the load request";
    next.add(FontLoadRequested{});
    testing::drainEvents();
    EXPECT_EQ(next.state().font, kRoboto);
}

TEST_F(FontBlocTest, AnEmptyFamilyIsStoredAndTheEmptyFontEmitted)
{
    FontBloc bloc(*store);
    bloc.add(FontChanged{kRoboto});
    // Both events are queued before the drain and handled in order, so the second one overwrites
    // the stored Roboto.
    bloc.add(FontChanged{{{QStringLiteral("Droid Sans Fallback")}, QString()}});
    testing::drainEvents();
    EXPECT_EQ(bloc.state().font, AppFont{});
    EXPECT_EQ(store->readText(prefkeys::fonts),
              QStringLiteral(R"({"fontFamily":"","fallback":["Droid Sans Fallback"]})"));
}

}  // namespace
}  // namespace qv
