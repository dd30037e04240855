// Names of archived files.
#include "engine/archive/entry_name.h"

#include <algorithm>

#include "engine/platform/path.h"
#include "engine/platform/profile.h"
#include "engine/text/text_scan.h"

namespace qz {

std::string archiveEntryName(std::string_view file, std::string_view base, bool directorySource, bool relative) {
    if (!relative) return std::string(file);
    if (!directorySource) return path::baseName(file);
    return path::relative(file, base);
}

std::string slashSeparated(std::string_view name) {
    std::string result(name);
    // Only where "\" separates parts: on POSIX it is an ordinary character of a file name.
    if (currentProfile().isWindows()) std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string landingKey(std::string_view destination) {
    return currentProfile().isWindows() ? toLowerAscii(destination) : std::string(destination);
}

}  // namespace qz
