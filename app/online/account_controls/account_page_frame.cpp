/*
 * Builds the frame shared by account pages: a bar holding a hidden back button and the title,
 * above a frameless scroll area whose content is a vertical column. fillWithFrame makes a frame
 * and makes it fill a page. addHomeButton and addMenu append to the bar after the title, and
 * setBody adds centred rows to the column. Each time the frame is shown, it asks the router
 * whether a back button belongs on the bar.
 */
#include "online/account_controls/account_page_frame.h"

#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/page_title.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/router/route_paths.h"
#include "online/account_session/account_session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace qv {

// m_context is held by reference, so the AppContext must outlive the frame.
AccountPageFrame::AccountPageFrame(const AppContext& context, const QString& title, QWidget* parent)
    : QWidget(parent), m_context(context), m_back(glyphToolButton(QStringLiteral("backButton"), materialIcon::arrowBack,
                                                                  QStringLiteral("Back"), QStyle::SP_ArrowBack)),
      m_title(pageTitle(title)), m_bar(new QWidget)
{
    // Stays hidden until showEvent checks the router.
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this,
            [this] { navigateLater(m_context, [](AppRouter& router) { router.pop(); }); });

    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setSpacing(8);
    bar->addWidget(m_back);
    // Stretch 1 on the title pushes every button added later to the right edge of the bar.
    bar->addWidget(m_title, 1);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("accountBody"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(24, 16, 24, 24);
    auto* scroll = new QScrollArea;
    // A resizable widget follows the viewport's width, which lets setBody's stretches centre the
    // body.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(scroll, 1);
}

// Qt installs only one layout per widget, so `page` must not already have one.
AccountPageFrame* fillWithFrame(QWidget& page, const AppContext& context, const QString& title)
{
    auto* frame = new AccountPageFrame(context, title, &page);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

void AccountPageFrame::addHomeButton()
{
    QToolButton* button = glyphToolButton(QStringLiteral("homeButton"), materialIcon::home, QStringLiteral("Home page"),
                                          QStyle::SP_DirHomeIcon);
    connect(button, &QToolButton::clicked, this, [this] { goLater(m_context, routes::kHome); });
    // Buttons are placed in the order of the calls, after the title.
    m_bar->layout()->addWidget(button);
}

MenuButton& AccountPageFrame::addMenu(const std::vector<MenuTool>& items, MenuButton::Selected selected)
{
    // Each call makes a new menu button, and m_menu points at the latest one.
    m_menu = new MenuButton;
    m_menu->setObjectName(QStringLiteral("pageMenu"));
    m_menu->setItems(items);
    m_menu->setOnSelected(std::move(selected));
    // Each item name is turned into its label through the localizations found from this frame.
    m_menu->setLabelOf([this](const QString& name) { return appLocalizationsOf(*this).navMenuLabel(name); });
    m_bar->layout()->addWidget(m_menu);
    return *m_menu;
}

void AccountPageFrame::setBody(QWidget* body, int width)
{
    // Up to `width`, centred; narrower when the window is.
    body->setMaximumWidth(width);
    // Only the horizontal policy changes; the body keeps its own vertical policy.
    body->setSizePolicy(QSizePolicy::Expanding, body->sizePolicy().verticalPolicy());
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The stretches take the remaining width equally. In a 1000-pixel viewport, the 24-pixel
    // margins leave 952, so a 480-wide body gets 236 on each side.
    row->addWidget(body, 100);
    row->addStretch();
    // Each call adds another row with stretch 1, so several bodies share the column's height.
    m_column->addLayout(row, 1);
}

void AccountPageFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This runs on every show, so a page that is returned to updates its back button for the
    // current history.
    m_back->setVisible(routerOf(m_context).canPop());
}

}  // namespace qv
