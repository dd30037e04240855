/*
 * Installs the Finder quick action on macOS by unpacking a packaged workflow archive into the
 * user's Services folder. initMacos checks on the calling thread whether the workflow folder
 * already exists and whether the archive is present, then hands extractZipInto to the installer's
 * worker thread. The result string comes back to a callback that only logs it. FirstFailure
 * collects the first write error or refused entry during unpacking, so extractZipInto can return a
 * single reason.
 */
#include "shell/splash/init_macos.h"

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/archive_unpacker.h"
#include "engine/platform/home_path.h"
#include "shell/splash/asset_installer.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// Keeps the first problem of an unpacking and stops at it.
class FirstFailure final : public qz::UnpackSink {
public:
    void written(const std::string&, const struct stat&, bool) override {}
    // Returning false stops the unpacking at the first entry that cannot be written.
    bool failed(const std::string& destination, const std::string& error, bool, archive_entry*) override
    {
        note("cannot write " + destination + ": " + error);
        return false;
    }
    // With the contained placement rule, an entry that would leave the destination is reported
    // here instead of being written.
    void refused(const std::string& destination) override { note("refused " + destination + ": outside the folder"); }
    void warned(const std::string&) override {}
    void skipped(const std::string&, const std::string&) override {}

    const std::string& problem() const { return m_problem; }

private:
    void note(std::string problem)
    {
        // Later problems are ignored, so the reason returned is always the first one.
        if (m_problem.empty())
            m_problem = std::move(problem);
    }

    std::string m_problem;
};

}  // namespace

QString extractZipInto(const QString& archive, const QString& directory)
{
    if (!QDir().mkpath(directory))
        return QStringLiteral("cannot make ") + directory;
    qz::ArchiveReader reader(qz::ArchiveFormats::tarAndZip);
    if (!reader.open(archive.toStdString()))
        return QString::fromStdString(reader.error());
    FirstFailure sink;
    std::string error;
    if (!qz::unpackArchive(reader, directory.toStdString(), qz::PlacementRule::contained, sink, error))
        return QString::fromStdString(error);
    // unpackArchive can succeed while the sink has noted refused entries; the sink's first
    // problem, empty when there was none, becomes the result.
    return QString::fromStdString(sink.problem());
}

void initMacos(AssetInstaller& installer)
{
    const AppServices& services = installer.services();
    AppLogger& logger = services.logger;
    const QString archive = QDir(services.appConfig.resourceDir()).filePath(QStringLiteral("Quarvello.workflow.zip"));
    const QString servicesDir =
        QString::fromStdString(qz::expandHomePrefix("~/Library/Services", qz::homeDirectory(installer.environment())));
    const QString workflow = QDir(servicesDir).filePath(QStringLiteral("Quarvello.workflow"));
    const bool exists = QFileInfo(workflow).isDir();
    logger.debug(QStringLiteral("initMacos, service workflow, exist:") +
                 (exists ? QStringLiteral("true") : QStringLiteral("false")));
    // An existing workflow folder, even an empty one, or an absent archive leaves only the debug
    // entry above; no background work starts.
    if (exists || !QFileInfo(archive).isFile())
        return;
    installer.runInBackground(
        [archive, servicesDir] { return extractZipInto(archive, servicesDir); },
        [&logger](const QString& error) {
            if (error.isEmpty())
                logger.debug(QStringLiteral("initMacos, workflow, extractFileToDisk."));
            else
                logger.debug(QStringLiteral("initMacos, workflow, extractFileToDisk failed: ") + error);
        });
}

}  // namespace qv
