// ASCII scanning helpers.
#include "engine/text/text_scan.h"

namespace qz {

std::string_view trimAscii(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isAsciiSpace(text[start])) ++start;
    while (end > start && isAsciiSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}

std::string toLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = toLowerAscii(c);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Folding is byte for byte and never changes a length, so texts of different sizes cannot
    // match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (toLowerAscii(a[i]) != toLowerAscii(b[i])) return false;
    }
    return true;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // After the last separator the rest of the text, possibly empty, becomes the final piece: "a,"
    // gives {"a", ""}.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace qz
