// The two CRC-64/XZ kernels behind Crc64: slicing-by-8 tables for any CPU, and carry-less
// multiplication folding for x86-64 CPUs with PCLMULQDQ. Both advance a raw (inverted) register.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::crc64_detail {

// The register after `size` more bytes, eight bytes per step through eight tables.
std::uint64_t updateSliced(std::uint64_t reg, const unsigned char* data, std::size_t size);

// True when this CPU runs updateFolded.
bool hasFoldingKernel();

// The register after `size` more bytes, folding 128 bytes per step; only when hasFoldingKernel().
std::uint64_t updateFolded(std::uint64_t reg, const unsigned char* data, std::size_t size);

}  // namespace qz::crc64_detail
