// Text forms of lists, maps and booleans.
#include "engine/results/text_form.h"

namespace qz {

namespace {

// Writes open, each item's text with ", " between, then close; the first flag keeps a separator
// off the front, and an empty range gives just "[]" or "{}".
template <typename Items, typename ToText>
std::string bracketed(const Items& items, char open, char close, ToText toText) {
    std::string result(1, open);
    bool first = true;
    for (const auto& item : items) {
        if (!first) result += ", ";
        first = false;
        result += toText(item);
    }
    result += close;
    return result;
}

template <typename Pairs>
std::string pairsText(const Pairs& pairs) {
    // Each pair prints as "key: value", in the container's own order, so a std::map comes out
    // sorted by key.
    return bracketed(pairs, '{', '}', [](const auto& pair) { return pair.first + ": " + pair.second; });
}

}  // namespace

std::string_view boolText(bool value) { return value ? "true" : "false"; }

std::string listText(const std::vector<std::string>& items) {
    // Returns each string by reference rather than building a new one.
    return bracketed(items, '[', ']', [](const std::string& item) -> const std::string& { return item; });
}

std::string listText(const std::vector<std::uint64_t>& items) {
    return bracketed(items, '[', ']', [](std::uint64_t item) { return std::to_string(item); });
}

std::string listText(const std::vector<std::int64_t>& items) {
    return bracketed(items, '[', ']', [](std::int64_t item) { return std::to_string(item); });
}

std::string listText(const std::vector<DateTime>& items) {
    // formatDateTime writes local time, so these texts depend on the zone in force.
    return bracketed(items, '[', ']', [](DateTime item) { return formatDateTime(item); });
}

std::string mapText(const std::vector<std::pair<std::string, std::string>>& pairs) { return pairsText(pairs); }

std::string mapText(const std::map<std::string, std::string>& pairs) { return pairsText(pairs); }

}  // namespace qz
