/*
 * Hands a path to the system opener and, once the opener ends, turns its exit into a
 * ShellOpenResult that is passed to the caller's callback inside guarded, under the name
 * openWithSystem.
 */
#include "core/paths/open_with_system.h"

#include "core/base/uncaught.h"
#include "platform/system_opener/system_opener.h"

namespace qv {

namespace {

ShellOpenResult resultOf(const OpenerExit& exit, const QString& path)
{
    if (exit.started && exit.exitCode == 0)
        return {ShellOpenResult::Status::done, QStringLiteral("done")};
    if (exit.started && exit.exitCode == kOpenerUnsupported)
        return {ShellOpenResult::Status::error, QStringLiteral("This operating system is not currently supported")};
    return {ShellOpenResult::Status::error, QStringLiteral("there are some errors when open ") + path};
}

}  // namespace

void openWithSystem(SystemOpener& opener, const QString& path, std::function<void(const ShellOpenResult&)> done)
{
    // path is captured by value, so the callback does not depend on the caller's string still
    // existing when the opener ends.
    opener.open(path, [path, done = std::move(done)](const OpenerExit& exit) {
        guarded(QStringLiteral("openWithSystem"), [&] { done(resultOf(exit, path)); });
    });
}

}  // namespace qv
