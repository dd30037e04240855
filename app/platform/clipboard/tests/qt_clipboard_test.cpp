/*
 * Checks the Qt clipboard against the real system clipboard: a text round trip, and copied
 * addresses filtered down to local files.
 */
#include "platform/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtClipboard, PutsAndReadsText)
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral("{\"os\": \"linux\"}"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("{\"os\": \"linux\"}"));
    // setText leaves only text on the clipboard, so no file list remains.
    EXPECT_TRUE(clipboard.files().isEmpty());
}

TEST(QtClipboard, ReadsOnlyTheLocalFilesOfCopiedAddresses)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ana/a b.txt")),
                   QUrl(QStringLiteral("https://example.org/x")),
                   QUrl::fromLocalFile(QStringLiteral("/home/ana/dir"))});
    // The clipboard takes ownership of data; the web address is expected to be dropped.
    QGuiApplication::clipboard()->setMimeData(data);
    QtClipboard clipboard;
    EXPECT_EQ(clipboard.files(), (QStringList{"/home/ana/a b.txt", "/home/ana/dir"}));
}

}  // namespace
}  // namespace qv
