#include "app_main.h"

#include "core/base/clock.h"
#include "core/logger/app_logger.h"
#include "core/logger/uncaught_to_log.h"
#include "platform/platform_services.h"
#include "platform/screens/screen_info.h"
#include "platform/window_manager/window_manager.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace qv {

namespace {

#ifdef QV_APP_LOG_ENABLED
constexpr bool kLogEnabled = true;
#else
// The program's log records nothing; every call is still made.
constexpr bool kLogEnabled = false;
#endif

// A start-up step that cannot go on; its text is the one line the user sees.
class StartupFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing would show a failure before the first page: the log records nothing in the program, and
// the window stays hidden. So it goes to standard error.
void reportStartupFailure(const char* reason)
{
    std::fprintf(stderr, "quarvello: %s\n", reason);
}

QString listText(const QStringList& items)
{
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The page the window shows until the application root takes over.
std::unique_ptr<QWidget> makeFirstPage()
{
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("placeholderPage"));
    page->setAutoFillBackground(true);
    return page;
}

void start(PlatformServices& services)
{
    if (!services.windowManager || !services.screens)
        throw StartupFailure("the host gave no window manager or no screen information");
    if (services.screens->screens().empty())
        throw StartupFailure("there is no screen to show the window on");
    // Hand-over point: the application root's first page becomes the window's content here.
    services.windowManager->setContent(makeFirstPage());
    if (!services.windowManager->hasContent())
        throw StartupFailure("the application has no first page to show");
}

}  // namespace

int appMain(const QStringList& args, PlatformServices& services)
{
    SystemClock clock;
    AppLogger logger({.enabled = kLogEnabled}, clock);
    UncaughtToLog uncaught(logger);
    logger.debug(QStringLiteral("---main--- arguments:, ") + listText(args));
    try {
        start(services);
    } catch (...) {
        reportStartupFailure(describeException(std::current_exception()).toUtf8().constData());
        return 1;
    }
    logger.debug(QStringLiteral("---main--- window: ") + services.windowManager->title() + QStringLiteral(", visible: ") +
                 (services.windowManager->isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
    return QApplication::exec();
}

}  // namespace qv
