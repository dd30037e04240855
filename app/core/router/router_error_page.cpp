/*
 * Fallback page for an unmatched location, with a fixed English title and a line naming the
 * location; the text is set once and not retranslated.
 */
#include "core/router/router_error_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

RouterErrorPage::RouterErrorPage(const QString& location, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("routerErrorPage"));
    auto* title = new QLabel(QStringLiteral("Page Not Found"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    auto* text = new QLabel(QStringLiteral("No page for ") + location, this);
    text->setObjectName(QStringLiteral("routerErrorText"));
    text->setWordWrap(true);
    // Selectable, so the user can copy the location that failed.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch();
}

}  // namespace qv
