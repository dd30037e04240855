// The metadata text as its readers take it and the form of an answer that may replace it.
#pragma once

#include <QString>

#include <optional>

namespace qv {

// The text without the white space around it: a file that ends with a line break reads as the same
// JSON object.
std::optional<QString> trimmedMetadata(std::optional<QString> text);

// True when `text`, trimmed, is a JSON object.
bool isMetadataObject(const QString& text);

}  // namespace qv
