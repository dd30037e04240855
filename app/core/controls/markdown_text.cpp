#include "core/controls/markdown_text.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>
#include <vector>

namespace qv {
namespace {

// What an image of the text shows instead of the picture it names.
QImage imageFrame()
{
    QImage frame(MarkdownText::kImageFrame, MarkdownText::kImageFrame, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setPen(QColor(0x9E, 0x9E, 0x9E));
    painter.drawRect(frame.rect().adjusted(1, 1, -2, -2));
    painter.drawLine(3, MarkdownText::kImageFrame - 4, MarkdownText::kImageFrame - 4, 3);
    return frame;
}

// Every image of `document` loses the address it names, and any size the text gave it: the layout
// then never looks for the file, not even for a high-resolution variant beside it.
void forgetImageAddresses(QTextDocument& document)
{
    QTextImageFormat frame;
    frame.setName(QString());
    frame.setWidth(MarkdownText::kImageFrame);
    frame.setHeight(MarkdownText::kImageFrame);
    // Found first and changed afterwards: a change merges neighbouring fragments.
    std::vector<std::pair<int, int>> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.emplace_back(fragment.position(), fragment.length());
        }
    }
    for (const auto& [position, length] : images) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(frame);
    }
}

}  // namespace

MarkdownText::MarkdownText(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Q_EMIT linkActivated(url.toString(QUrl::FullyEncoded)); });
}

void MarkdownText::setMarkdownText(const QString& markdown)
{
    setMarkdown(markdown);
    forgetImageAddresses(*document());
}

// Asked for every resource the text names, also while the text is read in. An answer that is not
// null ends the search: a null one would let the document open the name as a file itself, and an
// image without a picture would be loaded from the name directly.
QVariant MarkdownText::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return QByteArray();
    // The images have lost their names by the time they are drawn; a name still asked for is a
    // background, or an image while the text is read in: nothing to see there.
    static const QImage frame = imageFrame();
    static const QImage nothing = [] {
        QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        return clear;
    }();
    return name.isEmpty() ? frame : nothing;
}

}  // namespace qv
