#include "win32/windows_process.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace qv {

namespace {

// Points the C runtime's standard output and error at the console the process is attached to.
void reopenStandardStreams()
{
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

}  // namespace

void openDebugConsole()
{
    if (!AllocConsole())
        return;
    reopenStandardStreams();
}

WindowsProcess::WindowsProcess()
{
    // Before anything loads a library: never from the current directory or the PATH, where a
    // planted DLL would run with the program's rights.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (AttachConsole(ATTACH_PARENT_PROCESS))
        reopenStandardStreams();
    else if (IsDebuggerPresent())
        openDebugConsole();
    // The result is not checked: Qt initialises OLE on this thread with the same apartment anyway.
    m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

WindowsProcess::~WindowsProcess()
{
    if (m_comInitialised)
        CoUninitialize();
}

}  // namespace qv
