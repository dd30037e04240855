/*
 * Grabs a widget into four PNG files: light and dark palettes, first in its current locale and
 * then under zh_CN applied by a scoped locale switch. Each palette is set on both the application
 * and the widget, and posted events are drained before each grab so palette changes and
 * retranslation are painted. The application's palette as it was on entry is restored at the end,
 * and the widget is also given that palette. The locale switch records which widgets had a locale
 * of their own so that only those are reset, and the top widget goes back to inheriting when it
 * had no locale set.
 */
#include "testing/qt/screenshots.h"

#include "core/style/palettes.h"
#include "testing/qt/event_loop.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace qv::testing {

namespace {

// The locales of a widget tree as they were: each widget that has a locale of its own, with it,
// and the top widget's whether set or inherited.
class LocaleSwitch {
public:
    LocaleSwitch(QWidget& top, const QLocale& locale) : m_top(top)
    {
        // Only an explicitly set locale is recorded; otherwise the destructor unsets it, so the
        // top widget inherits again instead of keeping a copy of what it inherited.
        if (top.testAttribute(Qt::WA_SetLocale))
            m_topLocale = top.locale();
        for (QWidget* child : top.findChildren<QWidget*>()) {
            // Children without a locale of their own inherit it from the top widget, so only these
            // need setting and restoring.
            if (child->testAttribute(Qt::WA_SetLocale))
                m_own.emplace_back(child, child->locale());
        }
        top.setLocale(locale);
        for (const auto& own : m_own)
            own.first->setLocale(locale);
    }

    ~LocaleSwitch()
    {
        for (auto& [child, before] : m_own)
            child->setLocale(before);
        if (m_topLocale)
            m_top.setLocale(*m_topLocale);
        else
            m_top.unsetLocale();
    }

    LocaleSwitch(const LocaleSwitch&) = delete;
    LocaleSwitch& operator=(const LocaleSwitch&) = delete;

private:
    QWidget& m_top;
    std::optional<QLocale> m_topLocale;
    std::vector<std::pair<QWidget*, QLocale>> m_own;
};

// Writes <name>-light.png and <name>-dark.png of the widget as it is now.
void saveBothPalettes(QWidget& widget, const QString& name, QStringList& paths)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    for (PaletteMode mode : {PaletteMode::light, PaletteMode::dark}) {
        // Both are set so that widgets taking the application palette change as well as the widget
        // itself.
        app->setPalette(paletteFor(mode));
        widget.setPalette(paletteFor(mode));
        widget.ensurePolished();
        // Polish and palette-change events must be handled before the grab, or the image shows the
        // previous palette.
        drainEvents();
        const QString path = screenDirectory() + QLatin1Char('/') + name +
                             (mode == PaletteMode::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
        EXPECT_TRUE(widget.grab().save(path, "PNG")) << "cannot write " << path.toStdString();
        paths << path;
    }
}

}  // namespace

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
    saveBothPalettes(widget, name, paths);
    {
        // Scoped so every locale is put back before the final drain and the palette restore.
        const LocaleSwitch chinese(widget, QLocale(QLocale::Chinese, QLocale::China));
        saveBothPalettes(widget, name + QStringLiteral("-zh"), paths);
    }
    // Handles the events posted by restoring the locales before the palette goes back.
    drainEvents();
    app->setPalette(before);
    widget.setPalette(before);
    return paths;
}

}  // namespace qv::testing
