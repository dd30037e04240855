/*
 * Builds the application's widget tree and applies its look: a body widget holds the page stack,
 * the AppFrame wraps the body, and the error alert and snack bar lie over the body. An AppRouter
 * drives the stack, redirects through accountRedirect with the current sign-in state, and after
 * each location change the alert and snack bar re-place themselves. Palette, font, locale and
 * title are applied before the first navigation, and again by setAppearance when the appearance
 * changes.
 */
#include "core/router/router_app.h"

#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "core/router/account_redirect.h"
#include "core/router/app_frame.h"
#include "core/router/error_alert.h"
#include "core/router/location.h"
#include "core/router/text_theme.h"
#include "core/style/palettes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// The platform's own scheme, whatever palette the application set before: with no role set by the
// application, every role of its palette is the platform theme's.
QPalette platformPalette()
{
    // A resolve mask of 0 marks every role as unset, so installing this palette returns the
    // application to the platform's; applyAppearance replaces it right after.
    QPalette unset;
    unset.setResolveMask(0);
    QApplication::setPalette(unset);
    return QApplication::palette();
}

QLocale qtLocale(const std::optional<AppLocale>& locale)
{
    // With no chosen locale the system's is used.
    if (!locale)
        return QLocale::system();
    return QLocale(locale->name());
}

}  // namespace

QString generateAppTitle(const std::optional<AppLocale>& locale)
{
    const QLocale shown = qtLocale(locale);
    // A locale named "zh_CN" has the Chinese language and so gets the two-part title.
    return shown.language() == QLocale::Chinese ? QStringLiteral("Quarvello-夸维洛") : QStringLiteral("Quarvello");
}

RouterApp::RouterApp(RouterAppServices services, const Appearance& appearance, const QString& initialLocation,
                     QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_appearance(appearance), m_body(new QWidget),
      m_stack(new QStackedWidget(m_body))
{
    setObjectName(QStringLiteral("routerApp"));
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_stack);
    m_frame = new AppFrame(m_body, m_services.isDesktop, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Alert and snack bar are placed over the body, so they cover the page area inside the frame.
    m_alert = new ErrorAlert(*m_body, m_services.logger, m_services.clipboard);
    m_messenger = std::make_unique<SnackBarMessenger>(*m_body, m_services.timers);

    // isSignedIn is copied into the lambda and called at each redirect; an empty function counts
    // as signed out.
    auto redirect = [isSignedIn = m_services.isSignedIn](const QString& location) {
        return accountRedirect(location, isSignedIn && isSignedIn());
    };
    // The connect below uses m_alert and m_messenger, so both are created before the router.
    m_router = std::make_unique<AppRouter>(*m_stack, m_services.logger, redirect, m_services.pages);
    // Messages shown while the page changes keep clear of the new page's app bar.
    connect(m_router.get(), &AppRouter::locationChanged, this, [this] {
        m_alert->relocate();
        m_messenger->relocate();
    });
    // Applied before go, so the first page is built with the chosen font and locale.
    applyAppearance();
    m_router->go(initialLocation);
}

// Defined here, where SnackBarMessenger is complete, so the unique_ptr can delete it; m_router is
// declared last and is destroyed first.
RouterApp::~RouterApp() = default;

void RouterApp::setAppearance(const Appearance& appearance)
{
    // An equal appearance returns at once and skips the palette and font work.
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    applyAppearance();
}

void RouterApp::openLaunchRequest(const QString& action, const QStringList& sources)
{
    m_router->go(launchLocation(action, sources));
}

void RouterApp::applyAppearance()
{
    // qobject_cast gives null when the running application is not a QApplication, and the palette
    // step is then skipped.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyPalette(*app, paletteModeFor(m_appearance.themeMode, platformPalette()));
    const std::optional<QString> language =
        m_appearance.locale ? std::optional<QString>(m_appearance.locale->language) : std::nullopt;
    QFont font = QApplication::font();
    // resolveTextTheme throws UnknownFontFamilyError for a stored family that is not installed;
    // the error is logged, and the application font is kept.
    try {
        if (const auto theme = resolveTextTheme(m_appearance.font.family, m_appearance.font.fallback, language,
                                                QFontDatabase::families()))
            font = fontFor(*theme, font);
    } catch (...) {
        m_services.logger.handle(std::current_exception(), {}, QStringLiteral("RouterApp, font"));
    }
    // Setting font and locale on this widget lets Qt pass them down to the open pages, which
    // retranslate on LocaleChange.
    setFont(font);
    setLocale(qtLocale(m_appearance.locale));
    setWindowTitle(generateAppTitle(m_appearance.locale));
}

}  // namespace qv
