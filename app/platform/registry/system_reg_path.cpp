#ifdef _WIN32

#include "platform/registry/system_reg_path.h"

#include <windows.h>

namespace qv {

std::wstring systemRegPath()
{
    wchar_t directory[MAX_PATH];
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    // Without the system directory there is no trustworthy "reg"; an empty path fails to start.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(directory, length) + L"\\reg.exe";
}

}  // namespace qv

#endif
