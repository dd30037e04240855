/*
 * Builds every platform service of the running system and fills the PlatformServices table with
 * pointers to them. The member initializers run in the members' declared order. The token vault,
 * and on Windows only the registry tools, are made in the body. The table is filled last, so every
 * pointer it takes is to an object already made; elsewhere the registry pointer stays null.
 */
#include "platform/native/native_platform_services.h"

#include "engine/version/app_version.h"

#include <QDebug>
#include <QStandardPaths>

#ifdef _WIN32
#include "platform/registry/windows_registry_tools.h"
#include "platform/token_vault/dpapi_token_vault.h"
#else
#include "platform/token_vault/secret_service_token_vault.h"
#endif

namespace qv {

namespace {

const QString kAppName = QStringLiteral("Quarvello");

PackageIdentity packageIdentity()
{
    // kAppVersion is turned into a QString from its data and size; the identity holds the app
    // name, its lowercase form, that version and an empty last field.
    const QString version = QString::fromUtf8(qz::kAppVersion.data(), static_cast<qsizetype>(qz::kAppVersion.size()));
    return {kAppName, kAppName.toLower(), version, QString()};
}

}  // namespace

NativePlatformServices::NativePlatformServices(QWidget& window, ContentHost& host)
    : m_windowManager(window, host),
      m_singleInstance(defaultSocketDirectory(), [](const QString& line) { qDebug().noquote() << line; }),
      m_fileDialogs(&window), m_systemOpener(createSystemOpener()),
      m_deviceInfo(createSystemDeviceInfo(packageIdentity()))
{
#ifdef _WIN32
    m_tokenVault = std::make_unique<DpapiTokenVault>(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/") + kAppName);
    m_registry = std::make_unique<WindowsRegistryTools>();
#else
    m_tokenVault = std::make_unique<SecretServiceTokenVault>(kAppName);
#endif
    m_services.windowManager = &m_windowManager;
    m_services.singleInstance = &m_singleInstance;
    m_services.clipboard = &m_clipboard;
    m_services.screens = &m_screens;
    m_services.urlLauncher = &m_urlLauncher;
    m_services.fileDialogs = &m_fileDialogs;
    m_services.programRunner = &m_programRunner;
    m_services.systemOpener = m_systemOpener.get();
    m_services.deviceInfo = m_deviceInfo.get();
    m_services.tokenVault = m_tokenVault.get();
    m_services.registry = m_registry.get();
}

NativePlatformServices::~NativePlatformServices() = default;

}  // namespace qv
