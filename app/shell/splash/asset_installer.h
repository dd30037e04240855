// The one-time set-up's own state: the services it uses, the packaged files it extracts, the
// environment it reads the home directory and PATH from, and the worker thread for the work that
// would hold the event loop too long. Lives as long as the pages it serves; an answer that comes
// after it is gone is dropped.
#pragma once

#include "online/page_host/context/app_services.h"
#include "engine/platform/environment.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>

namespace qv {

class AssetInstaller final : public QObject {
    Q_OBJECT
public:
    // Work for a worker thread; returns "" on success, else the reason it failed.
    using BackgroundWork = std::function<QString()>;
    // Gets what the work returned, on this object's thread.
    using BackgroundDone = std::function<void(const QString& error)>;

    AssetInstaller(const AppServices& services, QStringList assets, qz::VariableMap environment,
                   QObject* parent = nullptr);
    // Waits for the background work in progress; its answer is dropped.
    ~AssetInstaller() override;

    const AppServices& services() const { return m_services; }
    const QStringList& assets() const { return m_assets; }
    const qz::VariableMap& environment() const { return m_environment; }

    // Runs `work` on a worker thread and hands its result to `done` from the event loop, unless this
    // object is gone by then.
    void runInBackground(BackgroundWork work, BackgroundDone done);
    // Waits up to `timeoutMs` for the background work; true when none is left.
    bool waitForBackground(int timeoutMs = -1);

private:
    const AppServices& m_services;
    const QStringList m_assets;
    const qz::VariableMap m_environment;
    QThreadPool m_pool;
};

}  // namespace qv
