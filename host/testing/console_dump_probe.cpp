// Linked into a copy of quarvello for the process tests: once the quick-actions page's console
// shows the end of a list run and has not changed for 3 s, its text goes to the file named by
// QV_CONSOLE_DUMP, and "probe: console written" to standard error. The program runs on until it is
// asked to end.
#include "work/console/console_view.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

qv::ConsoleView* shownConsole()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<qv::ConsoleView*>(widget);
        if (view && view->isVisible() && widget->window()->findChild<QWidget*>(QStringLiteral("shortcutPage")))
            return view;
    }
    return nullptr;
}

void startProbe()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto lastLength = std::make_shared<qsizetype>(-1);
    auto quietTicks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, lastLength, quietTicks] {
        qv::ConsoleView* view = shownConsole();
        if (!view)
            return;
        const QString text = view->shownText();
        *quietTicks = text.size() == *lastLength ? *quietTicks + 1 : 0;
        *lastLength = text.size();
        if (!text.contains(QStringLiteral("d, list, done.")) || *quietTicks < 30)
            return;
        QFile dump(qEnvironmentVariable("QV_CONSOLE_DUMP"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(text.toUtf8());
        dump.close();
        std::fprintf(stderr, "probe: console written\n");
        std::fflush(stderr);
        timer->stop();
    });
    timer->start(100);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
