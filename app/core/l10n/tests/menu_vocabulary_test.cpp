/*
 * Checks the menu vocabulary: navigation labels by exact name with the "other" fallback, the
 * order, names, labels and text forms of MenuTool, and the size and text forms of LinkFile.
 */
#include "core/l10n/enum_names.h"
#include "core/l10n/link_file.h"
#include "core/l10n/menu_tool.h"
#include "core/l10n/nav_menu_label.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(NavMenuLabelTest, NamesGiveTheirLabelsAndOthersTheOtherLabel)
{
    struct Case {
        const char* name;
        const char16_t* en;
        const char16_t* zh;
    };
    // signup and register share one Chinese label. config shows that a row's English label may
    // differ from its name.
    constexpr Case kCases[] = {
        {"config", u"setting", u"设置"},
        {"signup", u"signup", u"注册"},
        {"register", u"register", u"注册"},
        {"verifybyemail", u"verifyByEmail", u"邮件验证"},
        {"closeaccount", u"closeAccount", u"关闭帐户"},
        {"forgot", u"forgot", u"找回帐户"},
        {"view", u"view", u"查阅"},
        {"monitor", u"other", u"其他"},
        {"", u"other", u"其他"},
        {"Home", u"other", u"其他"},  // names are exact
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(navMenuLabelEn(QString::fromLatin1(c.name)), QString::fromUtf16(c.en));
        EXPECT_EQ(navMenuLabelZh(QString::fromLatin1(c.name)), QString::fromUtf16(c.zh));
    }
}

TEST(MenuToolTest, ValuesKeepTheirOrderNamesAndLabels)
{
    const auto values = qz::enumValues<MenuTool>();
    // 57 is the number of QV_MENU_TOOLS rows, so a new item means raising it. front and back pin
    // the first and last rows.
    ASSERT_EQ(values.size(), 57u);
    EXPECT_EQ(values.front(), MenuTool::chat);
    EXPECT_EQ(values.back(), MenuTool::export_);

    struct Case {
        MenuTool tool;
        const char* name;
        const char* label;
    };
    // These rows have a name that differs from the value's spelling or from its label, where the
    // three columns can be confused.
    constexpr Case kCases[] = {
        {MenuTool::urllauncher, "urllauncher", "openinbrowser"},
        {MenuTool::shareplus, "shareplus", "share"},
        {MenuTool::delete_, "delete", "delete"},
        {MenuTool::register_, "register", "register"},
        {MenuTool::lastlog, "lastlog", "lastLog"},
        {MenuTool::alllogs, "alllogs", "allLogs"},
        {MenuTool::language, "language", "locale"},
        {MenuTool::tokens, "tokens", "countTokens"},
        {MenuTool::status, "status", "queryStats"},
        {MenuTool::buffer, "buffer", "inputBuffer"},
        {MenuTool::setting, "setting", "settings"},
        {MenuTool::import_, "import", "import"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enumNameText(c.tool), QString::fromLatin1(c.name));
        EXPECT_EQ(menuToolLabel(c.tool), QString::fromLatin1(c.label));
        EXPECT_EQ(enumTextForm(c.tool), QStringLiteral("MenuTool.") + QString::fromLatin1(c.name));
        // Each name must also lead back to the same value.
        EXPECT_EQ(enumFromNameText<MenuTool>(QString::fromLatin1(c.name)), c.tool);
    }
    // Lookups go by name only, so both the C++ spelling with the underscore and a label give none.
    EXPECT_EQ(enumFromNameText<MenuTool>(QStringLiteral("delete_")), std::nullopt);
    EXPECT_EQ(enumFromNameText<MenuTool>(QStringLiteral("openinbrowser")), std::nullopt);  // a label, not a name
}

TEST(LinkFileTest, TextFormNamesTheValue)
{
    EXPECT_EQ(qz::enumValues<LinkFile>().size(), 13u);
    EXPECT_EQ(enumTextForm(LinkFile::qvoDocIndex), QStringLiteral("LinkFile.qvoDocIndex"));
    EXPECT_EQ(enumFromNameText<LinkFile>(QStringLiteral("qvoUserAgreement")), LinkFile::qvoUserAgreement);
    // The full text form is not a name, so parsing it gives none.
    EXPECT_EQ(enumFromNameText<LinkFile>(QStringLiteral("LinkFile.qvoUserAgreement")), std::nullopt);
}

}  // namespace
}  // namespace qv
