// Opens a path or an address with the program the system associates with it.
#pragma once

#include <QString>

#include <functional>

namespace qv {

class SystemOpener;

struct ShellOpenResult {
    enum class Status { done, error };
    Status status = Status::error;
    QString message;

    bool operator==(const ShellOpenResult&) const = default;
};

// Hands `path` to the system opener and calls `done` from the event loop with: done "done" when
// the system took it; error "This operating system is not currently supported" where it has no
// opener; error "there are some errors when open <path>" otherwise, also when the opener could not
// start. The opened program is not waited for.
void openWithSystem(SystemOpener& opener, const QString& path, std::function<void(const ShellOpenResult&)> done);

}  // namespace qv
