// Bounds and targets of a desktop run, derived from the configuration record.
#include "engine/desktop/desktop_targets.h"

#include "engine/mirror/source_path_tail.h"
#include "engine/platform/home_path.h"
#include "engine/vars/date_parse.h"
#include "engine/vars/size_unit.h"

namespace qz {

namespace {

template <typename T, typename Parse>
std::vector<T> bounds(std::string_view ge, std::string_view le, T lowest, Parse parse) {
    std::vector<T> result;
    // The upper bound is placed first, then the lower one goes in front: ge 10 and le 100 give
    // [10, 0, 100]; ge alone gives [10].
    if (const auto upper = parse(le)) result = {lowest, *upper};
    if (const auto lower = parse(ge)) result.insert(result.begin(), *lower);
    return result;
}

}  // namespace

std::vector<std::uint64_t> configSizeBounds(const ConfigRecord& config) {
    return bounds<std::uint64_t>(config.sizeGe, config.sizeLe, 0,
                                 [](std::string_view text) { return parseSizeWithUnit(text); });
}

std::vector<DateTime> configTimeBounds(const ConfigRecord& config) {
    // The lowest time is fromLocal of a default-made LocalDateTime.
    return bounds<DateTime>(config.timeGe, config.timeLe, fromLocal(LocalDateTime{}),
                            [](std::string_view text) { return parseIsoDateTime(text); });
}

std::string sectionTargetDirectory(std::string_view source, std::string_view target, int tail,
                                   const VariableMap& variables, std::string_view home) {
    // The source tail is joined before expansion, so variables are expanded and "~" is read once,
    // on the whole joined path.
    const std::string joined = targetWithSourceTail(target, source, tail, RootTail::replacesTarget);
    return expandHomePrefix(expandVariables(joined, variables), home);
}

ArchiveTarget sectionArchiveFile(std::string_view source, const ArchiveSection& section, const VariableMap& variables,
                                 std::string_view home) {
    // An empty or unknown type name falls back to tgz.
    const ArchiveType type = enumFromName<ArchiveType>(section.type).value_or(ArchiveType::tgz);
    const std::string joined = targetWithSourceTail(section.target, source, section.tail, RootTail::replacesTarget);
    ArchiveTarget target = archiveTargetFor(joined, type);
    // Only the file name is expanded, after archiveTargetFor has named it; the type stays as
    // chosen.
    target.file = expandHomePrefix(expandVariables(target.file, variables), home);
    return target;
}

}  // namespace qz
