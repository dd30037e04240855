#include "shell/splash/asset_installer.h"

#include "core/base/uncaught.h"

namespace qv {

AssetInstaller::AssetInstaller(const AppServices& services, QStringList assets, qz::VariableMap environment,
                               QObject* parent)
    : QObject(parent), m_services(services), m_assets(std::move(assets)), m_environment(std::move(environment))
{
    m_pool.setMaxThreadCount(1);
}

AssetInstaller::~AssetInstaller()
{
    m_pool.waitForDone();
}

void AssetInstaller::runInBackground(BackgroundWork work, BackgroundDone done)
{
    m_pool.start([this, work = std::move(work), done = std::move(done)] {
        QString error;
        try {
            error = work();
        } catch (const std::exception& failure) {
            error = QString::fromLocal8Bit(failure.what());
        } catch (...) {
            error = QStringLiteral("unknown error");
        }
        // The pool is a member, so this object lives until the work has returned; the answer is
        // queued to it and dropped with it.
        QMetaObject::invokeMethod(
            this, [done, error] { guarded(QStringLiteral("AssetInstaller"), [&] { done(error); }); },
            Qt::QueuedConnection);
    });
}

bool AssetInstaller::waitForBackground(int timeoutMs)
{
    return m_pool.waitForDone(timeoutMs);
}

}  // namespace qv
