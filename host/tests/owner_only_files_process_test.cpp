/*
 * Runs the prefs-save probe build in a sandbox and then checks file modes. The test first leaves
 * the preferences file and the data folder readable by others. After the run, the saved default
 * yaml must be 0600, and the data folder and everything below it must be 0700 for folders and 0600
 * for files. The probe's "probe: saveTo:" line marks the save as done.
 */
#include "testing/qt/app_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qv {
namespace {

const QString kProbe = QStringLiteral(QV_PREFS_SAVE_PROBE_PATH);

// The permission bits of a path, as stat shows them.
unsigned modeOf(const QString& path)
{
    // lstat reads a symlink's own bits, not its target's; a failed call gives 0, which matches no
    // expected mode.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

void writeOpenFile(const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther));
}

TEST(OwnerOnlyFilesProcess, AfterAStartAndASaveOfThePrefsPageOnlyTheUserCanReadTheData)
{
    testing::AppSandbox sandbox(kProbe);
    // The data and documents folders are those of the sandbox's home.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
        sandbox.environment().remove(QString::fromLatin1(name));
    const QString data = sandbox.home() + QStringLiteral("/.local/share/Quarvello");
    // An earlier run left its preferences readable by everyone; this one has accepted the agreement.
    writeOpenFile(data + QStringLiteral("/preferences.ini"), "[General]\neula=true\n");
    // The folder gets mode 0705, so the later check shows whether the program narrows it to 0700.
    QFile(data).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadOther | QFileDevice::ExeOther);

    auto app = sandbox.start();
    ASSERT_TRUE(app->waitForError(QStringLiteral("probe: saveTo:"))) << app->standardError().toStdString();
    ASSERT_TRUE(app->terminate());
    EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();

    const QString saved = sandbox.home() + QStringLiteral("/Documents/Quarvello/Quarvello.yaml");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(modeOf(saved), 0600u);
    QStringList entries{data};
    QDirIterator below(data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        entries << below.next();
    // The list starts with the data folder itself, so five entries means at least four below it.
    EXPECT_GE(entries.size(), 5) << entries.join(QLatin1Char(' ')).toStdString();  // folders, ini, boxes
    for (const QString& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        // The mask keeps all twelve mode bits, so any group or other bit, or a setuid, setgid or
        // sticky bit, fails the check.
        EXPECT_EQ(modeOf(entry), QFileInfo(entry).isDir() ? 0700u : 0600u);
    }
}

}  // namespace
}  // namespace qv
