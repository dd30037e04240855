// The Windows command line, split by the system's rules and converted strictly to UTF-8.
#include "win32/command_line_win.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace qv {

std::string wideToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    // The length asked for with the terminating NUL counts the NUL too.
    const int withNul = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (withNul <= 1)
        return {};
    std::string out(static_cast<std::size_t>(withNul - 1), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
                                            out.data(), withNul - 1, nullptr, nullptr);
    if (written == 0)
        return {};
    return out;
}

std::vector<std::string> commandLineArgumentsUtf8()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(wideToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace qv
