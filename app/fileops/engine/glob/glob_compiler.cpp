// Turns a glob pattern into automaton states: one pass pairs the braces, a second one builds the
// states left to right, keeping the alternatives of open braces on an explicit stack (no
// recursion, so deeply nested braces cannot exhaust the stack).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/glob/glob_automaton.h"

namespace qz::glob_detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

class Compiler {
public:
    Compiler(std::string_view pattern, const GlobSyntax& syntax) : m_p(pattern), m_syntax(syntax) {}

    std::vector<NfaState> run();

private:
    // A move not yet pointed anywhere: state index, and -1 for its `next` or the `eps` slot.
    struct Hole {
        int state;
        int slot;
    };
    // Each open brace gets one frame. `fork` is the brace's fork state, `ends` gathers the
    // dangling holes of finished alternatives, and `segmentStart` is restored at the start of each
    // alternative.
    struct Frame {
        int fork;
        std::vector<Hole> ends;
        bool segmentStart;
    };
    // Set per byte by pairBraces; only matched braces and the commas directly inside them get
    // roles other than literal.
    enum class Role : unsigned char { literal, open, comma, close };

    bool isSeparator(char c) const { return c == '/' || (m_syntax.windowsPaths && c == '\\'); }
    bool isEscape(char c) const { return c == '\\' && !m_syntax.windowsPaths; }
    std::size_t classEnd(std::size_t i) const;
    void pairBraces();

    int add(NfaState state);
    void patch(const std::vector<Hole>& holes, int target);
    void take(CharSet set, NfaState::Kind kind);
    void removeSeparators(CharSet& set) const;
    CharSet anyButSeparator() const;
    CharSet separators() const;
    CharSet literal(char32_t c) const;
    void addRange(CharSet& set, char32_t lo, char32_t hi) const;
    CharSet parseClass(std::size_t open, std::size_t close) const;
    void deepStar();

    std::string_view m_p;
    GlobSyntax m_syntax;
    std::vector<Role> m_roles;
    std::vector<NfaState> m_states;
    // Holds the moves at the end of what has been built so far; the next state added is patched
    // into all of them.
    std::vector<Hole> m_dangling;
    std::vector<Frame> m_frames;
    bool m_segmentStart = true;
    std::size_t m_pos = 0;
};

// The index of the "]" that closes the set opened at `i`, or npos when it is not closed.
std::size_t Compiler::classEnd(std::size_t i) const {
    std::size_t j = i + 1;
    // A "!" and then a "]" right after the "[" are members, so they are skipped before the search.
    // In "[!]]" the search starts at index 3 and returns 3. Under POSIX an escaped "]" does not
    // close the set.
    if (j < m_p.size() && m_p[j] == '!') ++j;
    if (j < m_p.size() && m_p[j] == ']') ++j;
    for (; j < m_p.size(); ++j) {
        if (isEscape(m_p[j])) {
            ++j;
        } else if (m_p[j] == ']') {
            return j;
        }
    }
    return npos;
}

void Compiler::pairBraces() {
    m_roles.assign(m_p.size(), Role::literal);
    std::vector<std::size_t> open;
    std::vector<std::vector<std::size_t>> commas;
    for (std::size_t i = 0; i < m_p.size(); ++i) {
        const char c = m_p[i];
        if (isEscape(c)) {
            ++i;
        } else if (c == '[') {
            const std::size_t end = classEnd(i);
            // A closed set is skipped whole, so braces and commas inside it stay literal.
            if (end != npos) i = end;
        } else if (c == '{') {
            open.push_back(i);
            commas.emplace_back();
        } else if (c == ',' && !open.empty()) {
            commas.back().push_back(i);
        } else if (c == '}' && !open.empty()) {
            m_roles[open.back()] = Role::open;
            m_roles[i] = Role::close;
            for (std::size_t k : commas.back()) m_roles[k] = Role::comma;
            open.pop_back();
            commas.pop_back();
        }
    }
}

// States are referred to by index, because later pushes can move the vector's storage.
int Compiler::add(NfaState state) {
    m_states.push_back(std::move(state));
    return static_cast<int>(m_states.size() - 1);
}

