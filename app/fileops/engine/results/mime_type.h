// MIME types by file extension, for the result line's mime field.
#pragma once

#include <string_view>

namespace qz {

// The MIME type of the path's extension (any case), "" when the table knows none.
std::string_view mimeTypeForPath(std::string_view path);

// The MIME type of an extension written without its point (any case), "" when unknown.
std::string_view mimeTypeForExtension(std::string_view extension);

}  // namespace qz
