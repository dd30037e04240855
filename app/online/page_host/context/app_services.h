// What every page is given: the services of the application and the state holders and stores the
// page host owns (the work layer's quick actions' holder is handed to its pages by the shell).
// Pages never create or free these; the HTTP clients are read from their holder at each
// request, so a replaced client is never kept.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qv {

class AppLogger;
class AppVariables;
class Box;
class Clock;
class FontBloc;
class HashKeyStore;
class HttpClients;
class LocaleBloc;
class MetadataStore;
class NoticeRepository;
class PreferenceStore;
class PrefItem;
class ProxyBloc;
class ProxyStore;
class RouterApp;
class ThemeBloc;
class TimerFactory;
class UserAuthBloc;
struct AppConfig;
struct PlatformServices;

struct AppServices {
    AppLogger& logger;
    PreferenceStore& prefs;
    QString assetBundle;  // the resource prefix of the packaged files
    AppConfig& appConfig;
    HttpClients& clients;
    Clock& clock;
    TimerFactory& timers;
    PlatformServices& platform;
    // The environment the application expands, HOME included; the root always sets it.
    AppVariables* variables = nullptr;
};

struct AppStores {
    std::function<HashKeyStore&()> hashKeyStore;  // opens the "hashtable" box when it is not open yet
    ProxyStore& proxy;
    NoticeRepository& notices;
    MetadataStore& metadata;
    PrefItem& plugins;
};

// The holders of the layers up to online; the quick actions' holder belongs to the work layer, and
// the shell hands it to the pages that use it.
struct AppBlocs {
    LocaleBloc& locale;
    FontBloc& font;
    ThemeBloc& theme;
    ProxyBloc& proxy;
    UserAuthBloc& userAuth;
};

// Handed to each page when it is made.
struct AppContext {
    const AppServices& services;
    const AppStores& stores;
    const AppBlocs& blocs;
    std::function<RouterApp&()> app;  // the router and the snack bar, once the root shows them
};

}  // namespace qv
