// ASCII scanning helpers.
#include "engine/text/text_scan.h"

namespace qz {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trimAscii(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isAsciiSpace(text[start])) ++start;
    while (end > start && isAsciiSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}

std::string toLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lowerAscii(c);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace qz