void Compiler::patch(const std::vector<Hole>& holes, int target) {
    for (const Hole& h : holes) {
        NfaState& s = m_states[static_cast<std::size_t>(h.state)];
        if (h.slot < 0)
            s.next = target;
        else
            s.eps[static_cast<std::size_t>(h.slot)] = target;
    }
}

// Appends a taking state, points every dangling move at it, and leaves only its own `next`
// dangling; for a loop that `next` is the empty move out.
void Compiler::take(CharSet set, NfaState::Kind kind) {
    NfaState state;
    state.kind = kind;
    state.set = std::move(set);
    const int s = add(std::move(state));
    patch(m_dangling, s);
    m_dangling = {Hole{s, -1}};
}

void Compiler::removeSeparators(CharSet& set) const {
    // '/' is 47, which is bit 47 of word 0; '\\' is 92, which is bit 28 of word 1.
    set.ascii[0] &= ~(std::uint64_t{1} << '/');
    if (m_syntax.windowsPaths) set.ascii['\\' >> 6] &= ~(std::uint64_t{1} << ('\\' & 63));
}

CharSet Compiler::anyButSeparator() const {
    CharSet set;
    // All ASCII bits set plus negated with no ranges makes every code point above ASCII a member,
    // including the values decodeUtf8 gives invalid bytes.
    set.ascii[0] = set.ascii[1] = ~std::uint64_t{0};
    set.negated = true;
    removeSeparators(set);
    return set;
}

CharSet Compiler::separators() const {
    CharSet set;
    set.add('/');
    if (m_syntax.windowsPaths) set.add('\\');
    return set;
}

CharSet Compiler::literal(char32_t c) const {
    CharSet set;
    addRange(set, c, c);
    return set;
}

void Compiler::addRange(CharSet& set, char32_t lo, char32_t hi) const {
    // Case folding applies only to ASCII letters. The part at 128 and above becomes one range
    // clipped at 128: "a" to U+00E9 sets bits 97 to 127 and adds the range 128 to 0xE9.
    for (char32_t c = lo; c <= hi && c < 128; ++c) {
        set.add(c);
        if (m_syntax.ignoreCase && c >= 'a' && c <= 'z') set.add(c - 'a' + 'A');
        if (m_syntax.ignoreCase && c >= 'A' && c <= 'Z') set.add(c - 'A' + 'a');
    }
    if (hi >= 128) set.ranges.emplace_back(lo < 128 ? 128 : lo, hi);
}

CharSet Compiler::parseClass(std::size_t open, std::size_t close) const {
    CharSet set;
    std::size_t i = open + 1;
    const bool negated = m_p[i] == '!';
    if (negated) ++i;
    while (i < close) {
        if (isEscape(m_p[i])) ++i;
        char32_t lo = decodeUtf8(m_p, i);
        char32_t hi = lo;
        // A "-" forms a range only when a character follows it before the closing "]"; in "[a-]"
        // the "-" is a member itself. A reversed range such as "c-a" adds nothing.
        if (i + 1 < close && m_p[i] == '-') {
            std::size_t j = i + 1;
            if (isEscape(m_p[j])) ++j;
            hi = decodeUtf8(m_p, j);
            i = j;
        }
        if (lo <= hi) addRange(set, lo, hi);
    }
    // Negation flips the ASCII bits and makes the members above ASCII those outside the ranges.
    if (negated) {
        set.ascii[0] = ~set.ascii[0];
        set.ascii[1] = ~set.ascii[1];
        set.negated = true;
    }
    // Separators are removed after negating, so neither "[/]" nor "[!x]" ever takes one.
    removeSeparators(set);
    return set;
}

// "**": any characters, separators included. At the start of a segment and followed by a
// separator it also matches no segment: (any* sep)?.
void Compiler::deepStar() {
    CharSet any;
    any.ascii[0] = any.ascii[1] = ~std::uint64_t{0};
    any.negated = true;
    if (!m_segmentStart || m_pos >= m_p.size() || !isSeparator(m_p[m_pos])) {
        take(std::move(any), NfaState::Kind::loop);
        return;
    }
    // Slot 0 enters the loop and slot 1 skips the whole group. After the separator's consume
    // state, both its `next` and slot 1 dangle, so what follows is reached either way.
    NfaState fork;
    fork.eps = {-1, -1};
    const int f = add(std::move(fork));
    patch(m_dangling, f);
    m_dangling = {Hole{f, 0}};
    take(std::move(any), NfaState::Kind::loop);
    take(separators(), NfaState::Kind::consume);
    m_dangling.push_back(Hole{f, 1});
    ++m_pos;  // the separator is taken
    m_segmentStart = true;
}

