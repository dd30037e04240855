// Compiling the rewritten pattern with PCRE2 and matching it: JIT when available, a per-matcher
// JIT stack so that long lines do not exhaust the default one, and a bound on that stack (and on
// the interpreter's heap) so that a backtracking pattern fails its match instead of taking memory
// without end.
#include "engine/regex/reg_exp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/text/utf8.h"

namespace qz {

namespace {

constexpr std::size_t kJitStackStart = 32 * 1024;
// The most a matcher's stack (or the interpreter's heap) may take; one matcher per searching
// thread, so a run needs at most this much per thread. Only the part of a stack that is used
// takes memory. A match that needs more fails like one past the backtracking limit.
constexpr std::size_t kMatchMemory = std::size_t{64} << 20;

std::string pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

}  // namespace

RegExp::RegExp(std::string_view pattern, RegExpFlags flags, RegExpSubject subject)
    : m_source(pattern), m_flags(flags), m_subject(subject) {
    const EcmaTranslation translation = translateEcmaPattern(pattern, flags, subject);
    if (!translation.error.empty()) throw RegExpError(translation.error);
    m_literals = translation.literals;
    m_run = translation.run;

    // The rewritten pattern spells out escapes, classes and anchors itself; these options keep
    // what it leaves to PCRE2 (empty classes, unset back references, "$") as in ECMAScript.
    std::uint32_t options = PCRE2_UTF | PCRE2_NO_UTF_CHECK | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_DOLLAR_ENDONLY |
                            PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C;
    if (flags.ignoreCase) options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translation.pattern.data()),
                                     translation.pattern.size(), options, &errorCode, &errorOffset, nullptr);
    if (code == nullptr) throw RegExpError(pcreMessage(errorCode));
    m_code.reset(code, pcre2_code_free);
    m_jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
}

RegExpMatcher::RegExpMatcher(const RegExp& regExp) : m_regExp(regExp) {
    m_matchData = pcre2_match_data_create(1, nullptr);
    m_context = pcre2_match_context_create(nullptr);
    pcre2_set_heap_limit(m_context, static_cast<std::uint32_t>(kMatchMemory / 1024));
    if (regExp.m_jit) {
        m_jitStack = pcre2_jit_stack_create(kJitStackStart, kMatchMemory, nullptr);
        pcre2_jit_stack_assign(m_context, nullptr, m_jitStack);
    }
}

RegExpMatcher::~RegExpMatcher() {
    if (m_jitStack != nullptr) pcre2_jit_stack_free(m_jitStack);
    pcre2_match_context_free(m_context);
    pcre2_match_data_free(m_matchData);
}

MatchStatus RegExpMatcher::find(std::string_view subject, std::size_t start, MatchSpan& span) {
    const auto* data = reinterpret_cast<PCRE2_SPTR>(subject.data());
    int rc = m_regExp.m_jit
                 ? pcre2_jit_match(m_regExp.m_code.get(), data, subject.size(), start, 0, m_matchData, m_context)
                 : pcre2_match(m_regExp.m_code.get(), data, subject.size(), start, PCRE2_NO_UTF_CHECK, m_matchData,
                               m_context);
    if (rc == PCRE2_ERROR_NOMATCH) return MatchStatus::none;
    // Running out of the bounded stack or heap is the backtracking limit by another name.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) rc = PCRE2_ERROR_MATCHLIMIT;
    if (rc < 0) {
        m_error = "regular expression match failed: " + pcreMessage(rc);
        return MatchStatus::failed;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_matchData);
    span.begin = ovector[0];
    span.end = ovector[1];
    return MatchStatus::found;
}

MatchStatus RegExpMatcher::replaceAll(std::string_view subject, std::string_view replacement, std::string& out) {
    std::size_t copied = 0;
    std::size_t position = 0;
    bool replaced = false;
    while (position <= subject.size()) {
        MatchSpan span;
        const MatchStatus status = find(subject, position, span);
        if (status == MatchStatus::failed) return status;
        if (status == MatchStatus::none) break;
        out.append(subject, copied, span.begin - copied);
        out.append(replacement);
        copied = span.end;
        replaced = true;
        position = span.end;
        if (span.end == span.begin) {
            if (position == subject.size()) break;
            position += utf8SequenceLength(static_cast<unsigned char>(subject[position]));
        }
    }
    out.append(subject, copied, subject.size() - copied);
    return replaced ? MatchStatus::found : MatchStatus::none;
}

std::string escapeRegExp(std::string_view text) {
    static constexpr std::string_view kSpecial = "^$\\.*+?()[]{}|/";
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (const char c : text) {
        if (kSpecial.find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace qz
