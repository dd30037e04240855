#ifdef _WIN32

#include "platform/system_opener/shell_execute.h"

#include <windows.h>

#include <shellapi.h>

namespace qv {

int shellOpen(const std::wstring& target, const std::wstring& directory)
{
    // The default verb of the target's type, as "start" uses it.
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, target.c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
    const auto code = reinterpret_cast<INT_PTR>(result);
    // Values above 32 mean success; the others are error codes (0 is out of memory).
    if (code > 32)
        return 0;
    return code == 0 ? 1 : static_cast<int>(code);
}

}  // namespace qv

#endif
