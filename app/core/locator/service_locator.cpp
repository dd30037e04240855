/*
 * Stores registrations in a map keyed by type and name under one recursive lock. Each request is
 * resolved by its kind: the held instance, a factory result kept from the first request, or a
 * weakly cached one that is remade once released.
 */
#include "core/locator/service_locator.h"

namespace qv {

namespace {

std::string describe(std::type_index type, const std::string& name)
{
    std::string text = type.name();
    if (!name.empty())
        text += " named \"" + name + "\"";
    return text;
}

std::shared_ptr<void> make(const std::function<std::shared_ptr<void>()>& factory, std::type_index type,
                           const std::string& name)
{
    // An empty result is refused, so every pointer that resolve returns is non-null.
    std::shared_ptr<void> made = factory();
    if (!made)
        throw ServiceLocatorError("the factory of " + describe(type, name) + " made no instance");
    return made;
}

}  // namespace

void ServiceLocator::add(std::type_index type, const std::string& name, Entry entry)
{
    // A singleton must arrive with its instance, because resolve returns held as it is.
    if (entry.kind == Kind::singleton && !entry.held)
        throw ServiceLocatorError("no instance given for " + describe(type, name));
    std::lock_guard lock(m_lock);
    // A second registration under the same key is a wiring mistake: one part would silently get
    // another part's service.
    if (!m_entries.emplace(Key{type, name}, std::move(entry)).second)
        throw ServiceLocatorError(describe(type, name) + " is already registered");
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type, const std::string& name)
{
    std::lock_guard lock(m_lock);
    auto it = m_entries.find(Key{type, name});
    if (it == m_entries.end())
        throw ServiceLocatorError(describe(type, name) + " is not registered");
    Entry& entry = it->second;
    switch (entry.kind) {
    case Kind::singleton:
        return entry.held;
    case Kind::lazySingleton:
        // The factory runs under the lock, which is recursive so that the factory may call get
        // itself. Concurrent first requests therefore make only one instance.
        if (!entry.held)
            entry.held = make(entry.factory, type, name);
        return entry.held;
    case Kind::cachedFactory:
        // lock() comes back empty once every outside holder has released the instance; a new one
        // then replaces the expired entry.
        if (std::shared_ptr<void> alive = entry.cached.lock())
            return alive;
        std::shared_ptr<void> made = make(entry.factory, type, name);
        entry.cached = made;
        return made;
    }
    return {};
}

bool ServiceLocator::contains(std::type_index type, const std::string& name) const
{
    std::lock_guard lock(m_lock);
    return m_entries.count(Key{type, name}) != 0;
}

}  // namespace qv
