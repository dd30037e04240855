/*
 * Builds the quick-actions help text in Chinese or English from fixed line tables, each line
 * followed by a line break.
 */
#include "work/quick_actions_page/shortcut_help.h"

#include <string_view>

namespace qv {

namespace {

// The empty entries become blank lines between paragraphs once joined.
constexpr std::string_view kEnglish[] = {
    "Quick Actions",
    "Select or drag a path (file/directory) into the 'Source' field; then, select and execute an 'Action'.",
    "",
    "Actions are:",
    "Read-only: list, search, duplication, archive, unarchive, mirror.",
    "Read/Write: replace, rmdir, clean, erase. ",
    "",
    "Caution: Write actions directly modify data.",
    "Enable 'RunNow' for direct execution of the action; otherwise, the CLI command is output.",
    "",
    "Configure 'Source' wildcard results via Settings -> Filter. ",
    "Target locations for some actions (e.g., mirror, archive, unarchive) are set in Settings -> Target, the target "
    "base directory in `Settings` -> `Variable`. ",
    "Save/load configurations (Settings -> Save) for reuse.",
    "",
    "For batch or scheduled execution: Define commands (Settings -> Batch), set schedule (Settings -> CronJob). Save "
    "as YAML, then load and run via the 'Scheduler'.",
    "",
    "See help for more details. ",
};

constexpr std::string_view kChinese[] = {
    "快捷操作",
    "选取或拖拽路径（文件/目录）到'Source'框中，选取'Action'执行。",
    "",
    "Action分为两类：",
    "只读操作： list, search, duplication, archive, unarchive, mirror。",
    "读写操作： replace, rmdir, clean, erase。",
    "",
    "注意： 写操作将直接变更数据，请谨慎操作。",
    "勾选“RunNow”将直接执行操作；否则，仅输出CLI命令。",
    "",
    "所有Action均基于“Source”路径的通配结果。可使用Settings -> Filter对其进行调整。 ",
    "部分操作（如mirror, archive, unarchive）需要目标位置，可在Settings -> Target中设置，目标基准目录可在`Settings` -> "
    "`Variable`中设置。 ",
    "如需复用，通过Settings -> Save保存为YAML文件，加载即可使用。",
    "",
    "如需批量或定时执行，可在Settings -> Batch定义命令，在Settings -> CronJob设置时间，保存为YAML文件后，在“Scheduler”中加载运行。",
    "",
    "更多详情，请查阅帮助文档。",
};

// The array size is a template parameter, so either table is passed whole; the result ends with a
// line break even after the last line.
template <std::size_t N>
std::string joined(const std::string_view (&lines)[N])
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

std::string shortcutHelpText(AppLocalizations::Kind language)
{
    // Only the zh kind picks the Chinese text; every other kind gets English.
    return language == AppLocalizations::Kind::zh ? joined(kChinese) : joined(kEnglish);
}

}  // namespace qv
