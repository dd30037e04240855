// Layout of the options part of usage texts.
#include "cli/args/options_usage.h"

#include <algorithm>

namespace qz {
namespace {

std::string namesColumn(const OptionSpec& o) {
    std::string text = o.abbreviation().empty() ? "    " : "-" + o.abbreviation() + ", ";
    text += "--";
    if (o.negatable()) text += "[no-]";
    text += o.name();
    if (!o.valueName().empty()) text += "=<" + o.valueName() + ">";
    return text;
}

std::string quotedList(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "\"" : ", \"") + v + "\"";
    return text;
}

// The default as a note under the help; options with allowed values mark theirs in that list.
std::string defaultNote(const OptionSpec& o) {
    if (!o.allowed().empty()) return {};
    switch (o.kind()) {
    case OptionKind::flag:
        return o.negatable() && o.defaultOn() ? "(defaults to on)" : "";
    case OptionKind::option:
        return o.defaultValue() ? "(defaults to \"" + *o.defaultValue() + "\")" : "";
    case OptionKind::multiOption:
        return o.defaultValues().empty() ? "" : "(defaults to " + quotedList(o.defaultValues()) + ")";
    }
    return {};
}

bool isDefault(const OptionSpec& o, const std::string& value) {
    if (o.kind() == OptionKind::multiOption) {
        return std::find(o.defaultValues().begin(), o.defaultValues().end(), value) != o.defaultValues().end();
    }
    return o.defaultValue() == value;
}

std::string explanation(const OptionSpec& o, const std::string& value) {
    for (const auto& [name, text] : o.allowedHelp()) {
        if (name == value) return text;
    }
    return {};
}

// "      [value]", marked " (default)" for a default value.
std::string allowedColumn(const OptionSpec& o, const std::string& value) {
    return "      [" + value + "]" + (isDefault(o, value) ? " (default)" : "");
}

// `left` padded to `column`, then `right`; no trailing blanks.
std::string columns(std::string left, std::size_t column, const std::string& right) {
    if (right.empty()) return left;
    left.resize(std::max(column, left.size() + 2), ' ');
    return left + right;
}

}  // namespace

std::string optionsUsage(const std::vector<OptionSpec>& options) {
    // Help texts start four blanks after the longest names, and at least two after an allowed value.
    std::size_t column = 0;
    for (const OptionSpec& o : options) {
        column = std::max(column, namesColumn(o).size() + 4);
        for (const std::string& value : o.allowed()) column = std::max(column, allowedColumn(o, value).size() + 2);
    }

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionSpec& o = options[i];
        lines.push_back(columns(namesColumn(o), column, o.help()));
        if (const std::string note = defaultNote(o); !note.empty()) lines.push_back(columns("", column, note));
        if (o.allowed().empty()) continue;
        lines.emplace_back();
        for (const std::string& value : o.allowed()) {
            lines.push_back(columns(allowedColumn(o, value), column, explanation(o, value)));
        }
        if (i + 1 < options.size()) lines.emplace_back();
    }

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

}  // namespace qz
