// The menu items of every menu in the application, one row each in QV_MENU_TOOLS: the value, its
// name, its own label and the Material Icons code point of its icon. The names double as the keys
// of the label tables (names and text form "MenuTool.<name>" through enum_names.h); several values
// share an icon where they mean the same thing to the user. A new item is one new row at the end.
#pragma once

#include "engine/results/enums.h"

#include <QString>

// ROW(value, name, label, icon); delete_, register_, import_ and export_ are named without the underscore.
#define QV_MENU_TOOLS(ROW)                                                             \
    ROW(chat, "chat", "chat", 0xe0b7)                            /* chat */            \
    ROW(load, "load", "load", 0xe2c6)                            /* file_upload */     \
    ROW(view, "view", "view", 0xe8f4)                            /* visibility */      \
    ROW(copy, "copy", "copy", 0xe14d)                            /* content_copy */    \
    ROW(edit, "edit", "edit", 0xe3c9)                            /* edit */            \
    ROW(delete_, "delete", "delete", 0xe872)                     /* delete */          \
    ROW(remove, "remove", "remove", 0xe15c)                      /* remove_circle */   \
    ROW(saveto, "saveto", "saveto", 0xe161)                      /* save */            \
    ROW(saveas, "saveas", "saveas", 0xe161)                      /* save */            \
    ROW(urllauncher, "urllauncher", "openinbrowser", 0xe89d)     /* open_in_browser */ \
    ROW(shareplus, "shareplus", "share", 0xe80d)                 /* share */           \
    ROW(home, "home", "home", 0xe88a)                            /* home */            \
    ROW(register_, "register", "register", 0xe7fe)               /* person_add */      \
    ROW(account, "account", "account", 0xe853)                   /* account_circle */  \
    ROW(config, "config", "config", 0xe8b8)                      /* settings */        \
    ROW(eula, "eula", "eula", 0xe90e)                            /* gavel */           \
    ROW(help, "help", "help", 0xe887)                            /* help */            \
    ROW(instructions, "instructions", "instructions", 0xea19)    /* menu_book */       \
    ROW(prompt, "prompt", "prompt", 0xe0f0)                      /* lightbulb */       \
    ROW(history, "history", "history", 0xe889)                   /* history */         \
    ROW(convos, "convos", "convos", 0xe0bf)                      /* forum */           \
    ROW(upload, "upload", "upload", 0xe2c6)                      /* file_upload */     \
    ROW(download, "download", "download", 0xe2c4)                /* file_download */   \
    ROW(textval, "textval", "textval", 0xe262)                   /* text_fields */     \
    ROW(httpval, "httpval", "httpval", 0xe902)                   /* http */            \
    ROW(crontab, "crontab", "crontab", 0xe8b5)                   /* schedule */        \
    ROW(cronlog, "cronlog", "cronlog", 0xe616)                   /* event_note */      \
    ROW(tasktab, "tasktab", "tasktab", 0xe0ee)                   /* list_alt */        \
    ROW(tasklog, "tasklog", "tasklog", 0xe26c)                   /* notes */           \
    ROW(lastlog, "lastlog", "lastLog", 0xe26c)                   /* notes */           \
    ROW(alllogs, "alllogs", "allLogs", 0xe26c)                   /* notes */           \
    ROW(quit, "quit", "quit", 0xe879)                            /* exit_to_app */     \
    ROW(signup, "signup", "signup", 0xe7fe)                      /* person_add */      \
    ROW(signin, "signin", "signin", 0xea77)                      /* login */           \
    ROW(signout, "signout", "signout", 0xe9ba)                   /* logout */          \
    ROW(forgot, "forgot", "forgot", 0xe887)                      /* help */            \
    ROW(passwd, "passwd", "passwd", 0xe897)                      /* lock */            \
    ROW(verifybyemail, "verifybyemail", "verifybyemail", 0xe0be) /* email */           \
    ROW(closeaccount, "closeaccount", "closeaccount", 0xe872)    /* delete */          \
    ROW(profile, "profile", "profile", 0xe7fd)                   /* person */          \
    ROW(support, "support", "support", 0xe887)                   /* help */            \
    ROW(sysinfo, "sysinfo", "sysinfo", 0xe88e)                   /* info */            \
    ROW(monitor, "monitor", "monitor", 0xe30c)                   /* desktop_windows */ \
    ROW(language, "language", "locale", 0xe894)                  /* language */        \
    ROW(fontfamily, "fontfamily", "fontfamily", 0xe167)          /* font_download */   \
    ROW(nightlight, "nightlight", "nightlight", 0xe51c)          /* brightness_3 */    \
    ROW(proxies, "proxies", "proxies", 0xe62f)                   /* vpn_lock */        \
    ROW(sendmail, "sendmail", "sendmail", 0xe163)                /* send */            \
    ROW(usagemode, "usagemode", "usagemode", 0xe429)             /* tune */            \
    ROW(logexpiration, "logexpiration", "logexpiration", 0xe889) /* history */         \
    ROW(plugin, "plugin", "plugin", 0xe87b)                      /* extension */       \
    ROW(tokens, "tokens", "countTokens", 0xe262)                 /* text_fields */     \
    ROW(status, "status", "queryStats", 0xe24b)                  /* insert_chart */    \
    ROW(buffer, "buffer", "inputBuffer", 0xe890)                 /* input */           \
    ROW(setting, "setting", "settings", 0xe8b8)                  /* settings */        \
    ROW(import_, "import", "import", 0xe2c6)                     /* file_upload */     \
    ROW(export_, "export", "export", 0xe2c4)                     /* file_download */

namespace qv {

#define QV_MENU_TOOL_VALUE(value, name, label, icon) value,
enum class MenuTool { QV_MENU_TOOLS(QV_MENU_TOOL_VALUE) };
#undef QV_MENU_TOOL_VALUE

// The value's own label ("openinbrowser" for urllauncher).
QString menuToolLabel(MenuTool tool);
// The Material Icons code point of the value's icon.
char32_t menuToolIconCodePoint(MenuTool tool);

}  // namespace qv

#define QV_MENU_TOOL_NAME(value, name, label, icon) name,
template <>
struct qz::EnumTraits<qv::MenuTool> {
    static constexpr std::string_view typeName = "MenuTool";
    static constexpr auto names = std::to_array<std::string_view>({QV_MENU_TOOLS(QV_MENU_TOOL_NAME)});
};
#undef QV_MENU_TOOL_NAME
