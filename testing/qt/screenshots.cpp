#include "testing/qt/screenshots.h"

#include "core/style/palettes.h"
#include "testing/qt/event_loop.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::testing {

QString screenDirectory()
{
    return QStringLiteral(QV_SCREEN_DIR);
}

QStringList saveScreens(QWidget& widget, const QString& name, QSize size)
{
    QDir().mkpath(screenDirectory());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QPalette before = app->palette();
    if (size.isValid())
        widget.resize(size);
    QStringList paths;
    for (PaletteMode mode : {PaletteMode::light, PaletteMode::dark}) {
        app->setPalette(paletteFor(mode));
        widget.setPalette(paletteFor(mode));
        widget.ensurePolished();
        drainEvents();
        const QString path = screenDirectory() + QLatin1Char('/') + name +
                             (mode == PaletteMode::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
        EXPECT_TRUE(widget.grab().save(path, "PNG")) << "cannot write " << path.toStdString();
        paths << path;
    }
    app->setPalette(before);
    widget.setPalette(before);
    return paths;
}

}  // namespace qv::testing
