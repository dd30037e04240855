// The path of every route, typed here once: the route table, the pages' factories and every page
// that goes somewhere name them by these constants.
#pragma once

#include <QLatin1String>

namespace qv::routes {

// The root path; matchLocation never trims it to nothing, since it keeps at least one character.
inline constexpr QLatin1String kStart("/");
// launchLocation returns this path when a launch request lacks an action or sources.
inline constexpr QLatin1String kSplash("/splash");
inline constexpr QLatin1String kEula("/eula");
inline constexpr QLatin1String kHome("/home");
inline constexpr QLatin1String kShortcut("/shortcut");
inline constexpr QLatin1String kPlan("/plan");
inline constexpr QLatin1String kMdview("/mdview");

// Each child path below begins with its group's path and a slash, the group also given as the
// child's parent in the route table.
inline constexpr QLatin1String kSetting("/setting");
inline constexpr QLatin1String kSettingSysinfo("/setting/sysinfo");
inline constexpr QLatin1String kSettingNightLight("/setting/nightlight");
inline constexpr QLatin1String kSettingLocale("/setting/locale");
inline constexpr QLatin1String kSettingFont("/setting/font");
inline constexpr QLatin1String kSettingMonitor("/setting/demomonitor");
inline constexpr QLatin1String kSettingPlugin("/setting/plugin");

// Registration children; only sign-in takes parameters in the route table.
inline constexpr QLatin1String kRegister("/register");
inline constexpr QLatin1String kRegisterSignIn("/register/signin");
inline constexpr QLatin1String kRegisterSignUp("/register/signup");
inline constexpr QLatin1String kRegisterForgot("/register/forgot");
inline constexpr QLatin1String kRegisterActivation("/register/activation");

// Account children, under the group path above.
inline constexpr QLatin1String kAccount("/account");
inline constexpr QLatin1String kAccountPasswd("/account/passwd");
inline constexpr QLatin1String kAccountProfile("/account/profile");
inline constexpr QLatin1String kAccountSupport("/account/support");

}  // namespace qv::routes
