// The preference access for the proxy settings, and the repository the state holder reads through.
#pragma once

#include "online/proxy/proxy_settings.h"

namespace qv {

class PreferenceStore;

class ProxyStore {
public:
    // `store` must outlive this.
    explicit ProxyStore(PreferenceStore& store) : m_store(store) {}

    // The stored settings: the disabled ones when nothing is stored, when the JSON is not an object,
    // or when "enableProxy" is not a boolean or any of the three addresses is not a text. Throws
    // JsonDecodeError when the stored text is not JSON.
    ProxySettings read() const;

private:
    PreferenceStore& m_store;
};

class ProxyRepository {
public:
    explicit ProxyRepository(ProxyStore store) : m_store(store) {}
    ProxySettings read() const { return m_store.read(); }

private:
    ProxyStore m_store;
};

}  // namespace qv
