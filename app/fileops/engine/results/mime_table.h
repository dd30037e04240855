// The compiled-in table from file extension to MIME type (generated into mime_table.cpp).
#pragma once

#include <span>
#include <string_view>

namespace qz {

struct MimeTableEntry {
    std::string_view extension;  // lower case, without the point
    std::string_view type;
};

// Every entry, sorted by extension.
std::span<const MimeTableEntry> mimeTable();

}  // namespace qz
