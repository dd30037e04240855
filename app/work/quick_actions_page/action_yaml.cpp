/*
 * Builds the YAML text of a record for preview: sources and mirror and archive targets are
 * abbreviated under the home, an empty os takes the page's os, and when there are command lines
 * they replace the commands, each trimmed.
 */
#include "work/quick_actions_page/action_yaml.h"

#include "engine/platform/home_path.h"

namespace qv {

std::string actionYaml(const qz::ConfigRecord& record, const QStringList& sources, const QStringList& commandLines,
                       const std::string& pageOs, std::string_view home)
{
    std::vector<std::string> shortSources;
    for (const QString& source : sources)
        shortSources.push_back(qz::abbreviateHomePath(source.toStdString(), home));
    qz::MirrorSection mirror = record.mirror;
    mirror.target = qz::abbreviateHomePath(mirror.target, home);
    qz::ArchiveSection archive = record.archive;
    archive.target = qz::abbreviateHomePath(archive.target, home);
    // The copy is changed while the caller's record stays as it was.
    qz::ConfigRecord copy = record.copyWith(
        {.mirror = mirror, .archive = archive, .sources = shortSources, .os = record.os.empty() ? pageOs : record.os});
    // With no command lines the record's own commands stay in the YAML.
    if (!commandLines.isEmpty()) {
        std::vector<std::string> commands;
        for (const QString& line : commandLines)
            commands.push_back(line.trimmed().toStdString());
        copy = copy.copyWith({.commands = commands});
    }
    return copy.toYaml();
}

}  // namespace qv
