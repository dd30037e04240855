// Fast search for a fixed text inside a block, with or without regard to ASCII case: the three
// bytes of the text least likely to occur in ordinary text are compared 32 or 64 places at a
// time, and only the places where all three agree are compared in full.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// The instruction sets a literal can be searched with.
enum class LiteralKernel { portable, avx2, avx512 };

// Whether this processor can run `kernel`.
bool literalKernelAvailable(LiteralKernel kernel);

// One fixed text, ready to be searched for in many blocks.
class LiteralFinder {
public:
    // `needle` must not be empty; with `caseless` it is lower case and the ASCII letters of a
    // haystack match it in either case. Uses the fastest kernel this processor has.
    LiteralFinder(std::string needle, bool caseless);
    // As above, with the given kernel (which must be available).
    LiteralFinder(std::string needle, bool caseless, LiteralKernel kernel);

    // The first position at or after `from` where the needle occurs in `haystack`, or
    // std::string_view::npos.
    std::size_t find(std::string_view haystack, std::size_t from) const;

private:
    std::size_t findPortable(std::string_view haystack, std::size_t from) const;

    std::string m_needle;
    bool m_caseless;
    LiteralKernel m_kernel;
    std::size_t m_rare;    // the offset of the needle's rarest byte
    std::size_t m_second;  // the offset of its rarest other byte (m_rare for a needle of one byte)
    std::size_t m_third;   // the rarest offset of the rest (m_rare for a needle of two bytes or fewer)
};

}  // namespace qz
