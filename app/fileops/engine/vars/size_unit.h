// Sizes written with a unit: "300", "10K", "1.5 MB", "10KiB" (1K = 1024 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// A size text taken apart: the number as written ("1.5") and the unit letter, upper case, one of
// B, K, M, G, T, P ("B" when none is written).
struct SizeWithUnit {
    std::string number;
    char unit = 'B';
};

// Splits a size text: the first "i" is dropped (so "10KiB" reads as "10KB"), blanks around are
// ignored, and the rest must be a decimal number, optional blanks, an optional unit letter and an
// optional "B", in any case. None for anything else.
std::optional<SizeWithUnit> splitSizeWithUnit(std::string_view text);

// The size in bytes, truncated toward zero ("1.5 mb" is 1,572,864, "0.5" is 0); none for a text
// splitSizeWithUnit cannot read or a size of 2^63 bytes or more.
std::optional<std::uint64_t> parseSizeWithUnit(std::string_view text);

}  // namespace qz