std::vector<NfaState> Compiler::run() {
    pairBraces();
    // An empty start fork keeps the start at index 0 whatever the first construct is.
    NfaState start;
    start.eps = {-1};
    add(std::move(start));
    m_dangling = {Hole{0, 0}};
    while (m_pos < m_p.size()) {
        const char c = m_p[m_pos];
        const Role role = m_roles[m_pos];
        if (role == Role::open) {
            NfaState fork;
            fork.eps = {-1};
            const int f = add(std::move(fork));
            patch(m_dangling, f);
            m_frames.push_back(Frame{f, {}, m_segmentStart});
            m_dangling = {Hole{f, 0}};
            ++m_pos;
        } else if (role == Role::comma) {
            Frame& frame = m_frames.back();
            frame.ends.insert(frame.ends.end(), m_dangling.begin(), m_dangling.end());
            auto& eps = m_states[static_cast<std::size_t>(frame.fork)].eps;
            eps.push_back(-1);
            m_dangling = {Hole{frame.fork, static_cast<int>(eps.size() - 1)}};
            m_segmentStart = frame.segmentStart;
            ++m_pos;
        } else if (role == Role::close) {
            Frame frame = std::move(m_frames.back());
            m_frames.pop_back();
            m_dangling.insert(m_dangling.end(), frame.ends.begin(), frame.ends.end());
            // Past a brace the segment does not count as just started, so a "**" right after "}"
            // is a plain loop.
            m_segmentStart = false;
            ++m_pos;
        } else if (c == '*') {
            std::size_t end = m_pos;
            while (end < m_p.size() && m_p[end] == '*') ++end;
            const bool deep = end - m_pos >= 2;
            m_pos = end;
            if (deep) {
                deepStar();
            } else {
                take(anyButSeparator(), NfaState::Kind::loop);
                m_segmentStart = false;
            }
        } else if (c == '?') {
            take(anyButSeparator(), NfaState::Kind::consume);
            m_segmentStart = false;
            ++m_pos;
        } else if (c == '[' && classEnd(m_pos) != npos) {
            const std::size_t close = classEnd(m_pos);
            take(parseClass(m_pos, close), NfaState::Kind::consume);
            m_segmentStart = false;
            m_pos = close + 1;
        } else if (isSeparator(c)) {
            take(separators(), NfaState::Kind::consume);
            m_segmentStart = true;
            ++m_pos;
        } else {
            // A trailing backslash has nothing to escape and stays a literal backslash.
            if (isEscape(c) && m_pos + 1 < m_p.size()) ++m_pos;
            m_segmentStart = isSeparator(m_p[m_pos]);
            take(literal(decodeUtf8(m_p, m_pos)), NfaState::Kind::consume);
        }
    }
    // Every end still dangling, brace ends included, leads to the single match state, which is
    // added last.
    NfaState match;
    match.kind = NfaState::Kind::match;
    patch(m_dangling, add(std::move(match)));
    return std::move(m_states);
}

}  // namespace

std::vector<NfaState> compileStates(std::string_view pattern, const GlobSyntax& syntax) {
    return Compiler(pattern, syntax).run();
}

char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Lead bytes 0x80 to 0xC1 start no sequence: these are continuation bytes and leads that could
    // only encode overlong two-byte forms.
    const std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    const char32_t invalid = 0x110000 + b0;
    // A failure consumes only the lead byte, so the bytes after it are decoded on their own.
    if (length == 0 || b0 > 0xF4 || i + length > text.size()) {
        ++i;
        return invalid;
    }
    // The lead keeps 7 - length payload bits, which is mask 0x1F for two bytes. For example, C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = b0 & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return invalid;
        }
        c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    // Rejects overlong three- and four-byte forms, values above U+10FFFF and UTF-16 surrogates.
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return invalid;
    }
    i += length;
    return c;
}

}  // namespace qz::glob_detail
