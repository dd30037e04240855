// Owns the platform services of the running system and lends them out as PlatformServices. The host
// makes it over its main window before the application starts and keeps it until the event loop
// has ended.
#pragma once

#include "platform/clipboard/qt_clipboard.h"
#include "platform/device_info/device_info.h"
#include "platform/file_dialogs/qt_file_dialogs.h"
#include "platform/platform_services.h"
#include "platform/program_runner/process_program_runner.h"
#include "platform/registry/registry_tools.h"
#include "platform/screens/qt_screen_info.h"
#include "platform/single_instance/local_socket_channel.h"
#include "platform/system_opener/system_opener.h"
#include "platform/token_vault/token_vault.h"
#include "platform/url_launcher/desktop_url_launcher.h"
#include "platform/window_manager/qt_window_manager.h"

#include <memory>

namespace qv {

class NativePlatformServices {
public:
    // `window` is the main window, a top-level widget that takes one widget as its content; it must
    // outlive this object.
    NativePlatformServices(QWidget& window, ContentHost& host);
    ~NativePlatformServices();
    NativePlatformServices(const NativePlatformServices&) = delete;
    NativePlatformServices& operator=(const NativePlatformServices&) = delete;

    // Pointers into this object, valid while it lives.
    PlatformServices& services() { return m_services; }

private:
    QtWindowManager m_windowManager;
    QtClipboard m_clipboard;
    QtScreenInfo m_screens;
    LocalSocketChannel m_singleInstance;
    DesktopUrlLauncher m_urlLauncher;
    QtFileDialogs m_fileDialogs;
    ProcessProgramRunner m_programRunner;
    std::unique_ptr<SystemOpener> m_systemOpener;
    std::unique_ptr<DeviceInfo> m_deviceInfo;
    std::unique_ptr<TokenVault> m_tokenVault;
    std::unique_ptr<RegistryTools> m_registry;  // Windows only
    PlatformServices m_services;
};

}  // namespace qv
