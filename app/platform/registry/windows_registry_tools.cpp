#ifdef _WIN32

#include "platform/registry/windows_registry_tools.h"

#include <windows.h>

namespace qv {

QString WindowsRegistryTools::regProgram() const
{
    wchar_t directory[MAX_PATH];
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    // Without the system directory there is no trustworthy "reg"; an empty path fails to start.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QString::fromWCharArray(directory, static_cast<int>(length)) + QStringLiteral("\\reg.exe");
}

}  // namespace qv

#endif
