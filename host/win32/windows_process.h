// The Windows-only set-up of the process, made first in main() and kept until it returns: DLLs load
// only from the system's safe places, the program writes to the console it was started from (or to
// one of its own under a debugger), and the main thread joins COM's single-threaded apartment.
#pragma once

namespace qv {

class WindowsProcess {
public:
    WindowsProcess();
    ~WindowsProcess();
    WindowsProcess(const WindowsProcess&) = delete;
    WindowsProcess& operator=(const WindowsProcess&) = delete;

private:
    bool m_comInitialised = false;
};

// Opens a console of the process's own and points standard output and error at it.
void openDebugConsole();

}  // namespace qv
