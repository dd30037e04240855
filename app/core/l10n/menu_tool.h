// The menu items of every menu in the application. The value names double as the keys of the label
// tables (names and text form "MenuTool.<name>" through enum_names.h); each value also has a label
// of its own and an icon.
#pragma once

#include "engine/results/enums.h"

#include <QString>

namespace qv {

enum class MenuTool {
    chat, load, view, copy, edit, delete_, remove, saveto, saveas, urllauncher, shareplus, home, register_, account,
    config, eula, help, instructions, prompt, history, convos, upload, download, textval, httpval, crontab, cronlog,
    tasktab, tasklog, lastlog, alllogs, quit, signup, signin, signout, forgot, passwd, verifybyemail, closeaccount,
    profile, support, sysinfo, monitor, language, fontfamily, nightlight, proxies, sendmail, usagemode,
    logexpiration, plugin, tokens, status, buffer, setting, import_, export_
};  // delete_, register_, import_ and export_ are named without the underscore

// The value's own label ("openinbrowser" for urllauncher).
QString menuToolLabel(MenuTool tool);
// The Material Icons code point of the value's icon.
char32_t menuToolIconCodePoint(MenuTool tool);

}  // namespace qv

template <>
struct qz::EnumTraits<qv::MenuTool> {
    static constexpr std::string_view typeName = "MenuTool";
    static constexpr auto names = std::to_array<std::string_view>({
        "chat", "load", "view", "copy", "edit", "delete", "remove", "saveto", "saveas", "urllauncher", "shareplus",
        "home", "register", "account", "config", "eula", "help", "instructions", "prompt", "history", "convos",
        "upload", "download", "textval", "httpval", "crontab", "cronlog", "tasktab", "tasklog", "lastlog", "alllogs",
        "quit", "signup", "signin", "signout", "forgot", "passwd", "verifybyemail", "closeaccount", "profile",
        "support", "sysinfo", "monitor", "language", "fontfamily", "nightlight", "proxies", "sendmail", "usagemode",
        "logexpiration", "plugin", "tokens", "status", "buffer", "setting", "import", "export"});
};
