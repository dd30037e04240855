// Line checks and set/export variables of command and script blocks.
#include "cli/blocks/block_lines.h"

#include <array>

#include "cli/runner/resolvers.h"
#include "engine/results/tool_error.h"
#include "engine/text/text_scan.h"
#include "engine/vars/variable_pattern.h"

namespace qz {

namespace {

// The actions accepted after "qz" in a command-block line. They are compared exactly and
// case-sensitively, so "LIST" is not a known action.
constexpr std::array<std::string_view, 9> kCommandBlockActions = {
    "list", "search", "fdups", "unarchive", "archive", "mirror", "rmdir", "clean", "wipe",
};

// The search resumes after the inserted text, so a replacement that itself contains `what` is not
// replaced again. For example, "a;b;c" with ";" replaced by " " gives "a b c".
std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

std::span<const std::string_view> commandBlockActions() { return kCommandBlockActions; }

// Each part is copied into its own string, so the result does not depend on the lifetime of
// `text`.
std::vector<std::string> splitAtBlanks(std::string_view text) {
    const std::vector<std::string_view> parts = splitAt(text, ' ');
    return {parts.begin(), parts.end()};
}

// Starts with one empty word. A one-word piece is appended whole to the current word, even when it
// contains blanks. Each blank in written text closes the current word and opens a new one. Traced:
// {"a b"}, {"/x y", oneWord}, {"c"} gives ["a"] and ["b", "/x y", "c"]. "a  b" gives ["a"], [],
// ["b"], and a trailing blank leaves an empty last word.
std::vector<ExpandedWord> splitExpandedWords(const std::vector<ExpandedPiece>& pieces) {
    std::vector<ExpandedWord> words(1);
    for (const ExpandedPiece& piece : pieces) {
        if (piece.oneWord) {
            words.back().push_back(piece);
            continue;
        }
        std::size_t start = 0;
        for (std::size_t blank = piece.text.find(' '); blank != std::string::npos;
             blank = piece.text.find(' ', start)) {
            if (blank > start) words.back().push_back({piece.text.substr(start, blank - start), false});
            words.emplace_back();
            start = blank + 1;
        }
        if (start < piece.text.size()) words.back().push_back({piece.text.substr(start), false});
    }
    return words;
}

bool isKnownToolCommand(std::string_view line, std::span<const std::string_view> actions) {
    const std::vector<std::string> parts = splitAtBlanks(line);
    // The first part is not trimmed, so " qz list" fails because its first part is empty, and "qz
    // list" fails because its second part is empty.
    if (parts.size() < 2 || parts[0] != "qz") return false;
    const std::string_view action = trimAscii(parts[1]);
    for (const std::string_view known : actions) {
        if (known == action) return true;
    }
    return false;
}

void checkBlockLine(const std::string& line, const VariableMap& variables, bool commandCheck) {
    // Lines are expanded only when they hold a reference; a second look then finds any name
    // `variables` could not supply. The error shows the reference as written and the line before
    // expansion. The command check also reads the unexpanded line.
    const std::string probe = findVariableReference(line) ? expandVariables(line, variables) : line;
    if (const auto reference = findVariableReference(probe)) {
        throw ToolError("err: undef " + std::string(reference->written) + ", " + line);
    }
    if (commandCheck && !isKnownToolCommand(line, commandBlockActions())) throw ToolError("err: subcmd " + line);
}

VariableMap parseSetExportLine(std::string_view line) {
    std::vector<std::string> words = splitAtBlanks(line);
    const std::string head = words.front();
    const std::string text(line);
    // The head is compared case-sensitively, so "SET A=1" takes the last branch, which only drops
    // the first word. Every "export" or "set" substring is blanked, even inside a word. Traced:
    // "set asset=1 && set b=2" becomes the words "as", "=1", "b=2", which give {"" = 1, b = 2}.
    // Without ";" or "&&" the line stays as written, and the head word, having no "=", gives no
    // pair.
    if (head == "export") {
        const std::string changed =
            text.find(';') != std::string::npos ? replaceAll(replaceAll(text, ";", " "), "export", " ") : text;
        words = splitAtBlanks(trimAscii(changed));
    } else if (head == "set") {
        const std::string changed =
            text.find("&&") != std::string::npos ? replaceAll(replaceAll(text, "&&", " "), "set", " ") : text;
        words = splitAtBlanks(trimAscii(changed));
    } else {
        words.erase(words.begin());
    }
    VariableMap pairs;
    // A later word with the same name replaces an earlier one.
    for (auto& [name, value] : parseDefinePairs(words)) pairs.insert_or_assign(std::move(name), std::move(value));
    return pairs;
}

VariableMap collectScriptVariables(const std::vector<std::string>& scripts) {
    VariableMap variables;
    for (const auto& line : scripts) {
        // The head is trimmed and lowercased here, but the line is passed on as written. So "Set
        // A=3 && set C=4" reaches the last branch of parseSetExportLine and still yields A=3 and
        // C=4. " export D=5" is skipped because its first part is empty.
        const std::string head = toLowerAscii(trimAscii(splitAtBlanks(line).front()));
        if (head != "set" && head != "export") continue;
        for (auto& [name, value] : parseSetExportLine(line)) variables.insert_or_assign(name, value);
    }
    return variables;
}

}  // namespace qz
