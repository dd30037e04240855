// The process set-up on the system's own implementation, and the strict conversion of the
// command line's texts.
#include "win32/command_line_win.h"
#include "win32/windows_process.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

namespace qv {
namespace {

TEST(WindowsProcessTest, JoinsTheSingleThreadedApartmentForItsLifetime)
{
    {
        const WindowsProcess process;
        // A second join of the same apartment is accepted as already done.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        EXPECT_EQ(again, S_FALSE);
        CoUninitialize();
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    }
    // Left again: the thread may join another apartment.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
}

TEST(WideToUtf8Test, ConvertsStrictly)
{
    struct Case {
        const wchar_t* text;
        const char* utf8;
    };
    const wchar_t unpaired[] = {L'a', 0xD800, L'b', 0};
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    const Case kCases[] = {
        {nullptr, ""},
        {L"", ""},
        {L"C:\\Users\\ana", "C:\\Users\\ana"},
        {L"caf\u00e9 \u4e2d", "caf\xc3\xa9 \xe4\xb8\xad"},
        {pair, "\xf0\x9f\x98\x80"},
        {unpaired, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(wideToUtf8(c.text), c.utf8);
    }
}

}  // namespace
}  // namespace qv
