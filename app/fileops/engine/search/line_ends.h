// Line ends in a block of text as line mode splits it: "\n", "\r\n" (one end) and a lone "\r".
#pragma once

#include <cstddef>
#include <cstdint>

namespace qz {

// The instruction sets line ends can be counted with.
enum class LineCountKernel { portable, sse2, avx2, avx512 };

// Whether this processor can run `kernel`.
bool lineCountKernelAvailable(LineCountKernel kernel);

// The line ends in [begin, end), with the fastest kernel this processor has; a "\r" at `end`
// counts as a lone one. Without `hasCarriageReturns` only "\n" is looked for.
std::uint64_t countLineEnds(const char* begin, const char* end, bool hasCarriageReturns);

// As countLineEnds, with the given kernel (which must be available).
std::uint64_t countLineEnds(const char* begin, const char* end, bool hasCarriageReturns, LineCountKernel kernel);

// The position after the last line end in [from, to), or `from` when there is none.
std::size_t lineStartBefore(const char* data, std::size_t from, std::size_t to, bool hasCarriageReturns);

// The position of the first line end at or after `from`, or `size`.
std::size_t lineEndFrom(const char* data, std::size_t from, std::size_t size, bool hasCarriageReturns);

// The start of the line after the one whose end is at `end`.
std::size_t nextLineStart(const char* data, std::size_t end, std::size_t size);

}  // namespace qz
