// CRC-64/XZ over byte pieces, choosing the fastest kernel this CPU runs.
#include "engine/hash/crc64.h"

#include "engine/hash/crc64_kernels.h"

namespace qz {

void Crc64::update(const void* data, std::size_t size) {
    // The CPU check runs once, on the first call in the process, and every later update reuses its
    // answer.
    static const bool folding = crc64_detail::hasFoldingKernel();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Both kernels advance the same raw register, so the choice changes only speed and never the
    // checksum, even across pieces of mixed sizes.
    m_register = folding ? crc64_detail::updateFolded(m_register, bytes, size)
                         : crc64_detail::updateSliced(m_register, bytes, size);
}

std::uint64_t crc64(std::string_view bytes) {
    Crc64 crc;
    crc.update(bytes);
    return crc.value();
}

// The cast reads the same 64 bits as two's complement, so 0xFFFFFFFFFFFFFFFF prints as "-1".
std::string crc64Text(std::uint64_t crc) { return std::to_string(static_cast<std::int64_t>(crc)); }

}  // namespace qz
