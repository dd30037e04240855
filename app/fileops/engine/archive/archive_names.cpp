// Archive file names and suffix tests.
#include "engine/archive/archive_names.h"

#include <algorithm>
#include <optional>

#include "engine/platform/path.h"
#include "engine/text/text_scan.h"

namespace qz {

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Only an exact match counts, and the first matching table entry wins; a suffix missing from the
// table gives nullopt.
std::optional<ArchiveType> typeForSuffix(std::string_view suffix) {
    for (const ArchiveSuffixType& entry : archiveSuffixTypes) {
        if (entry.suffix == suffix) return entry.type;
    }
    return std::nullopt;
}

// Built at compile time from archiveSuffixTypes, so the list has the table's size and order
// without being kept by hand.
constexpr auto kAllSuffixes = [] {
    std::array<std::string_view, archiveSuffixTypes.size()> suffixes{};
    for (std::size_t i = 0; i < suffixes.size(); ++i) suffixes[i] = archiveSuffixTypes[i].suffix;
    return suffixes;
}();

}  // namespace

// Only the last component is tested, lower-cased, so "A.TAR" matches while "x.tar/readme" does
// not.
bool hasArchiveSuffix(std::string_view path, std::span<const std::string_view> suffixes) {
    const std::string last = toLowerAscii(path::baseName(path));
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](std::string_view suffix) { return endsWith(last, suffix); });
}

std::span<const std::string_view> allArchiveSuffixes() { return kAllSuffixes; }

ArchiveTarget archiveTargetFor(std::string_view target, ArchiveType defaultType) {
    std::string file(target);
    ArchiveType type = defaultType;
    const std::string ext = toLowerAscii(path::extension(file));
    if (!ext.empty()) {
        // The dot is dropped, since stem.resize below shows the extension includes it.
        const std::string e = ext.substr(1);
        std::string name;
        if (hasArchiveSuffix(file)) {
            const std::optional<ArchiveType> known = typeForSuffix(e);
            // For a recognised suffix the type's enum name is used; otherwise the raw suffix is
            // used, and enumFromName may not resolve it.
            name = known ? std::string(enumName(*known)) : e;
        } else {
            name = std::string(enumName(defaultType));
            std::string stem = path::baseName(file);
            // The stem loses the extension and its dot, and the default type's name is put in its
            // place in the same directory.
            stem.resize(stem.size() - ext.size());
            file = path::normalize(path::join(path::dirName(file), stem + "." + name));
        }
        // A name that enumFromName cannot resolve leaves defaultType in place.
        if (const std::optional<ArchiveType> named = enumFromName<ArchiveType>(name)) type = *named;
    }
    const std::string typeName(enumName(type));
    const std::string last = toLowerAscii(path::baseName(file));
    // Only when the type's name has to be appended is the last component lower-cased; a file that
    // already ends with it keeps its case.
    if (endsWith(last, typeName)) return {file, type};
    return {path::normalize(path::join(path::dirName(file), last + "." + typeName)), type};
}

}  // namespace qz
