/*
 * Runs initAppDirs and initAppDocumentDir against a FakeDirectoryProvider rooted in a fresh
 * TreeBuilder tree, then checks the folders on disk and the AppConfig fields. The fixture depends
 * on declaration order: root is read from tree, and provider is built from root. The cases cover a
 * first run, a rerun over existing files, a missing downloads or platform directory, a link loop,
 * a file in a folder's place, a moved documents base, and the owner-only modes of the data
 * folders.
 */
#include "core/app_config/app_dirs.h"
#include "core/app_config/testing/fake_directory_provider.h"
#include "testing/tree_builder.h"

#include <QDir>
#include <QDirIterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using ::testing::HasSubstr;

class AppDirsTest : public ::testing::Test {
protected:
    qz::testing::TreeBuilder tree;
    QString root = QString::fromStdString(tree.root().string());
    FakeDirectoryProvider provider{root};
    AppConfig config;

    QString at(const char* relative) const { return QDir(root).filePath(QString::fromUtf8(relative)); }

    // Every directory below the root, relative to it, sorted.
    QStringList directories() const
    {
        QStringList found;
        // Hidden directories are listed too, and sorting makes the comparison independent of the
        // iterator's order.
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(root).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

TEST_F(AppDirsTest, CreatesExactlyTheSevenDirectoriesAndRecordsThem)
{
    initAppDirs(config, provider, true);

    // The seven named folders are the five document folders and the two data folders; the other
    // four entries are their bases. tmp and downloads are absent because nothing creates them.
    EXPECT_EQ(directories(), (QStringList{
                                 "documents",
                                 "documents/Quarvello",
                                 "documents/Quarvello/archive",
                                 "documents/Quarvello/jobfile",
                                 "documents/Quarvello/joblogs",
                                 "documents/Quarvello/mirror",
                                 "documents/Quarvello/unarchive",
                                 "support",
                                 "support/Quarvello",
                                 "support/Quarvello/mdbfile",
                                 "support/Quarvello/resource",
                             }));
    EXPECT_EQ(config.dataBaseDir(), at("support/Quarvello"));
    EXPECT_EQ(config.mdbfileDir(), at("support/Quarvello/mdbfile"));
    EXPECT_EQ(config.resourceDir(), at("support/Quarvello/resource"));
    EXPECT_EQ(config.documentsBaseDir(), at("documents/Quarvello"));
    EXPECT_EQ(config.jobfileDir(), at("documents/Quarvello/jobfile"));
    EXPECT_EQ(config.joblogsDir(), at("documents/Quarvello/joblogs"));
    EXPECT_EQ(config.tempDir(), at("tmp"));
    EXPECT_EQ(config.downloadsDir(), at("downloads"));
    EXPECT_TRUE(config.isDesktop());
    EXPECT_FALSE(config.linuxSandbox());
}

TEST_F(AppDirsTest, KeepsExistingFilesAndRecreatesADeletedDirectory)
{
    tree.file("documents/Quarvello/jobfile/daily.yaml", "job: 1\n")
        .file("support/Quarvello/mdbfile/hashtable.db", "boxes");
    initAppDirs(config, provider, true);
    ASSERT_TRUE(QDir(at("documents/Quarvello/joblogs")).removeRecursively());

    // A second AppConfig runs as a later start would, over the files and folders the first run
    // left.
    AppConfig next;
    initAppDirs(next, provider, true);
    EXPECT_EQ(tree.read("documents/Quarvello/jobfile/daily.yaml"), "job: 1\n");
    EXPECT_EQ(tree.read("support/Quarvello/mdbfile/hashtable.db"), "boxes");
    EXPECT_TRUE(QFileInfo(at("documents/Quarvello/joblogs")).isDir());
}

TEST_F(AppDirsTest, NoDownloadsDirectoryIsRecordedAsEmpty)
{
    provider.downloads.reset();
    initAppDirs(config, provider, true);
    EXPECT_EQ(config.downloadsDir(), QString());
}

TEST_F(AppDirsTest, ABasePathThroughALinkLoopFailsWithExistsFailedAndThePath)
{
    // A link that points at itself makes any status call below it fail with a loop error rather
    // than "not found", so directoryExists throws.
    tree.symlink("loop", tree.path("loop"));
    provider.documents = at("loop");
    try {
        initAppDirs(config, provider, true);
        FAIL() << "no error";
    } catch (const std::filesystem::filesystem_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Exists failed"));
        // The failing path is jobfile, not the base: initAppDirs passes exists as true, so the
        // documents base is never checked, and jobfile is the first folder created below it.
        EXPECT_EQ(QString::fromStdString(error.path1().string()), at("loop/Quarvello/jobfile"));
    }
    // The data directories were handled before and stay; the half-made base is not recorded.
    EXPECT_TRUE(QFileInfo(at("support/Quarvello/mdbfile")).isDir());
    // isSet is used because reading documentsBaseDir would throw UnsetFieldError.
    EXPECT_FALSE(config.documentsBaseDir.isSet());
}

TEST_F(AppDirsTest, AMissingPlatformDirectoryStopsWithTheProvidersError)
{
    struct Case {
        const char* name;
        bool support;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"support", false, "Unable to get application support directory"},
        {"documents", true, "Unable to get application documents directory"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeDirectoryProvider missing(root);
        // A true support flag keeps the support directory and removes documents, so the data
        // folders are made before the documents error is thrown.
        if (c.support)
            missing.documents.reset();
        else
            missing.support.reset();
        AppConfig fresh;
        try {
            initAppDirs(fresh, missing, true);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(AppDirsTest, AFileWhereADirectoryBelongsIsAnError)
{
    tree.file("documents/Quarvello/mirror", "not a directory");
    // mirror is third in configDirNames, so jobfile and joblogs are created before
    // create_directories meets the file and throws.
    EXPECT_THROW(initAppDirs(config, provider, true), std::filesystem::filesystem_error);
    EXPECT_EQ(tree.read("documents/Quarvello/mirror"), "not a directory");
}

TEST_F(AppDirsTest, AMovedDocumentsBaseIsCreatedWithItsDirectories)
{
    // exists is left out, so the missing base and its parents, target and deep, are created before
    // the five folders.
    initAppDocumentDir(config, at("target/deep/base"), config.configDirNames);
    EXPECT_EQ(config.documentsBaseDir(), at("target/deep/base"));
    EXPECT_EQ(config.jobfileDir(), at("target/deep/base/jobfile"));
    for (const QString& name : config.configDirNames)
        EXPECT_TRUE(QFileInfo(at("target/deep/base/") + name).isDir()) << name.toStdString();
}

TEST_F(AppDirsTest, AMoveThatCannotMakeEveryFolderKeepsTheOldBase)
{
    initAppDocumentDir(config, at("old"), config.configDirNames);
    // unarchive is the last name, so the other four folders of the new base are made before the
    // throw, yet no field moves to the new base.
    tree.file("new/unarchive", "a file where a folder must go");
    EXPECT_THROW(initAppDocumentDir(config, at("new"), config.configDirNames), std::filesystem::filesystem_error);
    EXPECT_EQ(config.documentsBaseDir(), at("old"));
    EXPECT_EQ(config.jobfileDir(), at("old/jobfile"));
    EXPECT_EQ(config.joblogsDir(), at("old/joblogs"));
}

TEST_F(AppDirsTest, TheDataFoldersAndWhatTheyHoldAreForTheOwnerOnly)
{
    // What an older run left open to others is closed as well.
    tree.file("support/Quarvello/preferences.ini", "[General]\n")
        .file("support/Quarvello/mdbfile/hashtable.sqlite", "");
    // The modes are widened first, so the test shows initAppDirs narrowing what already exists and
    // not only what it creates.
    for (const char* path : {"support/Quarvello", "support/Quarvello/mdbfile"})
        std::filesystem::permissions(tree.path(path), std::filesystem::perms(0755));
    for (const char* path : {"support/Quarvello/preferences.ini", "support/Quarvello/mdbfile/hashtable.sqlite"})
        std::filesystem::permissions(tree.path(path), std::filesystem::perms(0644));
    initAppDirs(config, provider, true);

    struct Case {
        const char* path;
        std::filesystem::perms mode;
    };
    // resource is new, so makeOwnerOnlyDirectory sets its mode; the same call narrows the existing
    // folders, and restrictTreeToOwner narrows the two files.
    const Case kCases[] = {
        {"support/Quarvello", std::filesystem::perms(0700)},
        {"support/Quarvello/mdbfile", std::filesystem::perms(0700)},
        {"support/Quarvello/resource", std::filesystem::perms(0700)},
        {"support/Quarvello/preferences.ini", std::filesystem::perms(0600)},
        {"support/Quarvello/mdbfile/hashtable.sqlite", std::filesystem::perms(0600)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(std::filesystem::status(tree.path(c.path)).permissions(), c.mode);
    }
}

TEST(AppConfig, ReadingAnUnsetFieldNamesIt)
{
    AppConfig config;
    EXPECT_EQ(config.configDirNames, (QStringList{"jobfile", "joblogs", "mirror", "archive", "unarchive"}));
    EXPECT_EQ(config.dataDirNames, (QStringList{"mdbfile", "resource"}));
    try {
        (void)config.tempDir();
        FAIL() << "no error";
    } catch (const UnsetFieldError& error) {
        EXPECT_STREQ(error.what(), "AppConfig.tempDir is read before it is set");
    }
    // A LateField becomes readable as soon as it is assigned.
    config.arch = QStringLiteral("x64");
    EXPECT_EQ(config.arch(), QStringLiteral("x64"));
}

}  // namespace
}  // namespace qv
