#include "shell/root/app_root.h"

#include "work/scheduler/app_lifecycle_scheduler.h"
#include "work/quick_actions/create_shortcut_bloc.h"
#include "work/quick_actions/launch_requests.h"

#include <QVBoxLayout>

namespace qv {

AppRoot::AppRoot(AppRootDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("appRoot"));
    AppLifecycleScheduler::initialize(makeLifecycleLogger(m_deps.lifecycleLogLevel, m_deps.services.logger),
                                      kLifecyclePeriod, m_deps.services.timers, this);
    m_host = new PageHost({m_deps.services, [this](AppVariables& variables) { makeShortcut(variables); }, m_deps.pages},
                          this);
    // The window shows the host's title, in its language.
    connect(m_host, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
    setWindowTitle(m_host->windowTitle());
}

AppRoot::~AppRoot()
{
    // The pages, stores and holders go first: the pages may still use the quick actions' holder.
    delete m_host;
    m_host = nullptr;
    AppLifecycleScheduler::dispose();
}

void AppRoot::makeShortcut(AppVariables& variables)
{
    m_shortcut = createShortcutBloc(m_deps.services.appConfig, m_deps.services.logger, variables, m_deps.console,
                                    m_deps.services.observer);
    // Followed before any page listens to the holder; the requests open once the host shows the router.
    followLaunchRequests(*m_shortcut, this, [this](const QString& action, const QStringList& sources) {
        if (m_host)
            m_host->app().openLaunchRequest(action, sources);
    });
}

}  // namespace qv
