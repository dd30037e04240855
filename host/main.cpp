// The quarvello program: sets up the process, starts the window system, opens the hidden main
// window and hands the arguments and the platform services to the application.
#include "app_main.h"
#include "command_line.h"
#include "core/base/uncaught.h"
#include "core/style/palettes.h"
#include "guarded_application.h"
#include "host_window.h"
#include "platform/native/native_platform_services.h"
#include "window_system_check.h"

#ifdef _WIN32
#include "win32/windows_process.h"
#else
#include "termination_watcher.h"
#endif

#include <cstdio>

namespace {

int run(int argc, char** argv)
{
    const QStringList args = qv::programArguments(argc, argv);
    qv::WindowSystemCheck check;
    qv::GuardedApplication app(argc, argv);
    check.passed();
    qv::applyPalette(app, qv::PaletteMode::light);

    qv::HostWindow window;
    window.openWindow(QStringLiteral("Quarvello"), QPoint(10, 10), QSize(1280, 720));
    qv::NativePlatformServices platform(window, window);
#ifndef _WIN32
    // A termination request closes the window as the user would; the loop then ends with 0.
    qv::TerminationWatcher termination([&window] {
        window.close();
        QCoreApplication::quit();
    });
#endif
    return qv::appMain(args, platform.services());
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    qv::WindowsProcess windowsProcess;
#endif
    try {
        return run(argc, argv);
    } catch (...) {
        // Nothing else would show it: the window is hidden and the log records nothing.
        std::fprintf(stderr, "quarvello: %s\n", qv::describeException(std::current_exception()).toUtf8().constData());
        return 1;
    }
}
