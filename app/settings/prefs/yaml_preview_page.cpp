/*
 * Builds the YAML preview page: a back button and title above a plain-text area. The text is shown
 * after passing through qz::maskPasswords, in a fixed-pitch font and without line wrap. Back pops
 * the page through the router given to the constructor, inside a guarded call.
 */
#include "settings/prefs/yaml_preview_page.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/page_title.h"
#include "core/router/app_router.h"
#include "engine/loggers/password_mask.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QFont monospaceFont()
{
    // Asks for the "monospace" family with a monospace style hint; if the font that resolves is
    // not fixed pitch, the system's fixed font is used instead.
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

}  // namespace

YamlPreviewPage::YamlPreviewPage(AppRouter& router, const QString& yaml, QWidget* parent)
    : QWidget(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("yamlPreviewPage"));
    QToolButton* back =
        glyphToolButton(QStringLiteral("yamlPreviewBack"), materialIcon::arrowBack, {}, QStyle::SP_ArrowBack, this);
    QLabel* title = pageTitle(QStringLiteral("yaml preview"), this);

    m_text->setObjectName(QStringLiteral("yamlText"));
    m_text->setFont(monospaceFont());
    // Without wrapping, long lines keep their width and the area scrolls sideways.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(QString::fromStdString(qz::maskPasswords(yaml.toStdString())));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 0);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_text, 1);

    // The router is captured by reference, so it must outlive the page. guarded runs the pop under
    // the "YamlPreviewPage" name.
    connect(back, &QToolButton::clicked, this,
            [&router] { guarded(QStringLiteral("YamlPreviewPage"), [&] { router.pop(); }); });
}

}  // namespace qv
