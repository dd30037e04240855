// The root of the user interface: the page host with the services, stores and state holders every
// page is given, and the quick actions' state holder and the lifecycle timer for the life of the
// window. A second start's request opens the quick-actions page once.
#pragma once

#include "online/page_host/page_host.h"
#include "work/quick_actions/run_request.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace qv {

class ShortcutBloc;

struct AppRootDeps {
    PageHostServices services;
    // The ".env" value of LOG_APP_LIFECYCLE_LISTENER, none when it is missing.
    std::optional<QString> lifecycleLogLevel;
    // The console buffer of the quick actions.
    ConsoleHandle console;
    // The pages of the routes, by path; routes without one show the not-built page.
    std::function<QMap<QString, AppRouter::PageFactory>(const AppContext&)> pages;
};

inline constexpr std::chrono::seconds kLifecyclePeriod{120};

class AppRoot final : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(AppRootDeps deps, QWidget* parent = nullptr);
    ~AppRoot() override;

    const AppContext& context() const { return m_host->context(); }
    RouterApp& app() { return m_host->app(); }
    const std::shared_ptr<Box>& hashtableBox() const { return m_host->hashtableBox(); }
    const Appearance& appearance() const { return m_host->appearance(); }
    AppVariables& variables() { return m_host->variables(); }
    // The quick actions' holder, made with the host before any page.
    ShortcutBloc& shortcut() { return *m_shortcut; }

private:
    void makeShortcut(AppVariables& variables);

    AppRootDeps m_deps;
    std::unique_ptr<ShortcutBloc> m_shortcut;
    PageHost* m_host = nullptr;
};

}  // namespace qv
