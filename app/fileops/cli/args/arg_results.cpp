// Reading parsed option values, with their defaults.
#include "cli/args/arg_results.h"

#include <stdexcept>

namespace qz {

// Unknown names throw std::invalid_argument rather than UsageError, since they come from the
// program asking, not from the command line.
const ArgResults::Slot& ArgResults::slot(std::string_view name) const {
    const auto it = m_slots.find(name);
    if (it == m_slots.end()) throw std::invalid_argument("no option named \"" + std::string(name) + "\"");
    return it->second;
}

bool ArgResults::has(std::string_view name) const { return m_slots.find(name) != m_slots.end(); }

bool ArgResults::wasParsed(std::string_view name) const { return slot(name).parsed; }

bool ArgResults::flag(std::string_view name) const {
    const Slot& s = slot(name);
    if (s.spec.kind() != OptionKind::flag) throw std::invalid_argument("\"" + std::string(name) + "\" is not a flag");
    // A flag never given falls back to defaultOn, so a defaultOn flag reads true until --no-name
    // sets parsed with on false.
    return s.parsed ? s.on : s.spec.defaultOn();
}

std::optional<std::string> ArgResults::value(std::string_view name) const {
    const Slot& s = slot(name);
    if (s.spec.kind() == OptionKind::flag) throw std::invalid_argument("\"" + std::string(name) + "\" is a flag");
    if (s.spec.kind() == OptionKind::multiOption) {
        // Multi-options go through values(), so defaults apply: levels defaulting to {"medium"}
        // gives "medium".
        const std::vector<std::string> all = values(name);
        if (all.empty()) return std::nullopt;
        return all.back();
    }
    // A parsed plain option always holds at least one value, since store inserts its single piece.
    if (s.parsed) return s.values.back();
    return s.spec.defaultValue();
}

std::vector<std::string> ArgResults::values(std::string_view name) const {
    const Slot& s = slot(name);
    if (s.spec.kind() == OptionKind::flag) throw std::invalid_argument("\"" + std::string(name) + "\" is a flag");
    if (s.parsed) return s.values;
    if (s.spec.kind() == OptionKind::multiOption) return s.spec.defaultValues();
    // A plain option answers with a one-element list of its default, or an empty list when it has
    // none.
    if (s.spec.defaultValue()) return {*s.spec.defaultValue()};
    return {};
}

}  // namespace qz
