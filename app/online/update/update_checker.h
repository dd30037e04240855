// Compares the application's own version with the one of the metadata and, when the maker's is
// newer, shows the update dialog. Versions compare part by part as whole numbers: the version text
// and the build number (1.2.0 and 7 read 1.2.0.7) against new_app_code and new_app_version.
#pragma once

#include "core/preferences/debug_log.h"
#include "online/update/update_info.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace qv {

class DeviceInfo;

// The application's package information as the platform reports it.
struct PackageVersion {
    QString version;      // "1.2.0"
    QString buildNumber;  // "7"; "" reads "0"
    QString packageName;
};

// A version text that cannot be compared (a part that is no whole number, a missing part).
class VersionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether `remote` is newer than `local`, both "."-separated whole numbers: the first part that
// differs decides; a remote with fewer parts counts the missing ones as 0.
bool isNewerVersionText(const QString& local, const QString& remote);

class UpdateChecker {
public:
    // Makes the dialog over the given host and returns it.
    using DialogBuilder = std::function<QWidget*(QWidget& host)>;

    UpdateChecker(DeviceInfo& device, QWidget& host, QString input, DialogBuilder builder, DebugLog log);

    // Shows the dialog when an update is available; returns whether it is.
    bool checkAndPrompt();
    // Reads the package information, then the input into the holder; true when the application's
    // package is among the input's package names and its version is older.
    bool isUpdateAvailable();
    // The loaded UpdateInfo's version against the package's; throws VersionFormatError.
    bool isNewerVersion();
    // True when `input` is a JSON object, which then becomes the holder's UpdateInfo; otherwise
    // "Input error: invalid input" goes to the developer log.
    bool loadUpdateInfo(UpdateInfoHolder& holder, const QString& input);

    const PackageVersion& package() const { return m_package; }
    // The dialog shown by checkAndPrompt(); null before or after it.
    QWidget* dialog() const { return m_dialog.data(); }

private:
    DeviceInfo& m_device;
    QPointer<QWidget> m_host;
    QString m_input;
    DialogBuilder m_builder;
    DebugLog m_log;
    PackageVersion m_package;
    std::optional<UpdateInfo> m_info;
    QPointer<QWidget> m_dialog;
};

}  // namespace qv
