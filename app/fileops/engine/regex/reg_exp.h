// ECMAScript regular expressions on PCRE2 (8-bit, UTF mode, JIT). A RegExp is the compiled
// expression and may be shared by threads; each thread matches through its own RegExpMatcher.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex/ecma_pattern.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace qz {

// A pattern that is not a valid ECMAScript regular expression; what() says why.
class RegExpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegExp {
public:
    // Compiles `pattern`; throws RegExpError when it does not compile.
    explicit RegExp(std::string_view pattern, RegExpFlags flags = {}, RegExpSubject subject = RegExpSubject::text);

    const std::string& source() const { return m_source; }
    const RegExpFlags& flags() const { return m_flags; }
    RegExpSubject subject() const { return m_subject; }
    // What every match holds (EcmaTranslation::literals).
    const std::vector<std::string>& requiredLiterals() const { return m_literals; }
    // A run of bytes every match holds (EcmaTranslation::run).
    const ByteRun& requiredRun() const { return m_run; }

private:
    friend class RegExpMatcher;
    std::string m_source;
    RegExpFlags m_flags;
    RegExpSubject m_subject;
    std::vector<std::string> m_literals;
    ByteRun m_run;
    std::shared_ptr<pcre2_real_code_8> m_code;
    bool m_jit = false;
};

enum class MatchStatus { found, none, failed };

struct MatchSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

class RegExpMatcher {
public:
    explicit RegExpMatcher(const RegExp& regExp);
    ~RegExpMatcher();
    RegExpMatcher(const RegExpMatcher&) = delete;
    RegExpMatcher& operator=(const RegExpMatcher&) = delete;

    // The first match that starts at or after `start`. The subject must be well-formed UTF-8
    // and `start` a code-point boundary; what lies before `start` is seen by look-behinds.
    MatchStatus find(std::string_view subject, std::size_t start, MatchSpan& span);

    // Appends `subject` to `out` with every match replaced by `replacement`, taken literally.
    // Matches follow one another as with a global ECMAScript expression: after an empty match
    // the search goes on one code point further. `found` when anything was replaced.
    MatchStatus replaceAll(std::string_view subject, std::string_view replacement, std::string& out);

    // Why the last find or replaceAll failed: "regular expression match failed: match limit
    // exceeded" when it backtracked too much or needed more than its bounded stack.
    const std::string& error() const { return m_error; }

private:
    const RegExp& m_regExp;
    pcre2_real_match_data_8* m_matchData = nullptr;
    pcre2_real_match_context_8* m_context = nullptr;
    pcre2_real_jit_stack_8* m_jitStack = nullptr;
    std::string m_error;
};

// `text` with a backslash before every character that has a meaning in a pattern, so that the
// pattern matches exactly `text` (also in Unicode mode).
std::string escapeRegExp(std::string_view text);

}  // namespace qz
