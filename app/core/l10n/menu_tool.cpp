#include "core/l10n/menu_tool.h"

#include <array>

namespace qv {

namespace {

struct MenuToolEntry {
    MenuTool tool;
    const char* label;
    char32_t icon;
};

// Several values share an icon where they mean the same thing to the user.
constexpr MenuToolEntry kEntries[] = {
    {MenuTool::chat, "chat", 0xe0b7},                    // chat
    {MenuTool::load, "load", 0xe2c6},                    // file_upload
    {MenuTool::view, "view", 0xe8f4},                    // visibility
    {MenuTool::copy, "copy", 0xe14d},                    // content_copy
    {MenuTool::edit, "edit", 0xe3c9},                    // edit
    {MenuTool::delete_, "delete", 0xe872},               // delete
    {MenuTool::remove, "remove", 0xe15c},                // remove_circle
    {MenuTool::saveto, "saveto", 0xe161},                // save
    {MenuTool::saveas, "saveas", 0xe161},                // save
    {MenuTool::urllauncher, "openinbrowser", 0xe89d},    // open_in_browser
    {MenuTool::shareplus, "share", 0xe80d},              // share
    {MenuTool::home, "home", 0xe88a},                    // home
    {MenuTool::register_, "register", 0xe7fe},           // person_add
    {MenuTool::account, "account", 0xe853},              // account_circle
    {MenuTool::config, "config", 0xe8b8},                // settings
    {MenuTool::eula, "eula", 0xe90e},                    // gavel
    {MenuTool::help, "help", 0xe887},                    // help
    {MenuTool::instructions, "instructions", 0xea19},    // menu_book
    {MenuTool::prompt, "prompt", 0xe0f0},                // lightbulb
    {MenuTool::history, "history", 0xe889},              // history
    {MenuTool::convos, "convos", 0xe0bf},                // forum
    {MenuTool::upload, "upload", 0xe2c6},                // file_upload
    {MenuTool::download, "download", 0xe2c4},            // file_download
    {MenuTool::textval, "textval", 0xe262},              // text_fields
    {MenuTool::httpval, "httpval", 0xe902},              // http
    {MenuTool::crontab, "crontab", 0xe8b5},              // schedule
    {MenuTool::cronlog, "cronlog", 0xe616},              // event_note
    {MenuTool::tasktab, "tasktab", 0xe0ee},              // list_alt
    {MenuTool::tasklog, "tasklog", 0xe26c},              // notes
    {MenuTool::lastlog, "lastLog", 0xe26c},              // notes
    {MenuTool::alllogs, "allLogs", 0xe26c},              // notes
    {MenuTool::quit, "quit", 0xe879},                    // exit_to_app
    {MenuTool::signup, "signup", 0xe7fe},                // person_add
    {MenuTool::signin, "signin", 0xea77},                // login
    {MenuTool::signout, "signout", 0xe9ba},              // logout
    {MenuTool::forgot, "forgot", 0xe887},                // help
    {MenuTool::passwd, "passwd", 0xe897},                // lock
    {MenuTool::verifybyemail, "verifybyemail", 0xe0be},  // email
    {MenuTool::closeaccount, "closeaccount", 0xe872},    // delete
    {MenuTool::profile, "profile", 0xe7fd},              // person
    {MenuTool::support, "support", 0xe887},              // help
    {MenuTool::sysinfo, "sysinfo", 0xe88e},              // info
    {MenuTool::monitor, "monitor", 0xe30c},              // desktop_windows
    {MenuTool::language, "locale", 0xe894},              // language
    {MenuTool::fontfamily, "fontfamily", 0xe167},        // font_download
    {MenuTool::nightlight, "nightlight", 0xe51c},        // brightness_3
    {MenuTool::proxies, "proxies", 0xe62f},              // vpn_lock
    {MenuTool::sendmail, "sendmail", 0xe163},            // send
    {MenuTool::usagemode, "usagemode", 0xe429},          // tune
    {MenuTool::logexpiration, "logexpiration", 0xe889},  // history
    {MenuTool::plugin, "plugin", 0xe87b},                // extension
    {MenuTool::tokens, "countTokens", 0xe262},           // text_fields
    {MenuTool::status, "queryStats", 0xe24b},            // insert_chart
    {MenuTool::buffer, "inputBuffer", 0xe890},           // input
    {MenuTool::setting, "settings", 0xe8b8},             // settings
    {MenuTool::import_, "import", 0xe2c6},               // file_upload
    {MenuTool::export_, "export", 0xe2c4},               // file_download
};

constexpr bool entriesInDeclaredOrder()
{
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (static_cast<std::size_t>(kEntries[i].tool) != i)
            return false;
    }
    return std::size(kEntries) == qz::EnumTraits<MenuTool>::names.size();
}
static_assert(entriesInDeclaredOrder(), "one entry per MenuTool value, in declared order");

const MenuToolEntry& entryOf(MenuTool tool)
{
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
