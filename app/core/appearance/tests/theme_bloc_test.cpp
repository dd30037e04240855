/*
 * Tests ThemeBloc and paletteModeFor over a temporary preference file. It checks the mode a fresh
 * bloc loads for each stored text. A changed mode must be stored, reported to an observer with its
 * described event and state, and read back after a restart. It also checks that "system" defers to
 * the platform palette while light and dark ignore it.
 */
#include "core/appearance/theme_bloc.h"
#include "core/preferences/pref_keys.h"
#include "core/appearance/tests/appearance_fixture.h"
#include "testing/qt/event_loop.h"

#include <vector>

namespace qv {
namespace {

// Collects every change the bloc reports, in order.
struct RecordingObserver final : StateObserver {
    std::vector<StateChange> changes;
    void onChange(const StateChange& change) override { changes.push_back(change); }
};

using ThemeBlocTest = AppearanceTest;

TEST_F(ThemeBlocTest, LoadsTheStoredModeWhenCreated)
{
    struct Case {
        const char* stored;  // nullptr: nothing stored
        ThemeMode mode;
    };
    // Names must match exactly: "Dark" and "" are not modes and read as system, as does a missing
    // key.
    constexpr Case kCases[] = {
        {nullptr, ThemeMode::system},  {"light", ThemeMode::light}, {"dark", ThemeMode::dark},
        {"system", ThemeMode::system}, {"Dark", ThemeMode::system}, {"", ThemeMode::system},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored)
            ASSERT_TRUE(store->writeText(prefkeys::themeModeName, QString::fromUtf8(c.stored)));
        else
            ASSERT_TRUE(store->remove(prefkeys::themeModeName));
        ThemeBloc bloc(*store);
        testing::drainEvents();
        EXPECT_EQ(bloc.state().mode, c.mode);
    }
}

TEST_F(ThemeBlocTest, AChangedModeIsStoredAndEmitted)
{
    RecordingObserver observer;
    {
        ThemeBloc bloc(*store, &observer);
        bloc.add(ThemeModeChanged{ThemeMode::dark});
        testing::drainEvents();
        EXPECT_EQ(bloc.state().mode, ThemeMode::dark);
    }
    EXPECT_EQ(store->readText(prefkeys::themeModeName), QStringLiteral("dark"));
    // The load queued by the constructor runs first and emits system, the initial state; the
    // expected count of one means only the switch to dark is reported.
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].event, QStringLiteral("ThemeModeChanged(dark)"));
    EXPECT_EQ(observer.changes[0].to, QStringLiteral("ThemeModeState(dark)"));

    restart();
    ThemeBloc next(*store);
    testing::drainEvents();
    EXPECT_EQ(next.state().mode, ThemeMode::dark);
}

TEST(PaletteModeFor, SystemFollowsThePlatformPalette)
{
    struct Case {
        const char* name;
        ThemeMode mode;
        PaletteMode platform;
        PaletteMode shown;
    };
    constexpr Case kCases[] = {
        {"system on light", ThemeMode::system, PaletteMode::light, PaletteMode::light},
        {"system on dark", ThemeMode::system, PaletteMode::dark, PaletteMode::dark},
        {"light on dark", ThemeMode::light, PaletteMode::dark, PaletteMode::light},
        {"dark on light", ThemeMode::dark, PaletteMode::light, PaletteMode::dark},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The platform palette comes from paletteFor; for system, paletteModeFor compares that
        // palette's window and text lightness.
        EXPECT_EQ(paletteModeFor(c.mode, paletteFor(c.platform)), c.shown);
    }
}

}  // namespace
}  // namespace qv
