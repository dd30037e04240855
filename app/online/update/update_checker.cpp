/*
 * Decides whether the stored metadata announces a newer version of this package and, if so, has
 * the builder make the dialog. checkAndPrompt runs isUpdateAvailable. That reads the package
 * information, parses the input into the run's shared UpdateInfoHolder and copies it to m_info.
 * Only for a matching package name does it then compare the joined version texts.
 */
#include "online/update/update_checker.h"

#include "platform/device_info/device_info.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

// Splits on "." and parses each part; an empty text or an empty part such as "1..2" fails to parse
// and throws.
QList<qint64> versionParts(const QString& text)
{
    QList<qint64> parts;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 number = part.toLongLong(&ok);
        if (!ok)
            throw VersionFormatError("version part is not a whole number: \"" + part.toStdString() + "\" in \"" +
                                     text.toStdString() + "\"");
        parts << number;
    }
    return parts;
}

QString infoText(const InfoMap& info, const char* key)
{
    const QVariant* value = findInfo(info, QLatin1String(key));
    return value ? value->toString() : QString();
}

}  // namespace

bool isNewerVersionText(const QString& local, const QString& remote)
{
    const QList<qint64> mine = versionParts(local);
    const QList<qint64> theirs = versionParts(remote);
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const qint64 other = i < theirs.size() ? theirs.at(i) : 0;
        if (mine.at(i) != other)
            return mine.at(i) < other;
    }
    return false;
}

UpdateChecker::UpdateChecker(DeviceInfo& device, QWidget& host, QString input, DialogBuilder builder, DebugLog log)
    : m_device(device), m_host(&host), m_input(std::move(input)), m_builder(std::move(builder)), m_log(std::move(log))
{
}

bool UpdateChecker::checkAndPrompt()
{
    const bool available = isUpdateAvailable();
    // m_host is a QPointer, so a host already destroyed yields no dialog, yet the result still
    // reports the update.
    if (available && m_host && m_builder)
        m_dialog = m_builder(*m_host);
    return available;
}

bool UpdateChecker::isUpdateAvailable()
{
    const InfoMap info = m_device.loadPackageInfo();
    m_package = {infoText(info, "version"), infoText(info, "buildNumber"), infoText(info, "packageName")};
    UpdateInfoHolder& holder = updateInfoHolder();
    if (!loadUpdateInfo(holder, m_input))
        return false;
    m_info = holder.info;
    // The && keeps isNewerVersion, which can throw, from running for a package the metadata does
    // not name.
    return m_info->namesPackage(m_package.packageName) && isNewerVersion();
}

bool UpdateChecker::isNewerVersion()
{
    if (m_package.buildNumber.isEmpty())
        m_package.buildNumber = QStringLiteral("0");
    if (!m_info || !m_info->new_app_code || !m_info->new_app_version)
        throw VersionFormatError("the announced version lacks new_app_code or new_app_version");
    const QString local = m_package.version + QLatin1Char('.') + m_package.buildNumber;
    const QString remote = *m_info->new_app_code + QLatin1Char('.') + *m_info->new_app_version;
    return isNewerVersionText(local, remote);
}

bool UpdateChecker::loadUpdateInfo(UpdateInfoHolder& holder, const QString& input)
{
    const QJsonDocument document = QJsonDocument::fromJson(input.toUtf8());
    // On failure the holder and m_info keep whatever they held before.
    if (input.isEmpty() || !document.isObject()) {
        if (m_log)
            m_log(QStringLiteral("Input error: invalid input"));
        return false;
    }
    holder.info = UpdateInfo::fromJson(document.object());
    return true;
}

}  // namespace qv
