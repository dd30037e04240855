#include "platform/native/native_platform_services.h"

namespace qv {

NativePlatformServices::NativePlatformServices(QWidget& window, ContentHost& host)
    : m_windowManager(window, host), m_fileDialogs(&window)
{
    m_services.windowManager = &m_windowManager;
    m_services.clipboard = &m_clipboard;
    m_services.screens = &m_screens;
    m_services.urlLauncher = &m_urlLauncher;
    m_services.fileDialogs = &m_fileDialogs;
}

}  // namespace qv
