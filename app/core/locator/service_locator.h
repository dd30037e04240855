// The registry of the application's shared services, looked up by type and an optional instance
// name. Three kinds of registration:
// - singleton: an instance made before registration, returned on every request;
// - lazy singleton: made by its factory on the first request, then returned on every request;
// - cached factory: made by its factory on request; the locator keeps only a weak hold, so while
//   the instance is held elsewhere the next request returns it, and once it has been released the
//   next request makes a new one.
// Registrations stay until the locator ends. Requests may come from any thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace qv {

// A request or registration the locator cannot serve: the text names the type and instance.
class ServiceLocatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServiceLocator {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;

    template <class T>
    void registerSingleton(std::shared_ptr<T> instance, const std::string& name = {})
    {
        Entry entry{Kind::singleton, {}, std::move(instance), {}};
        add(typeid(T), name, std::move(entry));
    }

    template <class T>
    void registerLazySingleton(Factory<T> factory, const std::string& name = {})
    {
        add(typeid(T), name, Entry{Kind::lazySingleton, erase(std::move(factory)), {}, {}});
    }

    template <class T>
    void registerCachedFactory(Factory<T> factory, const std::string& name = {})
    {
        add(typeid(T), name, Entry{Kind::cachedFactory, erase(std::move(factory)), {}, {}});
    }

    // The instance registered for T under `name`; throws ServiceLocatorError when there is none.
    template <class T>
    std::shared_ptr<T> get(const std::string& name = {})
    {
        return std::static_pointer_cast<T>(resolve(typeid(T), name));
    }

    template <class T>
    bool isRegistered(const std::string& name = {}) const
    {
        return contains(typeid(T), name);
    }

private:
    enum class Kind { singleton, lazySingleton, cachedFactory };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> held;
        std::weak_ptr<void> cached;
    };
    using Key = std::pair<std::type_index, std::string>;

    template <class T>
    static std::function<std::shared_ptr<void>()> erase(Factory<T> factory)
    {
        if (!factory)
            throw ServiceLocatorError("no factory given for " + std::string(typeid(T).name()));
        return [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
    }

    void add(std::type_index type, const std::string& name, Entry entry);
    std::shared_ptr<void> resolve(std::type_index type, const std::string& name);
    bool contains(std::type_index type, const std::string& name) const;

    // Recursive: a factory may ask for the services it needs.
    mutable std::recursive_mutex m_lock;
    std::map<Key, Entry> m_entries;
};

}  // namespace qv
