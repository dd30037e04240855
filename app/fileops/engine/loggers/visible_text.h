// How a text shows inside one output line. Names and values come from outside (file names, archive
// entries, configuration values), and a line that quoted them raw could be ended early, could carry
// a second line that reads like one of ours, or could send the terminal a sequence that clears or
// recolours it. So every line a logger writes shows its text by one rule:
// - a line feed, a carriage return and a tab as \n, \r and \t;
// - every other control character of U+0000 to U+001F, and U+007F, as \x and two hex digits (\x1b);
// - a control character of the C1 range U+0080 to U+009F as \u and four hex digits (\u009b);
// - a byte that is not part of valid UTF-8 as \x and its two hex digits (\xff), which no control
//   character of the first rule shares, since those are all below \x80;
// - everything else as it is, the backslash included.
// The backslash stays as it is because it is the path separator of Windows paths: escaping it would
// change every clean line. So a name that holds the four characters \x1b shows like one that holds
// the escape character itself; neither can end or forge a line, and the text shown is its own
// escaped form (the rule applied twice changes nothing more), so a line can pass through several
// writers safely.
//
// The loggers' line operations (writeLine, detailLine, errorLine and the progress notes) show
// their text by this rule. write passes raw text on as it is (a script's standard output), and
// writeLines takes whole lines that the caller formatted, with the names in them already shown by
// this rule: a search's match lines, which quote the searched file's own text as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// True when the rule leaves the text as it is (printable ASCII and valid UTF-8 without controls).
bool isVisible(std::string_view text);

// Appends the text shown by the rule.
void appendVisible(std::string& out, std::string_view text);

// The text shown by the rule.
std::string visibleText(std::string_view text);

// Calls `writeLine` with each line of a text of several lines, split at every "\n" or "\r\n" (so
// a final line break gives a last, empty piece): for program output and other texts that are lines
// of their own, each of which is then shown by the rule.
template <class WriteLine>
void forEachLine(std::string_view text, WriteLine writeLine) {
    for (;;) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return writeLine(text);
        writeLine(text.substr(0, end > 0 && text[end - 1] == '\r' ? end - 1 : end));
        text.remove_prefix(end + 1);
    }
}

}  // namespace qz
