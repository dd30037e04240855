// A selectable markdown text for the maker's documents and notices. Links are not followed by the
// view itself: a tap on one only emits linkActivated, for the owner to decide. The texts come from
// the server, so the view never reads a local file or a network resource they name (images).
#pragma once

#include <QTextBrowser>

namespace qv {

class MarkdownText final : public QTextBrowser {
    Q_OBJECT
public:
    explicit MarkdownText(QWidget* parent = nullptr);

    void setMarkdownText(const QString& markdown);

Q_SIGNALS:
    // The link's address as written in the text.
    void linkActivated(const QString& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace qv
