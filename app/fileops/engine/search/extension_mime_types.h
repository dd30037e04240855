// The fixed table of file extensions that search treats as text: source and markup texts, and
// XML-, JSON- or YAML-based and office-document formats (the zipped ones among them fail to
// decode and are reported).
#pragma once

#include <span>
#include <string_view>

namespace qz {

struct MimePair {
    std::string_view extension;  // lower case, without the point
    std::string_view type;
};

// The 199 pairs: 72 with a "text/" type (among them Python's "py") and 127 others.
std::span<const MimePair> extensionMimeTypes();

}  // namespace qz
