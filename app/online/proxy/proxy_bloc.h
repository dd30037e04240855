// The state holder of the proxy settings. It reads the stored settings once, when it is created;
// later changes of the stored text are seen at the next start.
#pragma once

#include "core/base/state_holder.h"
#include "online/proxy/proxy_store.h"

#include <memory>

namespace qv {

class AppLogger;
class HttpClients;

struct ProxyState {
    enum Kind { ProxyDisabled, ProxyLoaded };
    Kind kind = ProxyDisabled;
    ProxySettings settings;
    bool operator==(const ProxyState&) const = default;
};

struct ProxyLoadRequested {};

QString describeState(const ProxyState& state);
QString describeEvent(const ProxyLoadRequested& event);

class ProxyBloc final : public StateHolder<ProxyState, ProxyLoadRequested> {
public:
    explicit ProxyBloc(ProxyRepository repository, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const ProxyLoadRequested& event) override;

private:
    ProxyRepository m_repository;
};

// A holder over the preference "proxy" of `store`, asked to load at once.
std::unique_ptr<ProxyBloc> createProxyBloc(PreferenceStore& store, StateObserver* observer = nullptr);

// Replaces the download client by one with the request logger and the state's proxy environment.
void onProxyChanged(const ProxyState& state, HttpClients& clients, AppLogger& logger);

}  // namespace qv
