// The YAML preview page: a YAML text in a large monospace text area that scrolls both ways. The
// text may be edited and selected, but edits are kept nowhere; going back hands no result.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

namespace qv {

class AppRouter;

class YamlPreviewPage final : public QWidget {
    Q_OBJECT
public:
    // `router` pops the page on back; it outlives the page.
    YamlPreviewPage(AppRouter& router, const QString& yaml, QWidget* parent = nullptr);

    QPlainTextEdit* textArea() const { return m_text; }

private:
    QPlainTextEdit* m_text;
};

}  // namespace qv
