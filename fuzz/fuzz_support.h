// Small helpers shared by the fuzz targets: taking a fuzzer's bytes apart, a scratch directory
// that every run starts from empty, and checks that stop the fuzzer with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz::fuzz {

// Reads a fuzzer's input front to back. Past the end every read gives zero or empty.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The next byte.
    std::uint8_t byte();
    // The text up to the next `separator` (which is dropped), or all that is left.
    std::string_view until(char separator);
    // Everything not read yet.
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// Splits `text` at every `separator`; an empty text gives no parts.
std::vector<std::string> splitAll(std::string_view text, char separator);

// A directory of this process under the system's temporary directory, emptied on every call.
// Every fuzz run that writes files writes them only below it.
const std::string& freshScratchDirectory();

// True when `path`, a normalised absolute path, is `directory` or lies below it.
bool isWithin(std::string_view path, std::string_view directory);

// Prints `what` and aborts, so the fuzzer records the input as a crash.
[[noreturn]] void fail(const std::string& what);

}  // namespace qz::fuzz
