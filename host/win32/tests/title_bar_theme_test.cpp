// The title bar's app mode read from the registry (wine's, under the test prefix) and the messages
// that announce a theme change.
#include "win32/title_bar_theme.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The tests write and delete the value under the same key that readAppsUseLightTheme reads.
constexpr const wchar_t* kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Puts AppsUseLightTheme of the current user in place for a scope and removes it afterwards.
class ScopedAppsMode {
public:
    // ok records whether the write succeeded, so a test can stop before it reads a value that was
    // never stored.
    explicit ScopedAppsMode(DWORD value)
    {
        ok = RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value)) ==
             ERROR_SUCCESS;
    }
    // Deleting the value restores the missing-value state that the final nullopt check after the
    // loop depends on.
    ~ScopedAppsMode() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme"); }
    ScopedAppsMode(const ScopedAppsMode&) = delete;
    ScopedAppsMode& operator=(const ScopedAppsMode&) = delete;

    bool ok = false;
};

TEST(TitleBarThemeTest, ReadsTheAppModeOfTheCurrentUser)
{
    // 7 shows that any DWORD comes back unchanged; titleBarDark interprets it later.
    for (const DWORD value : {0UL, 1UL, 7UL}) {
        SCOPED_TRACE(value);
        const ScopedAppsMode mode(value);
        ASSERT_TRUE(mode.ok);
        EXPECT_EQ(readAppsUseLightTheme(), std::optional<std::uint32_t>(value));
    }
    // The last scope has deleted the value, so the read reports none.
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
}

TEST(TitleBarThemeTest, AWrongTypeOfValueGivesNoMode)
{
    const wchar_t text[] = L"0";
    // A REG_SZ "0" must not read as 0, because the reader accepts only REG_DWORD data.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_SZ, text, sizeof(text)),
              ERROR_SUCCESS);
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
}

TEST(TitleBarThemeTest, ThemeChangeMessages)
{
    wchar_t immersive[] = L"ImmersiveColorSet";
    wchar_t other[] = L"Environment";
    struct Case {
        UINT message;
        LPARAM lParam;
        bool change;
    };
    // The colorization message counts whatever its lParam is. A setting change counts only when it
    // names "ImmersiveColorSet", and a null lParam is rejected before it is read. The same name on
    // another message is ignored.
    const Case kCases[] = {
        {WM_DWMCOLORIZATIONCOLORCHANGED, 0, true},
        {WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(immersive), true},
        {WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(other), false},
        {WM_SETTINGCHANGE, 0, false},
        {WM_PAINT, reinterpret_cast<LPARAM>(immersive), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        MSG msg{};
        msg.message = c.message;
        msg.lParam = c.lParam;
        EXPECT_EQ(isThemeChangeMsg(msg), c.change);
    }
}

}  // namespace
}  // namespace qv
