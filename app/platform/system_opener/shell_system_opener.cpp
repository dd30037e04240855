#ifdef _WIN32

#include "platform/system_opener/shell_system_opener.h"

#include <QDir>
#include <QMetaObject>

#include <string>

#include <windows.h>
#include <shellapi.h>

namespace qv {

std::unique_ptr<SystemOpener> createSystemOpener()
{
    return std::make_unique<ShellSystemOpener>();
}

void ShellSystemOpener::open(const QString& target, Done done)
{
    const std::wstring file = target.toStdWString();
    const std::wstring directory = QDir::toNativeSeparators(QDir::currentPath()).toStdWString();
    // The default verb of the target's type, as "start" uses it.
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
    const auto code = reinterpret_cast<INT_PTR>(result);
    // Values above 32 mean success; the others are error codes (0 is out of memory).
    const OpenerExit exit{true, code > 32 ? 0 : (code == 0 ? 1 : static_cast<int>(code))};
    QMetaObject::invokeMethod(
        this, [done = std::move(done), exit] { done(exit); }, Qt::QueuedConnection);
}

}  // namespace qv

#endif
