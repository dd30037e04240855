/*
 * Maps a section name to the step that copies that part of an edited copy into the record;
 * applyConfigSection looks up the name and runs the step. Seven names take one member whole.
 * "filter", "collect" and "metadata" instead go through updateFields with just the members they
 * cover.
 */
#include "settings/prefs/apply_config_section.h"

#include <functional>
#include <map>

namespace qv {

namespace {

using Apply = std::function<void(qz::ConfigRecord& record, const qz::ConfigRecord& changed)>;

const std::map<QString, Apply>& sections()
{
    // Built once, on the first call, and shared by every later call.
    static const std::map<QString, Apply> kSections{
        {QStringLiteral("job"), [](auto& record, const auto& changed) { record.job = changed.job; }},
        {QStringLiteral("archive"), [](auto& record, const auto& changed) { record.archive = changed.archive; }},
        {QStringLiteral("unarchive"), [](auto& record, const auto& changed) { record.unarchive = changed.unarchive; }},
        {QStringLiteral("mirror"), [](auto& record, const auto& changed) { record.mirror = changed.mirror; }},
        {QStringLiteral("define"), [](auto& record, const auto& changed) { record.define = changed.define; }},
        {QStringLiteral("fields"), [](auto& record, const auto& changed) { record.fields = changed.fields; }},
        {QStringLiteral("search"), [](auto& record, const auto& changed) { record.search = changed.search; }},
        {QStringLiteral("filter"),
         [](auto& record, const auto& changed) {
             // Only these six members come over and the rest of the record stays as it was, so a
             // filter store never touches fields or search.
             record.updateFields({.excludes = changed.excludes,
                                  .pattern = changed.pattern,
                                  .sizeGe = changed.sizeGe,
                                  .sizeLe = changed.sizeLe,
                                  .timeGe = changed.timeGe,
                                  .timeLe = changed.timeLe});
         }},
        {QStringLiteral("collect"),
         [](auto& record, const auto& changed) {
             // Sources, commands and scripts come over together from the one copy.
             record.updateFields(
                 {.commands = changed.commands, .scripts = changed.scripts, .sources = changed.sources});
         }},
        {QStringLiteral("metadata"),
         [](auto& record, const auto& changed) {
             record.updateFields(
                 {.name = changed.name, .description = changed.description, .authors = changed.authors});
             // The version is no field a copy may change, so it is taken over directly.
             record.version = changed.version;
         }},
    };
    return kSections;
}

}  // namespace

bool applyConfigSection(qz::ConfigRecord& record, const QString& section, const qz::ConfigRecord& changed)
{
    const auto found = sections().find(section);
    // An unknown name leaves the record untouched; the caller learns of it only from the false.
    if (found == sections().end())
        return false;
    found->second(record, changed);
    return true;
}

}  // namespace qv
