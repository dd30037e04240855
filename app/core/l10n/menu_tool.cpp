/*
 * Builds one table from the QV_MENU_TOOLS rows, holding each value's label and icon in row order.
 */
#include "core/l10n/menu_tool.h"

#include <array>

namespace qv {

namespace {

struct MenuToolEntry {
    const char* label;
    char32_t icon;
};

#define QV_MENU_TOOL_ENTRY(value, name, label, icon) {label, icon},
constexpr MenuToolEntry kEntries[] = {QV_MENU_TOOLS(QV_MENU_TOOL_ENTRY)};
#undef QV_MENU_TOOL_ENTRY

const MenuToolEntry& entryOf(MenuTool tool)
{
    // The enum's values count up from 0 in row order, so a value's number is its row: urllauncher
    // reads row 9.
    return kEntries[static_cast<std::size_t>(tool)];
}

}  // namespace

QString menuToolLabel(MenuTool tool)
{
    return QString::fromLatin1(entryOf(tool).label);
}

char32_t menuToolIconCodePoint(MenuTool tool)
{
    return entryOf(tool).icon;
}

}  // namespace qv
