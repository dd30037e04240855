// CRC-64/XZ: the 64-bit checksum that duplicate finding prints, and its printed form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The reflected CRC-64 with polynomial 0x42F0E1EBA9EA3693, initial value and final XOR all ones;
// fed in pieces of any size, it gives the same value as over the whole byte sequence.
class Crc64 {
public:
    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The checksum of everything fed so far.
    std::uint64_t value() const { return ~m_register; }

private:
    std::uint64_t m_register = ~std::uint64_t{0};
};

// The CRC-64/XZ of `bytes` ("123456789" gives 0x995DC9BBDF1939FA, no bytes 0).
std::uint64_t crc64(std::string_view bytes);

// The checksum read as a signed two's-complement number, in decimal ("-7395533204333446662").
std::string crc64Text(std::uint64_t crc);

}  // namespace qz
