// Fast search for a fixed text inside a block, with or without regard to ASCII case: two of its
// bytes are compared 32 places at a time and only the places where both agree are compared in
// full.
#pragma once

#include <cstddef>
#include <string_view>

namespace qz {

// The first position at or after `from` where `needle` (not empty) occurs in `haystack`, or
// std::string_view::npos.
std::size_t findLiteral(std::string_view haystack, std::string_view needle, std::size_t from);

// As findLiteral, with the ASCII letters of `haystack` taken in either case; `needle` is lower
// case.
std::size_t findLiteralCaseless(std::string_view haystack, std::string_view needle, std::size_t from);

}  // namespace qz
