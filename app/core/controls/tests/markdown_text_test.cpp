/*
 * Checks that MarkdownText lays out and draws markdown and HTML naming images, backgrounds and
 * style sheets without ever opening what they name, and without sizing the document by the sizes
 * the text asks for. Each case is shown in a fresh view through shown(), while
 * testing::WatchedFifo watches one path in a temporary directory across all cases. A second test
 * only writes a screenshot of a view holding an image and a link.
 */
#include "core/controls/markdown_text.h"

#include "testing/qt/screenshots.h"
#include "testing/qt/watched_fifo.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Shows `markdown` laid out and drawn, as a person would see it.
QImage shown(MarkdownText& view, const QString& markdown)
{
    view.setMarkdownText(markdown);
    view.resize(480, 320);
    view.show();
    // The size is asked for and dropped; the call is here so that the layout has run before grab()
    // draws the view.
    view.document()->documentLayout()->documentSize();
    return view.grab().toImage();
}

TEST(MarkdownTextTest, ImagesTheTextNamesAreNeverOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    testing::WatchedFifo watched(fifo);
    // The same path again as a file address, so both ways of naming a local file are tried.
    const QString file = QStringLiteral("file://") + fifo;
    struct Case {
        const char* name;
        QString markdown;
    };
    // The HTML block asks for a 9000 by 9000 image, far over the height limit of 1000 checked
    // below, so honouring that size would fail the case.
    const Case kCases[] = {
        {"a markdown image by path", QStringLiteral("before ![x](%1) after").arg(fifo)},
        {"a markdown image by file address", QStringLiteral("![x](%1)").arg(file)},
        {"an image in a table", QStringLiteral("| a | b |\n|---|---|\n| ![x](%1) | c |\n").arg(fifo)},
        {"an HTML image block",
         QStringLiteral("<div>\n<img src=\"%1\" width=\"9000\" height=\"9000\">\n</div>\n").arg(fifo)},
        {"an HTML background", QStringLiteral("<p style=\"background-image: url(%1)\">text</p>\n").arg(file)},
        {"an HTML table background",
         QStringLiteral("<table background=\"%1\"><tr><td>a</td></tr></table>\n").arg(fifo)},
        {"a style sheet", QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n\ntext").arg(file)},
        {"a web image", QStringLiteral("![x](http://127.0.0.1:9/x.png)")},
        {"/dev/zero by path", QStringLiteral("![zero](/dev/zero)")},
        {"/dev/zero by file address", QStringLiteral("<p style=\"background-image: url(file:///dev/zero)\">z</p>\n\n"
                                                     "![zero](file:///dev/zero)")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MarkdownText view;
        const QImage image = shown(view, c.markdown);
        EXPECT_FALSE(image.isNull());
        // An image keeps its place as a small frame, never at the size the text asked for.
        EXPECT_LT(view.document()->documentLayout()->documentSize().height(), 1000);
    }
    // Checked once for all cases, so this fails if any case opened the path, and the failure does
    // not say which case did.
    EXPECT_FALSE(watched.opened());
}

TEST(MarkdownTextTest, AnImageShowsAsAFrameInItsPlace)
{
    MarkdownText view;
    shown(view,
          QStringLiteral("# Notice\n\nA picture: ![logo](/usr/share/pixmaps/debian-logo.png) and text after it.\n\n"
                         "[More](https://example.test/more)"));
    // This test has no expectation of its own; it only hands the view to saveScreens under that
    // name and size.
    testing::saveScreens(view, QStringLiteral("markdown-text-image"), {480, 200});
}

}  // namespace
}  // namespace qv
