// MIME lookup in the compiled-in table.
#include "engine/results/mime_type.h"

#include <algorithm>
#include <string>

#include "engine/platform/path.h"
#include "engine/results/mime_table.h"
#include "engine/text/text_scan.h"

namespace qz {

// Lowers the key so any case matches, then binary-searches a table that must stay sorted by
// lower-case extension; "JpG" is looked up as "jpg".
std::string_view mimeTypeForExtension(std::string_view extension) {
    const std::string lowered = toLowerAscii(extension);
    const std::span<const MimeTableEntry> table = mimeTable();
    const auto found =
        std::lower_bound(table.begin(), table.end(), lowered,
                         [](const MimeTableEntry& entry, const std::string& key) { return entry.extension < key; });
    return found != table.end() && found->extension == lowered ? found->type : std::string_view();
}

std::string_view mimeTypeForPath(std::string_view path) {
    const std::string extension = path::extension(path);
    // The extension comes with its point (".txt"), which substr(1) drops; a path with none, such
    // as "README", skips the lookup and gives "".
    return extension.empty() ? std::string_view() : mimeTypeForExtension(std::string_view(extension).substr(1));
}

}  // namespace qz
