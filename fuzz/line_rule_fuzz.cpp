// Fuzzes the line rule that every logger applies to the text of a line. The shown text must be
// one line of printable ASCII and valid UTF-8 without control characters, the rule applied to it
// again must change nothing, a text is left as it is exactly when it needs no escape, and a text
// without backslashes must be read back, byte for byte, from what is shown. A buffer logger's line
// must be that shown text and one line break.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/loggers/sink_logger.h"
#include "engine/loggers/visible_text.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of `digits` hex digits at `at`, or -1.
long hexAt(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return -1;
    long value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = hexValue(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Reads the escapes back: \n, \r, \t, \xHH (one byte), \u00HH (a C1 control as UTF-8).
std::string readBack(std::string_view shown) {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\' || i + 1 == shown.size()) {
            text += shown[i];
            continue;
        }
        const char kind = shown[++i];
        if (kind == 'n') {
            text += '\n';
        } else if (kind == 'r') {
            text += '\r';
        } else if (kind == 't') {
            text += '\t';
        } else if (kind == 'x' && hexAt(shown, i + 1, 2) >= 0) {
            text += static_cast<char>(hexAt(shown, i + 1, 2));
            i += 2;
        } else if (kind == 'u' && hexAt(shown, i + 1, 4) >= 0x80 && hexAt(shown, i + 1, 4) <= 0x9f) {
            text += '\xc2';
            text += static_cast<char>(hexAt(shown, i + 1, 4));
            i += 4;
        } else {
            fail("an escape the rule does not write: " + std::string(shown.substr(i - 1, 2)));
        }
    }
    return text;
}

// Printable ASCII and valid UTF-8 of two to four bytes, none of them a C1 control.
void checkClean(std::string_view shown) {
    for (std::size_t i = 0; i < shown.size();) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) fail("a control byte is shown raw");
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (length == 0 || c > 0xf4 || i + length > shown.size()) fail("a stray byte is shown raw");
        std::uint32_t point = c & (length == 2 ? 0x1f : length == 3 ? 0x0f : 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(shown[i + k]);
            if ((next & 0xc0) != 0x80) fail("a sequence cut short is shown raw");
            point = (point << 6) | (next & 0x3f);
        }
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            fail("an overlong, surrogate or too large sequence is shown raw");
        }
        if (point <= 0x9f) fail("a C1 control is shown raw");
        i += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = visibleText(text);
    checkClean(shown);
    if (!isVisible(shown) || visibleText(shown) != shown) fail("the shown text is not its own shown form");
    if (isVisible(text) != (shown == text)) fail("isVisible disagrees with the escape");
    if (text.find('\\') == std::string_view::npos && readBack(shown) != text) fail("the shown text does not read back");

    ConsoleBufferLogger logger;
    logger.writeLine(text);
    if (logger.contents() != shown + "\n") fail("a buffer logger's line is not the shown text");
    return 0;
}
