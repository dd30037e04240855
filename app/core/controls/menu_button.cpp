/*
 * Builds and opens MenuButton's popup menu. A click calls openMenu, which drops any earlier menu
 * and has buildMenu turn the stored item names into MenuTool values, one QWidgetAction per item,
 * then pops the menu up at the button's bottom-left corner. Each action draws as a MenuEntry,
 * which highlights itself while the menu's active action is its own; on a left release it closes
 * the menu and triggers the action. A trigger calls the onSelected callback with the item and the
 * stored extra value, wrapped in guarded, as the menu's building is.
 */
#include "core/controls/menu_button.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/l10n/enum_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace qv {

namespace {

// Used both for each entry's icon and for the button's own icon size.
constexpr int kIconSize = 24;

// One menu entry: the icon, a gap and the label, 48 high, highlighted while the menu's active
// action is its own.
class MenuEntry final : public QWidget {
public:
    // Parented to the menu, so the entry does not outlive the menu its references point into.
    MenuEntry(QMenu& menu, QAction& action, const QIcon& icon, const QString& label)
        : QWidget(&menu), m_menu(menu), m_action(action)
    {
        setFixedHeight(MenuButton::kEntryHeight);
        setMouseTracking(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 0, 16, 0);
        layout->setSpacing(MenuButton::kIconGap);
        layout->addWidget(new IconView(icon, kIconSize, this));
        layout->addWidget(new QLabel(label, this), 1);
    }

protected:
    // Paints nothing unless its action is the active one; then a translucent highlight, alpha 60
    // of 255, over the whole row.
    void paintEvent(QPaintEvent*) override
    {
        if (m_menu.activeAction() != &m_action)
            return;
        QPainter painter(this);
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlpha(60);
        painter.fillRect(rect(), highlight);
    }
    // Hovering makes this entry's action the active one and asks the menu to repaint, so the
    // highlight moves from the entry that had it.
    void enterEvent(QEnterEvent*) override
    {
        m_menu.setActiveAction(&m_action);
        m_menu.update();
    }
    // Other buttons do nothing; the menu is closed before the trigger, so the selection callback
    // runs with the menu already gone from view.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_menu.close();
        m_action.trigger();
    }

private:
    QMenu& m_menu;
    QAction& m_action;
};

}  // namespace

MenuButton::MenuButton(QWidget* parent) : QToolButton(parent)
{
    setIcon(glyphIcon(materialIcon::moreVert, QStyle::SP_TitleBarUnshadeButton));
    setIconSize(QSize(kIconSize, kIconSize));
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &MenuButton::openMenu);
}

MenuButton::~MenuButton() = default;

std::unique_ptr<QMenu> MenuButton::buildMenu()
{
    // Every name is checked before any menu is made: one unknown name throws MenuItemsError and no
    // partial menu is built.
    std::vector<MenuTool> items;
    for (const QString& name : m_names) {
        const auto tool = enumFromNameText<MenuTool>(name);
        if (!tool)
            throw MenuItemsError();
        items.push_back(*tool);
    }
    auto menu = std::make_unique<QMenu>(this);
    for (MenuTool item : items) {
        const QString name = enumNameText(item);
        // A set labelOf decides the label of every item, taking the item's enumeration name;
        // without one, menuToolLabel gives it.
        const QString label = m_labelOf ? m_labelOf(name) : menuToolLabel(item);
        auto* action = new QWidgetAction(menu.get());
        action->setText(label);
        action->setObjectName(name);
        action->setDefaultWidget(new MenuEntry(*menu, *action, glyphIcon(menuToolIconCodePoint(item)), label));
        // The item is captured by value, so each action reports its own item; m_extra is read when
        // triggered, so a later setExtra reaches a menu that is already open.
        connect(action, &QAction::triggered, this, [this, item] {
            guarded(QStringLiteral("MenuButton"), [&] {
                if (m_onSelected)
                    m_onSelected(item, m_extra);
            });
        });
        menu->addAction(action);
    }
    return menu;
}

void MenuButton::openMenu()
{
    guarded(QStringLiteral("MenuButton"), [this] {
        // The previous menu is destroyed first, so at most one exists; if buildMenu throws, m_menu
        // stays empty and nothing pops up.
        m_menu.reset();
        m_menu = buildMenu();
        m_menu->popup(mapToGlobal(rect().bottomLeft()));
    });
}

}  // namespace qv
