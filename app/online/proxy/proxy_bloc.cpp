#include "online/proxy/proxy_bloc.h"

#include "online/http/http_clients.h"
#include "online/http/request_logger.h"

namespace qv {

QString describeState(const ProxyState& state)
{
    return (state.kind == ProxyState::ProxyLoaded ? QStringLiteral("ProxyLoaded(") : QStringLiteral("ProxyDisabled(")) +
           describeProxySettings(state.settings) + QLatin1Char(')');
}

QString describeEvent(const ProxyLoadRequested&)
{
    return QStringLiteral("ProxyLoadRequested");
}

ProxyBloc::ProxyBloc(ProxyRepository repository, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("ProxyBloc"), ProxyState{}, observer, parent), m_repository(repository)
{
}

void ProxyBloc::handle(const ProxyLoadRequested&)
{
    // A stored text that is no JSON escapes from here: it is logged and the proxy stays off.
    const ProxySettings settings = m_repository.read();
    if (settings.enableProxy)
        emitState({ProxyState::ProxyLoaded, settings});
    else
        emitState({ProxyState::ProxyDisabled, disabledProxySettings()});
}

std::unique_ptr<ProxyBloc> createProxyBloc(PreferenceStore& store, StateObserver* observer)
{
    auto bloc = std::make_unique<ProxyBloc>(ProxyRepository(ProxyStore(store)), observer);
    bloc->add(ProxyLoadRequested{});
    return bloc;
}

void onProxyChanged(const ProxyState& state, HttpClients& clients, AppLogger& logger)
{
    clients.setDownloadClient(createHttpClient({std::make_shared<RequestLogger>(logger)},
                                               proxyEnvironment(state.settings).value_or(TextPairs{}),
                                               clients.timeouts()));
}

}  // namespace qv
