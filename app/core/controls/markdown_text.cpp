#include "core/controls/markdown_text.h"

namespace qv {

MarkdownText::MarkdownText(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        Q_EMIT linkActivated(url.toString(QUrl::FullyEncoded));
    });
}

void MarkdownText::setMarkdownText(const QString& markdown)
{
    setMarkdown(markdown);
}

QVariant MarkdownText::loadResource(int, const QUrl&)
{
    return {};
}

}  // namespace qv
