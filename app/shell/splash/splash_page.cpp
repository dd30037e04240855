#include "shell/splash/splash_page.h"

#include "core/appearance/locale_bloc.h"
#include "core/base/clock.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "core/router/router_app.h"
#include "core/style/colours.h"

#include <QEasingCurve>
#include <QLocale>
#include <QPainter>

namespace qv {

namespace {

constexpr int kIconSize = 200;

// The locale the application resolves for the platform's: one of its own, "en_US" when it has none.
QString resolvedLocaleName()
{
    const QString name = QLocale::system().name();
    return name.isEmpty() || name == QStringLiteral("C") ? QStringLiteral("en_US") : mapLocaleName(name).name();
}

}  // namespace

std::optional<bool> readEulaAccepted(PreferenceStore& prefs)
{
    return prefs.readBool(prefkeys::eula);
}

SplashPage::SplashPage(const AppContext& context, std::function<void()> onSplashInit, QWidget* parent)
    : QWidget(parent), m_context(context), m_onSplashInit(std::move(onSplashInit)),
      m_fade(context.services.clock, context.services.timers, kFadeDuration, [this] { update(); }, {}),
      m_fadeDelay(context.services.timers.createTimer()), m_leave(context.services.timers.createTimer())
{
    setObjectName(QStringLiteral("splashPage"));
    // The 512 px icon scaled down smoothly once, not at every frame of the fade.
    const qreal ratio = devicePixelRatioF();
    m_icon = QPixmap(QStringLiteral(":/assets/quarvello_icon_rounded_512x512.png"))
                 .scaled(QSize(kIconSize, kIconSize) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_icon.setDevicePixelRatio(ratio);
    if (!context.services.prefs.contains(prefkeys::localeName))
        context.blocs.locale.add(LocaleChanged{resolvedLocaleName()});
    m_fadeDelay->setCallback([this] { m_fade.forward(); });
    m_leave->setCallback([this] { onSplashEnd(); });
}

SplashPage::~SplashPage() = default;

void SplashPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_fadeDelay->start(kFadeDelay, false);
    m_leave->start(kLeaveAfter, false);
    if (m_onSplashInit)
        m_onSplashInit();
}

void SplashPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), themedGrey(palette()));
    // An ease curve over the linear fade.
    painter.setOpacity(QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(m_fade.value()));
    const QRect target((width() - kIconSize) / 2, (height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.drawPixmap(target, m_icon);
}

void SplashPage::onSplashEnd()
{
    const bool accepted = readEulaAccepted(m_context.services.prefs).value_or(false);
    // Still shown: the page may have been replaced before its time was up.
    if (m_context.app().router().currentPage() == this)
        m_context.app().router().replaceNamed(accepted ? QStringLiteral("home") : QStringLiteral("eula"));
}

}  // namespace qv
