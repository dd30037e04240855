// Option values written into qz command lines so that the line reads back into the same words.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The value between double quotes. A double quote inside the value closes the quotes, is written
// as '"' and opens them again, so the word the line splits into is exactly the value and a value
// holding a quote can never start an option of its own.
std::string quotedValue(std::string_view value);

// The value as it stands when it holds no blank and no quote character; otherwise quotedValue,
// so that a value such as "2024-01-31 23:59:59" stays one word.
std::string bareValue(std::string_view value);

}  // namespace qv
