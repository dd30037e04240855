/*
 * Tests writeFileInBackground and readFileInBackground against a temporary folder, each waiting in
 * the event loop until the answer callback runs. They check that queued writes to one path finish
 * and answer in the order they were asked for, that unreadable paths answer with an error without
 * holding up later work, and that written files end with owner-only permissions.
 */
#include "settings/prefs/config_file_io.h"
#include "testing/qt/event_loop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace qv {
namespace {

TEST(ConfigFileIo, QuickSavesToOnePathLandInTheOrderTheyWereAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quarvello.yaml"));
    QObject receiver;
    // Forty writes queued at once make any reordering of the worker's jobs or answers show up in
    // answered.
    constexpr int kSaves = 40;
    std::vector<int> answered;
    for (int i = 0; i < kSaves; ++i) {
        writeFileInBackground(path, QByteArray::number(i), &receiver, [&answered, i](const QString& error) {
            EXPECT_EQ(error, QString());
            answered.push_back(i);
        });
    }
    QByteArray read;
    // Waiting for the read's non-empty data also covers the writes queued before it.
    readFileInBackground(path, &receiver, [&read](const QByteArray& data, const QString&) { read = data; });
    ASSERT_TRUE(testing::waitUntil([&] { return !read.isEmpty(); }));
    std::vector<int> inOrder(kSaves);
    for (int i = 0; i < kSaves; ++i)
        inOrder[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(answered, inOrder);
    // The read asked for after the saves sees the last of them.
    EXPECT_EQ(read, QByteArray::number(kSaves - 1));
}

TEST(ConfigFileIo, AReadOfWhatIsNotARegularFileAnswersWithAnErrorAndLaterSavesStillLand)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.yaml"));
    // A FIFO with no writer would block a plain open for reading, so this checks that the reader
    // answers instead and that the later write is not stuck behind it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);  // no writer: a plain open would wait
    QObject receiver;
    // Three kinds of path that are not a regular file: the FIFO, the folder itself and a name that
    // does not exist.
    for (const QString& path : {fifo, dir.path(), dir.filePath(QStringLiteral("missing.yaml"))}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        bool answered = false;
        readFileInBackground(path, &receiver, [&](const QByteArray& data, const QString& failure) {
            EXPECT_TRUE(data.isEmpty());
            error = failure;
            answered = true;
        });
        ASSERT_TRUE(testing::waitUntil([&] { return answered; }));
        EXPECT_TRUE(error.startsWith(QStringLiteral("config file ") + path)) << error.toStdString();
    }
    const QString saved = dir.filePath(QStringLiteral("Quarvello.yaml"));
    bool written = false;
    writeFileInBackground(saved, "os: linux\n", &receiver, [&written](const QString&) { written = true; });
    ASSERT_TRUE(testing::waitUntil([&] { return written; }));
    EXPECT_TRUE(QFile::exists(saved));
}

TEST(ConfigFileIo, TheWrittenFileIsForItsOwnerOnlyAlsoWhenItReplacesAnOpenOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.yaml"));
    QFile open(path);
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.close();
    // The existing file starts world-readable (0644), so the 0600 check shows that the write sets
    // the mode and does not just replace the content.
    std::filesystem::permissions(path.toStdString(), std::filesystem::perms(0644));
    QObject receiver;
    for (const QString& name : {path, dir.filePath(QStringLiteral("new.yaml"))}) {
        SCOPED_TRACE(name.toStdString());
        bool done = false;
        writeFileInBackground(name, "archive:\n  password: pw\n", &receiver, [&done](const QString&) { done = true; });
        ASSERT_TRUE(testing::waitUntil([&] { return done; }));
        EXPECT_EQ(std::filesystem::status(name.toStdString()).permissions(), std::filesystem::perms(0600));
    }
}

}  // namespace
}  // namespace qv
