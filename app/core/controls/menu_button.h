// The menu button of the app bars: a button whose popup menu lists menu items by their
// enumeration names, each with its icon and label. The menu is built each time it opens.
#pragma once

#include "core/l10n/enum_names.h"
#include "core/l10n/menu_tool.h"

#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qv {

// An item name that is no MenuTool name; the menu is not shown.
class MenuItemsError : public std::runtime_error {
public:
    MenuItemsError() : std::runtime_error("menuItems, check:failure.") {}
};

class MenuButton final : public QToolButton {
    Q_OBJECT
public:
    using Selected = std::function<void(MenuTool item, const QVariant& extra)>;
    using LabelOf = std::function<QString(const QString& name)>;

    static constexpr int kEntryHeight = 48;
    static constexpr int kIconGap = 8;

    explicit MenuButton(QWidget* parent = nullptr);
    ~MenuButton() override;

    // The items, in the order shown, by the names of their enumeration's values.
    template <class E>
    void setItems(const std::vector<E>& items)
    {
        QStringList names;
        for (E item : items)
            names << enumNameText(item);
        setItemNames(names);
    }
    void setItemNames(QStringList names) { m_names = std::move(names); }
    void setOnSelected(Selected onSelected) { m_onSelected = std::move(onSelected); }
    // Handed back to onSelected unchanged (which row a menu belongs to, for instance).
    void setExtra(QVariant extra) { m_extra = std::move(extra); }
    // The label of an item by its name; without one, each item shows its own label.
    void setLabelOf(LabelOf labelOf) { m_labelOf = std::move(labelOf); }

    // The menu as it opens now. Throws MenuItemsError when an item name is no MenuTool name.
    std::unique_ptr<QMenu> buildMenu();
    // Opens the menu at the button; an item that is no MenuTool name is reported and nothing shows.
    void openMenu();
    // The menu open now, if any.
    QMenu* openedMenu() const { return m_menu.get(); }

private:
    QStringList m_names;
    Selected m_onSelected;
    QVariant m_extra;
    LabelOf m_labelOf;
    std::unique_ptr<QMenu> m_menu;
};

}  // namespace qv
