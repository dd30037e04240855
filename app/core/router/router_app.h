// The application object: the window's content with the frame, the error alert, the snack bar and
// the router, and the themes, font, locale and title of the whole application. A theme, locale or
// font change restyles and retranslates the open pages in place; navigation goes on where it is.
#pragma once

#include "core/appearance/font_bloc.h"
#include "core/appearance/locale_bloc.h"
#include "core/appearance/theme_bloc.h"
#include "core/router/app_router.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace qv {

class AppFrame;
class AppLogger;
class Clipboard;
class ErrorAlert;
class SnackBarMessenger;
class TimerFactory;

struct Appearance {
    ThemeMode themeMode = ThemeMode::system;
    std::optional<AppLocale> locale;  // none: the platform's
    AppFont font;
    bool operator==(const Appearance&) const = default;
};

struct RouterAppServices {
    AppLogger& logger;
    Clipboard& clipboard;
    TimerFactory& timers;
    bool isDesktop = true;
    std::function<bool()> isSignedIn;  // read at each navigation
    QMap<QString, AppRouter::PageFactory> pages;
};

// "Quarvello-夸维洛" for Chinese texts, else "Quarvello".
QString generateAppTitle(const std::optional<AppLocale>& locale);

class RouterApp final : public QWidget {
    Q_OBJECT
public:
    // Starts navigation at `initialLocation` ("/splash", or a launch location).
    RouterApp(RouterAppServices services, const Appearance& appearance, const QString& initialLocation,
              QWidget* parent = nullptr);
    ~RouterApp() override;

    AppRouter& router() { return *m_router; }
    SnackBarMessenger& messenger() { return *m_messenger; }
    AppFrame& frame() { return *m_frame; }
    ErrorAlert& errorAlert() { return *m_alert; }
    const Appearance& appearance() const { return m_appearance; }

    // Restyles and retranslates what is open; nothing is rebuilt.
    void setAppearance(const Appearance& appearance);
    // Opens the quick-actions page of a second start's request; each request opens it once.
    void openLaunchRequest(const QString& action, const QStringList& sources);

private:
    void applyAppearance();

    RouterAppServices m_services;
    Appearance m_appearance;
    QWidget* m_body;
    QStackedWidget* m_stack;
    AppFrame* m_frame;
    ErrorAlert* m_alert;
    std::unique_ptr<SnackBarMessenger> m_messenger;
    std::unique_ptr<AppRouter> m_router;
};

}  // namespace qv
