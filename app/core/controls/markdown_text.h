// A selectable markdown text for the texts that come from outside the program: the maker's
// documents and notices, and texts built from what a token or the server says. Links are not
// followed by the view itself: a tap on one only emits linkActivated, for the owner to decide.
//
// The view reads no resource that a text names: no local file, no share, no custom scheme and no
// web address (images, backgrounds, style sheets). An image shows as a small frame in its place.
#pragma once

#include <QTextBrowser>

namespace qv {

class MarkdownText final : public QTextBrowser {
    Q_OBJECT
public:
    // The side of the frame an image shows as.
    static constexpr int kImageFrame = 16;

    explicit MarkdownText(QWidget* parent = nullptr);

    void setMarkdownText(const QString& markdown);

Q_SIGNALS:
    // The link's address as written in the text.
    void linkActivated(const QString& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace qv
