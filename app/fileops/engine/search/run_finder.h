// Search for a run of bytes that all lie in one set (a required run of a pattern) inside a
// block: the last byte of each window of the run's length is looked at first, and a byte outside
// the set moves the window past it, so text with few long runs is read a fraction of a time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/regex/required_run.h"

namespace qz {

class RunFinder {
public:
    // `run.length` must not be 0.
    explicit RunFinder(const ByteRun& run);

    // The first position at or after `from` where `length` bytes of the set begin in
    // `haystack`, or std::string_view::npos.
    std::size_t find(std::string_view haystack, std::size_t from) const;

private:
    std::array<bool, 256> m_inSet{};
    std::size_t m_length;
};

}  // namespace qz
