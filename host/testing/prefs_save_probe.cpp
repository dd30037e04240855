// Linked into a copy of quarvello for the process tests: once the application object exists, a
// timer does what a user would, one step at a time as each control shows: "Settings" on the home
// page, then "save to default yaml" on the Prefs page. When the snack bar answers, its text goes
// to standard error after "probe: ", and the program runs on until it is asked to end.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

template <class W>
W* shown(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* found = qobject_cast<W*>(widget);
        if (found && found->isVisible() && (!name || found->objectName() == QLatin1String(name)))
            return found;
    }
    return nullptr;
}

QLabel* snackBarSaying(const QString& start)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->isVisible() && label->text().startsWith(start))
            return label;
    }
    return nullptr;
}

void startProbe()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto step = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (*step == 0) {
            if (QAbstractButton* settings = shown<QAbstractButton>("homeSettings")) {
                settings->click();
                *step = 1;
            }
        } else if (*step == 1) {
            if (QAbstractButton* save = shown<QAbstractButton>("saveDefaultConfig")) {
                save->click();
                *step = 2;
            }
        } else if (QLabel* answer = snackBarSaying(QStringLiteral("saveTo:"))) {
            std::fprintf(stderr, "probe: %s\n", answer->text().toUtf8().constData());
            std::fflush(stderr);
            timer->stop();
        }
    });
    timer->start(100);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
