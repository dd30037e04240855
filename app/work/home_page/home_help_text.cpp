/*
 * Builds the home page's help text, choosing English or Chinese line lists by the localization's
 * kind. The example command lines are shared by both lists. The lines are joined into one string
 * that ends with a line break.
 */
#include "work/home_page/home_help_text.h"

#include "core/l10n/app_localizations.h"

#include <QStringList>

namespace qv {

namespace {

// The example lines, the same in both languages.
const char* const kListExample =
    R"(qz list --source=~/Downloads --pattern="**.zip" --excludes="/**backups**" --size_ge=1M -v)";
const char* const kSearchExample =
    R"(qz search --source=~/Downloads --pattern="**.yaml" --excludes="/**/.**" --regexp=version -v)";
// Two adjacent raw literals join into one string. The space that ends the first keeps "--replace"
// apart from the preceding option, and the string also ends with a space.
const char* const kReplaceExample =
    R"(qz search --source=~/Downloads/xxx --pattern="**.yaml" --excludes="/**/.**" --regexp="version: 1.0.0" )"
    R"(--replace="version: 1.0.1" -v )";

// Each empty QString becomes a blank line once the lines are joined.
QStringList englishLines()
{
    return {
        QStringLiteral("File Search & Text Processing"),
        QStringLiteral("Enter a path in the 'Source' field. Press Enter to recursively list files."),
        QString(),
        QStringLiteral(" - File Listing & Filtering"),
        QStringLiteral("Options (Settings -> Filter):"),
        QStringLiteral("Path-Based: glob pattern (wildcard matching), after excludes (exclusion paths)."),
        QStringLiteral("Attrs-Based: size, time."),
        QStringLiteral("Example:"),
        QString::fromUtf8(kListExample),
        QString(),
        QStringLiteral(" - Text Search & Replace"),
        QStringLiteral("Options (Settings -> Search):"),
        QStringLiteral("regexp: Regular expression content matching."),
        QStringLiteral("replace: Replacement text."),
        QStringLiteral("Example:"),
        QString::fromUtf8(kSearchExample),
        QString::fromUtf8(kReplaceExample),
    };
}

QStringList chineseLines()
{
    return {
        QStringLiteral("文件查找与文本处理"),
        QStringLiteral(" 在'Source'输入框指定路径，按下Enter键即可递归列出文件。"),
        QString(),
        QStringLiteral(" - 文件列表与过滤"),
        QStringLiteral("过滤条件（Settings -> Filter）："),
        QStringLiteral("基于路径： glob pattern (通配符匹配), after excludes (排除路径)。"),
        QStringLiteral("基于属性： size (文件大小), time (修改时间)。"),
        QStringLiteral("示例："),
        QString::fromUtf8(kListExample),
        QString(),
        QStringLiteral(" - 文本内容搜索与替换"),
        QStringLiteral("搜索/替换选项（Settings -> Search）："),
        QStringLiteral("regexp：正则表达式内容匹配。"),
        QStringLiteral("replace：匹配后的替换文本。"),
        QStringLiteral("示例："),
        QString::fromUtf8(kSearchExample),
        QString::fromUtf8(kReplaceExample),
    };
}

}  // namespace

QString homeHelpText(const AppLocalizations& texts)
{
    // Only the zh kind picks Chinese; every other kind gets English.
    const QStringList lines = texts.kind() == AppLocalizations::Kind::zh ? chineseLines() : englishLines();
    // The join puts a break between lines, and the appended one ends the last line, so every line,
    // blank ones included, ends with '\n'.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace qv
