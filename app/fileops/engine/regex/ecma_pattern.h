// Rewrites an ECMAScript regular expression into an equivalent PCRE2 pattern. PCRE2 differs from
// ECMAScript in what ".", "\s", "^" and "$" match, in its escapes and in its extra syntax; the
// rewritten pattern spells every such item out so that PCRE2 matches as ECMAScript does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/regex/required_run.h"

namespace qz {

struct RegExpFlags {
    bool ignoreCase = false;  // i
    bool multiLine = false;   // m: "^" and "$" also match at line terminators
    bool dotAll = false;      // s: "." also matches line terminators
    bool unicode = false;     // u: the stricter Unicode-mode syntax, \u{...} and \p{...}
};

// What a pattern is matched against.
enum class RegExpSubject {
    // A whole text: ECMAScript semantics exactly.
    text,
    // One or more whole lines, each ending in "\n", "\r\n" or "\r" (the last may end the text):
    // every line is matched as if it stood alone. Nothing in the pattern can match "\n" or "\r",
    // and "^" and "$" also match at line ends, so a search over many lines finds exactly the
    // matches that a search of each line alone would find.
    lines,
};

struct EcmaTranslation {
    std::string pattern;  // the PCRE2 pattern; valid UTF-8
    std::string error;    // "" on success, else why the pattern is not a valid ECMAScript one
    // Texts of which every match of the pattern contains at least one (a literal run of each
    // top-level alternative); empty when no such texts are known. With ignoreCase they are lower
    // case, only of ASCII characters that have no other case outside ASCII, and a match holds
    // one in some mix of upper and lower case. A search may skip text that holds none of them.
    std::vector<std::string> literals;
    // A run of bytes every match holds (RequiredRun); a search may skip text that holds no such
    // run. Of length 0 when none is known.
    ByteRun run;
};

EcmaTranslation translateEcmaPattern(std::string_view pattern, const RegExpFlags& flags, RegExpSubject subject);

}  // namespace qz
