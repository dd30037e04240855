/*
 * Tests extractAssetList over three resource keys in a temporary directory. A file missing on disk
 * is written from the resource, and a file already present keeps its content. An unknown key gives
 * an empty path with an error and writes nothing.
 */
#include "online/tool_install/asset_extract.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AssetExtract, WritesMissingFilesKeepsExistingOnesAndReportsUnknownKeys)
{
    QTemporaryDir dir;
    const QString removeReg = dir.filePath(QStringLiteral("remove.reg"));
    {
        QFile existing(removeReg);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
    }
    const auto results = extractAssetList(
        {QStringLiteral("assets/windows_shortcut_template/install.reg"),
         QStringLiteral("assets/windows_shortcut_template/remove.reg"), QStringLiteral("assets/nothing/here.txt")},
        dir.path());
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0], (ExtractedAsset{dir.filePath(QStringLiteral("install.reg")), {}}));
    EXPECT_EQ(readAll(results[0].path), readAll(QStringLiteral(":/assets/windows_shortcut_template/install.reg")));
    // The copy keeps the template placeholders unexpanded.
    EXPECT_TRUE(readAll(results[0].path).contains("--action ${action} --source"));
    // A kept file still reports its path and no error, exactly like a written one.
    EXPECT_EQ(results[1], (ExtractedAsset{removeReg, {}}));
    EXPECT_EQ(readAll(removeReg), "mine");
    EXPECT_EQ(results[2].path, QString());
    EXPECT_FALSE(results[2].error.isEmpty());
    // The unknown key's file name is never created in the target directory.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("here.txt"))));
}

}  // namespace
}  // namespace qv
