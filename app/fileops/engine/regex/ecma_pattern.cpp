// The ECMAScript-to-PCRE2 pattern rewriter: a single pass over the pattern's code points that
// checks the ECMAScript syntax (with the web-compatibility grammar outside Unicode mode) and
// writes every atom in a form whose meaning PCRE2 shares.
#include "engine/regex/ecma_pattern.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/regex/code_point_set.h"
#include "engine/regex/required_literals.h"
#include "engine/regex/required_run.h"
#include "engine/text/utf8.h"

namespace qz {

namespace {

// Lies above every code point, so it serves as the end-of-pattern value of at(), the
// no-single-code-point mark of ClassAtom and the failure result of characterEscape.
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isOctal(char32_t c) { return c >= '0' && c <= '7'; }
bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The characters that Unicode mode allows after a backslash as identity escapes.
bool isSyntaxCharacter(char32_t c) {
    return c == '^' || c == '$' || c == '\\' || c == '.' || c == '*' || c == '+' || c == '?' || c == '(' || c == ')' ||
           c == '[' || c == ']' || c == '{' || c == '}' || c == '|' || c == '/';
}
// Gives -1 for anything that is not a hex digit, kNoCodePoint included, so reading past the end
// stops a hex scan.
int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// The members of \s: 0x09-0x0D (line feed and carriage return among them), space, the other listed
// spaces and the line terminators 0x2028 and 0x2029; \S is written as this set negated or
// complemented.
CodePointSet whiteSpace() {
    CodePointSet set;
    set.add(0x09, 0x0D);
    set.add(0x20);
    set.add(0xA0);
    set.add(0x1680);
    set.add(0x2000, 0x200A);
    set.add(0x2028, 0x2029);
    set.add(0x202F);
    set.add(0x205F);
    set.add(0x3000);
    set.add(0xFEFF);
    return set;
}

CodePointSet digits() {
    CodePointSet set;
    set.add('0', '9');
    return set;
}

// ASCII only whatever the flags, so \w and \W never take in non-ASCII letters here.
CodePointSet wordCharacters() {
    CodePointSet set;
    set.add('0', '9');
    set.add('A', 'Z');
    set.add('_');
    set.add('a', 'z');
    return set;
}

// The short General_Category names for the long ones, which this PCRE2 does not know.
std::string shortCategoryName(const std::string& name) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"Letter", "L"},
        {"Cased_Letter", "L&"},
        {"Uppercase_Letter", "Lu"},
        {"Lowercase_Letter", "Ll"},
        {"Titlecase_Letter", "Lt"},
        {"Modifier_Letter", "Lm"},
        {"Other_Letter", "Lo"},
        {"Mark", "M"},
        {"Combining_Mark", "M"},
        {"Nonspacing_Mark", "Mn"},
        {"Spacing_Mark", "Mc"},
        {"Enclosing_Mark", "Me"},
        {"Number", "N"},
        {"Decimal_Number", "Nd"},
        {"digit", "Nd"},
        {"Letter_Number", "Nl"},
        {"Other_Number", "No"},
        {"Punctuation", "P"},
        {"punct", "P"},
        {"Connector_Punctuation", "Pc"},
        {"Dash_Punctuation", "Pd"},
        {"Open_Punctuation", "Ps"},
        {"Close_Punctuation", "Pe"},
        {"Initial_Punctuation", "Pi"},
        {"Final_Punctuation", "Pf"},
        {"Other_Punctuation", "Po"},
        {"Symbol", "S"},
        {"Math_Symbol", "Sm"},
        {"Currency_Symbol", "Sc"},
        {"Modifier_Symbol", "Sk"},
        {"Other_Symbol", "So"},
        {"Separator", "Z"},
        {"Space_Separator", "Zs"},
        {"Line_Separator", "Zl"},
        {"Paragraph_Separator", "Zp"},
        {"Other", "C"},
        {"Control", "Cc"},
        {"cntrl", "Cc"},
        {"Format", "Cf"},
        {"Surrogate", "Cs"},
        {"Private_Use", "Co"},
        {"Unassigned", "Cn"},
        {"LC", "L&"},
    };
    // Linear scan of the table; names it lacks, short ones such as "Lu" among them, come back
    // unchanged.
    for (const auto& [longName, shortName] : kNames) {
        if (name == longName) return std::string(shortName);
    }
    return name;
}

// One item of a character class: a single code point, or a set from a class escape.
struct ClassAtom {
    // kNoCodePoint when the atom is a set or a property rather than one code point.
    char32_t codePoint = kNoCodePoint;
    CodePointSet set;
    std::string property;  // a \p{...} or \P{...} escape, as PCRE2 text
};

// Holds the parse state. m_i is the cursor into m_p, m_out collects the PCRE2 text, m_groups is
// the stack of open groups, and m_canRepeat says whether the text just written may take a
// quantifier. Only the first error is kept, and parsing stops at it.
class Translator {
public:
    // m_lines is set for the lines subject kind; the literal and run trackers are told whether
    // matching ignores case.
    Translator(std::u32string pattern, const RegExpFlags& flags, RegExpSubject subject)
        : m_p(std::move(pattern)),
          m_flags(flags),
          m_lines(subject == RegExpSubject::lines),
          m_literals(flags.ignoreCase),
          m_run(flags.ignoreCase) {}

    EcmaTranslation run() {
        // Groups are counted before parsing, because whether \N is a back reference depends on
        // groups that may open after it.
        countGroups();
        while (m_error.empty() && m_i < m_p.size()) term();
        // A group still open when the pattern ends is an error, e.g. "(a".
        if (m_error.empty() && !m_groups.empty()) fail("unterminated group");
        // On failure the output and both trackers' results are empty, whatever was written before
        // the error.
        if (!m_error.empty()) return {"", m_error, {}, {}};
        return {m_out, "", m_literals.take(), m_run.take()};
    }

private:
    enum class Group { capture, plain, lookahead, lookbehind };

    // Out-of-range reads yield kNoCodePoint, so look-ahead needs no bounds checks.
    char32_t at(std::size_t i) const { return i < m_p.size() ? m_p[i] : kNoCodePoint; }
    void fail(const char* message) {
        // Later errors are ignored, so the message names the first problem found.
        if (m_error.empty()) m_error = message;
    }

    // Capturing groups anywhere in the pattern decide whether \N is a back reference.
    void countGroups() {
        // Skips the code point after each backslash and ignores "(" inside classes. A "(" not
        // followed by "?" is counted, and so is "(?<name"; "(?:" and the lookarounds are not. E.g.
        // "(a)[(]\(" counts one group.
        bool inClass = false;
        for (std::size_t i = 0; i < m_p.size(); ++i) {
            const char32_t c = m_p[i];
            if (c == '\\') {
                ++i;
            } else if (inClass) {
                if (c == ']') inClass = false;
            } else if (c == '[') {
                inClass = true;
            } else if (c == '(') {
                if (at(i + 1) != '?') {
                    ++m_groupCount;
                } else if (at(i + 2) == '<' && at(i + 3) != '=' && at(i + 3) != '!') {
                    ++m_groupCount;
                    m_namedGroups = true;
                }
            }
        }
    }

    // One term, and what it adds to the required literals and run when it stands at the top level.
    void term() {
        // Taken before parsing, since "(" and ")" change m_groups. A group's "(" reports as an
        // other term, while what lies inside it and its ")" report nothing.
        const bool topLevel = m_groups.empty();
        // Reset so that terms which set nothing (anchors, groups, back references, kNever) count
        // as other terms.
        m_term = Term::other;
        parseTerm();
        // A failed term adds nothing.
        if (!topLevel || !m_error.empty()) return;
        switch (m_term) {
        case Term::literal:
            m_literals.literal(m_termCodePoint);
            m_run.literal(m_termCodePoint);
            return;
        case Term::set:
            m_literals.otherTerm();
            m_run.set(m_termSet);
            return;
        case Term::quantifier:
            // The literal tracker learns only whether the quantifier may repeat zero times; the
            // run tracker gets the minimum count.
            m_literals.quantifier(m_quantifierLeast == 0);
            m_run.quantifier(m_quantifierLeast);
            return;
        case Term::alternative:
            m_literals.alternative();
            m_run.alternative();
            return;
        case Term::other:
            m_literals.otherTerm();
            m_run.otherTerm();
            return;
        }
    }

    void parseTerm() {
        // run() guarantees that m_i is inside the pattern here.
        const char32_t c = m_p[m_i];
        switch (c) {
        case '\\':
            atomEscape();
            return;
        case '[':
            characterClass();
            return;
        case '(':
            openGroup();
            return;
        case ')':
            closeGroup();
            return;
        case '|':
            m_out += '|';
            ++m_i;
            // A quantifier right after "|" is then refused as nothing to repeat.
            m_canRepeat = false;
            m_term = Term::alternative;
            return;
        case '^':
            // Anchors take no quantifier.
            m_out += lineStart();
            ++m_i;
            m_canRepeat = false;
            return;
        case '$':
            m_out += lineEnd();
            ++m_i;
            m_canRepeat = false;
            return;
        case '.':
            m_out += dot();
            ++m_i;
            m_canRepeat = true;
            return;
        case '*':
        case '+':
        case '?':
            ++m_i;
            // '+' needs at least one repetition; '*' and '?' need none.
            quantifier(std::string(1, static_cast<char>(c)), c == '+' ? 1 : 0);
            return;
        case '{':
            // Outside Unicode mode a "{" that starts no quantifier is a literal, e.g. "a{,2}"
            // matches the text "a{,2}". If braceQuantifier failed on out-of-order numbers, its
            // error stands and the run stops.
            if (const auto bounds = braceQuantifier()) {
                quantifier(bounds->text, bounds->low);
            } else if (m_flags.unicode) {
                fail("incomplete quantifier");
            } else {
                literal(c);
                ++m_i;
            }
            return;
        case '}':
        case ']':
            // A lone "}" or "]" is a literal only under the web-compatibility grammar.
            if (m_flags.unicode) {
                fail("lone quantifier brackets");
                return;
            }
            literal(c);
            ++m_i;
            return;
        default:
            literal(c);
            ++m_i;
            return;
        }
    }

    // Writes a quantifier (already consumed) and its lazy mark.
    // `least`: the fewest repetitions it allows.
    void quantifier(const std::string& text, unsigned long long least) {
        // m_canRepeat is false at the pattern's start and after "(", "|", an anchor, a word
        // boundary or another quantifier, so "*a", "(*" and "a**" fail here.
        if (!m_canRepeat) {
            fail("nothing to repeat");
            return;
        }
        m_term = Term::quantifier;
        m_quantifierLeast = least;
        m_out += text;
        // A "?" right after is consumed as the lazy mark, so "a*?" is one lazy quantifier rather
        // than two.
        if (at(m_i) == '?') {
            m_out += '?';
            ++m_i;
        }
        // A quantified term cannot be quantified again.
        m_canRepeat = false;
    }

    struct BraceQuantifier {
        std::string text;  // as PCRE2 reads it
        unsigned long long low = 0;
    };

    // "{n}", "{n,}" or "{n,m}" at m_i: consumes it and returns it; none when the brace starts
    // no quantifier (then nothing is consumed).
    std::optional<BraceQuantifier> braceQuantifier() {
        // j scans ahead without moving m_i, so a brace that is not a quantifier consumes nothing.
        std::size_t j = m_i + 1;
        auto number = [&](unsigned long long& value) {
            const std::size_t start = j;
            value = 0;
            while (isDigit(at(j))) {
                // Once the value reaches 10^9, further digits are consumed but ignored, which
                // keeps it far below overflow; the largest value kept is 9999999999.
                if (value < 1000000000ULL) value = value * 10 + (at(j) - '0');
                ++j;
            }
            return j > start;
        };
        unsigned long long low = 0;
        unsigned long long high = 0;
        if (!number(low)) return std::nullopt;
        bool hasHigh = false;
        bool open = false;
        if (at(j) == ',') {
            ++j;
            hasHigh = number(high);
            // A comma with no upper number is the open form "{n,}".
            open = !hasHigh;
        }
        // With no closing brace, as in "{2,x", there is no quantifier and nothing is consumed.
        if (at(j) != '}') return std::nullopt;
        // E.g. "{3,2}" is an error in both modes.
        if (hasHigh && high < low) {
            fail("numbers out of order in {} quantifier");
            return std::nullopt;
        }
        m_i = j + 1;
        // The text is rebuilt from the parsed numbers, so "{007,}" is written as "{7,}".
        std::string text = "{" + std::to_string(low);
        if (open) text += ",";
        if (hasHigh) text += "," + std::to_string(high);
        return BraceQuantifier{text + "}", low};
    }

    void openGroup() {
        // Nothing can repeat until an atom inside the group is written, so "(*" fails.
        m_canRepeat = false;
        if (at(m_i + 1) != '?') {
            m_groups.push_back(Group::capture);
            m_out += '(';
            ++m_i;
            return;
        }
        const char32_t kind = at(m_i + 2);
        // Both "(?=" and "(?!" are recorded as lookahead groups and copied as they are.
        if (kind == ':' || kind == '=' || kind == '!') {
            m_groups.push_back(kind == ':' ? Group::plain : Group::lookahead);
            m_out += "(?";
            m_out += static_cast<char>(kind);
            m_i += 3;
            return;
        }
        // Look-behinds "(?<=" and "(?<!" are checked before named groups, which also begin with
        // "(?<".
        if (kind == '<' && (at(m_i + 3) == '=' || at(m_i + 3) == '!')) {
            m_groups.push_back(Group::lookbehind);
            m_out += "(?<";
            m_out += static_cast<char>(at(m_i + 3));
            m_i += 4;
            return;
        }
        if (kind == '<') {
            // Skips "(?<" so that groupName starts at the first name character.
            m_i += 3;
            const std::string name = groupName();
            if (!m_error.empty()) return;
            m_groups.push_back(Group::capture);
            m_out += "(?<" + name + ">";
            return;
        }
        // Any other "(?" form, such as the inline flags in "(?i)", is refused.
        fail("invalid group");
    }

    void closeGroup() {
        if (m_groups.empty()) {
            fail("unmatched ')'");
            return;
        }
        const Group group = m_groups.back();
        m_groups.pop_back();
        m_out += ')';
        ++m_i;
        // Capturing and plain groups can take a quantifier. A lookahead can only under the
        // web-compatibility grammar, e.g. "(?=a)*", and a lookbehind never can.
        m_canRepeat =
            group == Group::capture || group == Group::plain || (group == Group::lookahead && !m_flags.unicode);
    }

    // A group name up to and including its ">"; the name itself is returned.
    std::string groupName() {
        std::string name;
        while (m_i < m_p.size() && m_p[m_i] != '>') {
            const char32_t c = m_p[m_i];
            // Accepts ASCII letters, "_" and, after the first character, digits; e.g. "a1" passes
            // and "1a" fails.
            const bool word = isAsciiLetter(c) || c == '_' || (isDigit(c) && !name.empty());
            if (!word) {
                fail("invalid capture group name");
                return {};
            }
            name += static_cast<char>(c);
            ++m_i;
        }
        // Reaching the end before ">", or an empty name as in "(?<>", is an error.
        if (m_i >= m_p.size() || name.empty()) {
            fail("invalid capture group name");
            return {};
        }
        ++m_i;
        return name;
    }

    // Assertions and the dot, as the subject kind and the flags want them.
    std::string lineStart() const {
        // In multiline mode "^" holds at the start or after any of the four line terminators,
        // checked by a negative look-behind for a non-terminator. Otherwise it means the start of
        // the subject; for lines subjects it is written in the same form, but with only \n and \r.
        if (m_flags.multiLine) return "(?<![^\\n\\r\\x{2028}\\x{2029}])";
        return m_lines ? "(?<![^\\n\\r])" : "\\A";
    }
    std::string lineEnd() const {
        // The mirror of lineStart, using a look-ahead; \z, not \Z, so the match cannot end before
        // a final newline.
        if (m_flags.multiLine) return "(?![^\\n\\r\\x{2028}\\x{2029}])";
        return m_lines ? "(?![^\\n\\r])" : "\\z";
    }
    std::string dot() const {
        // Without dotAll the dot excludes the four line terminators. With it, a lines subject
        // excludes only \n and \r, and other subjects match any code point.
        if (!m_flags.dotAll) return "[^\\n\\r\\x{2028}\\x{2029}]";
        return m_lines ? "[^\\n\\r]" : "(?s:.)";
    }

    // One code point that matches itself.
    void literal(char32_t c) {
        // Set first, so even an atom that never matches can take a quantifier.
        m_canRepeat = true;
        // Such literals are written as kNever and leave m_term as other, so they feed nothing into
        // the trackers.
        if ((m_lines && (c == '\n' || c == '\r')) || (c >= 0xD800 && c <= 0xDFFF)) {
            m_out += kNever;  // lines hold no terminators, UTF-8 no surrogates
            return;
        }
        m_term = Term::literal;
        m_termCodePoint = c;
        // Letters, digits, space and "_" are written as they are, and other printable ASCII gets a
        // backslash ("." becomes "\."). Controls and DEL become \x{..} (line feed becomes
        // "\x{a}"), and anything above ASCII is written as UTF-8.
        if (c < 0x80 && (isAsciiLetter(c) || isDigit(c) || c == ' ' || c == '_')) {
            m_out += static_cast<char>(c);
        } else if (c < 0x80 && c > 0x20 && c != 0x7F) {
            m_out += '\\';
            m_out += static_cast<char>(c);
        } else if (c < 0x80) {
            m_out += pcreCodePoint(c);
        } else {
            appendUtf8(m_out, c);
        }
    }

    void setAtom(const CodePointSet& set, bool negated) {
        m_canRepeat = true;
        CodePointSet chosen = set;
        // On a lines subject \n and \r are taken out of a plain set and put into a negated one, so
        // neither form can match a terminator.
        if (m_lines && !negated) {
            chosen.remove('\n');
            chosen.remove('\r');
        }
        if (m_lines && negated) {
            chosen.add('\n');
            chosen.add('\r');
        }
        // Only a plain set is passed on to the run tracker; a negated one stays an other term.
        if (!negated) {
            m_term = Term::set;
            m_termSet = chosen;
        }
        appendClass((negated ? "[^" : "[") + chosen.classBody() + "]");
    }

    void atomEscape() {
        const char32_t c = at(m_i + 1);
        if (c == kNoCodePoint) {
            fail("\\ at end of pattern");
            return;
        }
        switch (c) {
        case 'b':
        case 'B':
            // Word boundaries are assertions and take no quantifier.
            m_out += c == 'b' ? "\\b" : "\\B";
            m_i += 2;
            m_canRepeat = false;
            return;
        case 'd':
            setAtom(digits(), false);
            m_i += 2;
            return;
        case 'D':
            setAtom(digits(), true);
            m_i += 2;
            return;
        case 'w':
            setAtom(wordCharacters(), false);
            m_i += 2;
            return;
        case 'W':
            setAtom(wordCharacters(), true);
            m_i += 2;
            return;
        case 's':
            setAtom(whiteSpace(), false);
            m_i += 2;
            return;
        case 'S':
            setAtom(whiteSpace(), true);
            m_i += 2;
            return;
        case 'k':
            // \k is a named reference in Unicode mode or when the pattern has a named group
            // anywhere; otherwise it is the literal "k".
            if (m_flags.unicode || m_namedGroups) {
                m_i += 2;
                if (at(m_i) != '<') {
                    fail("invalid named reference");
                    return;
                }
                ++m_i;
                const std::string name = groupName();
                if (!m_error.empty()) return;
                m_out += "\\k<" + name + ">";
                m_canRepeat = true;
                return;
            }
            literal('k');
            m_i += 2;
            return;
        case 'p':
        case 'P':
            if (m_flags.unicode) {
                m_i += 2;
                const std::string property = propertyEscape(c == 'P');
                if (!m_error.empty()) return;
                // On a lines subject the property is guarded by a look-ahead, so it cannot match
                // \n or \r.
                m_out += m_lines ? "(?:(?![\\n\\r])" + property + ")" : property;
                m_canRepeat = true;
                return;
            }
            // Outside Unicode mode \p and \P fall through to characterEscape, which returns the
            // letter itself.
            break;
        default:
            // \1 to \9 may start a back reference; \0 is a character escape.
            if (isDigit(c) && c != '0') {
                backReferenceOrOctal();
                return;
            }
            break;
        }
        // Everything else is a character escape; a failed one has already recorded its error.
        const char32_t value = characterEscape(false);
        if (value == kNoCodePoint) return;
        literal(value);
    }

    // \N: a back reference when the pattern has N groups, else (outside Unicode mode) an octal
    // escape or the digit itself.
    void backReferenceOrOctal() {
        // Reads all the digits, capped as in braceQuantifier. E.g. with one group "\1" becomes
        // "\g{1}", while "\12" is too large; outside Unicode mode it is then read again as the
        // octal escape 012, the code point 10.
        std::size_t j = m_i + 1;
        unsigned long long value = 0;
        while (isDigit(at(j))) {
            if (value < 1000000000ULL) value = value * 10 + (at(j) - '0');
            ++j;
        }
        if (value <= m_groupCount) {
            // \g{N} is always a back reference in PCRE2, whereas a bare \N could be read as octal.
            m_out += "\\g{" + std::to_string(value) + "}";
            m_i = j;
            m_canRepeat = true;
            return;
        }
        if (m_flags.unicode) {
            fail("invalid escape");
            return;
        }
        const char32_t code = characterEscape(false);
        if (code != kNoCodePoint) literal(code);
    }

    // A character escape at m_i ("\" and what follows); consumes it and returns its code point,
    // or kNoCodePoint after a failure. Class escapes and back references are handled by callers.
    char32_t characterEscape(bool inClass) {
        // Each branch consumes what it reads and leaves m_i just past the escape.
        const char32_t c = at(m_i + 1);
        switch (c) {
        case 'f':
            m_i += 2;
            return 0x0C;
        case 'n':
            m_i += 2;
            return 0x0A;
        case 'r':
            m_i += 2;
            return 0x0D;
        case 't':
            m_i += 2;
            return 0x09;
        case 'v':
            m_i += 2;
            return 0x0B;
        case 'c': {
            const char32_t letter = at(m_i + 2);
            // \cJ gives 'J' % 32 = 10. Within a class outside Unicode mode a digit or "_" may
            // follow as well, so [\c1] gives '1' % 32 = 17.
            if (isAsciiLetter(letter) || (inClass && !m_flags.unicode && (isDigit(letter) || letter == '_'))) {
                m_i += 3;
                return letter % 32;
            }
            if (m_flags.unicode) {
                fail("invalid unicode escape");
                return kNoCodePoint;
            }
            // Only the backslash is consumed, so "\c" with no letter yields a literal backslash,
            // and the "c" is parsed next as itself.
            m_i += 1;  // the backslash stands for itself; "c" follows as a literal
            return '\\';
        }
        case '0':
            // \0 followed by no digit is NUL; "\01" is legacy octal outside Unicode mode and an
            // error in it.
            if (!isDigit(at(m_i + 2))) {
                m_i += 2;
                return 0;
            }
            if (m_flags.unicode) {
                fail("invalid decimal escape");
                return kNoCodePoint;
            }
            return legacyOctal();
        case 'x': {
            const int high = hexValue(at(m_i + 2));
            const int low = hexValue(at(m_i + 3));
            // \x needs exactly two hex digits: "\x41" is 'A'.
            if (high >= 0 && low >= 0) {
                m_i += 4;
                return static_cast<char32_t>(high * 16 + low);
            }
            if (m_flags.unicode) {
                fail("invalid escape");
                return kNoCodePoint;
            }
            // Outside Unicode mode "\x4" yields 'x' and leaves the "4" to be read as the next
            // literal.
            m_i += 2;
            return 'x';
        }
        case 'u':
            return unicodeEscape();
        default:
            break;
        }
        if (isDigit(c)) {
            if (m_flags.unicode) {
                fail(inClass ? "invalid class escape" : "invalid escape");
                return kNoCodePoint;
            }
            // \8 and \9 are not octal, so they stand for the digits themselves.
            if (c == '8' || c == '9') {
                m_i += 2;
                return c;
            }
            return legacyOctal();
        }
        // Unicode mode allows identity escapes only for syntax characters and, in a class, "-".
        // Otherwise any escaped code point stands for itself, e.g. "\q" is 'q'.
        if (m_flags.unicode && !isSyntaxCharacter(c) && !(inClass && c == '-')) {
            fail("invalid escape");
            return kNoCodePoint;
        }
        m_i += 2;
        return c;
    }

    // Up to three octal digits after the backslash at m_i, at most 0377.
    char32_t legacyOctal() {
        std::size_t j = m_i + 1;
        // Three digits are allowed only when the first is 0 to 3, which keeps the value at most
        // 0377 (255). "\477" reads "47" (39) and leaves the final "7" as a literal.
        const std::size_t limit = at(j) <= '3' ? 3 : 2;
        char32_t value = 0;
        std::size_t used = 0;
        while (used < limit && isOctal(at(j))) {
            value = value * 8 + (at(j) - '0');
            ++j;
            ++used;
        }
        m_i = j;
        return value;
    }

    // \uXXXX (a surrogate pair of two such escapes gives one code point) and, in Unicode
    // mode, \u{X...}.
    char32_t unicodeEscape() {
        // kNoCodePoint unless all four code points from j are hex digits.
        auto fourHex = [&](std::size_t j) -> char32_t {
            char32_t value = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const int digit = hexValue(at(j + k));
                if (digit < 0) return kNoCodePoint;
                value = value * 16 + static_cast<char32_t>(digit);
            }
            return value;
        };
        if (m_flags.unicode && at(m_i + 2) == '{') {
            std::size_t j = m_i + 3;
            char32_t value = 0;
            while (hexValue(at(j)) >= 0 && value <= CodePointSet::kMax) {
                value = value * 16 + static_cast<char32_t>(hexValue(at(j)));
                ++j;
            }
            // An empty brace, a missing "}" or a value above kMax is an error.
            if (j == m_i + 3 || at(j) != '}' || value > CodePointSet::kMax) {
                fail("invalid unicode escape");
                return kNoCodePoint;
            }
            m_i = j + 1;
            return value;
        }
        const char32_t value = fourHex(m_i + 2);
        if (value == kNoCodePoint) {
            if (m_flags.unicode) {
                fail("invalid unicode escape");
                return kNoCodePoint;
            }
            m_i += 2;
            return 'u';
        }
        m_i += 6;
        if (value >= 0xD800 && value <= 0xDBFF && at(m_i) == '\\' && at(m_i + 1) == 'u') {
            const char32_t low = fourHex(m_i + 2);
            if (low != kNoCodePoint && low >= 0xDC00 && low <= 0xDFFF) {
                m_i += 6;
                return 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        return value;
    }

    // "{Name}", "{Name=Value}" after \p or \P, as a PCRE2 property escape.
    std::string propertyEscape(bool negated) {
        if (at(m_i) != '{') {
            fail("invalid property name");
            return {};
        }
        std::string name;
        std::string value;
        bool hasValue = false;
        ++m_i;
        while (m_i < m_p.size() && m_p[m_i] != '}') {
            const char32_t c = m_p[m_i++];
            // Only the first "=" splits the name from the value; a second one is an error.
            if (c == '=' && !hasValue) {
                hasValue = true;
            } else if (isAsciiLetter(c) || isDigit(c) || c == '_') {
                (hasValue ? value : name) += static_cast<char>(c);
            } else {
                fail("invalid property name");
                return {};
            }
        }
        if (m_i >= m_p.size() || name.empty() || (hasValue && value.empty())) {
            fail("invalid property name");
            return {};
        }
        ++m_i;
        // A lone name is read as a General_Category value, short or long, so "Letter" becomes "L";
        // names not in the table are passed on as they are.
        std::string body = shortCategoryName(name);
        if (hasValue) {
            // With a value, only the category, script and script-extensions names are accepted:
            // "gc=Lu" becomes "Lu" and "sc=Greek" becomes "sc:Greek".
            if (name == "General_Category" || name == "gc") {
                body = shortCategoryName(value);
            } else if (name == "Script" || name == "sc") {
                body = "sc:" + value;
            } else if (name == "Script_Extensions" || name == "scx") {
                body = "scx:" + value;
            } else {
                fail("invalid property name");
                return {};
            }
        }
        return std::string(negated ? "\\P{" : "\\p{") + body + "}";
    }

    // Reads and consumes one class member at m_i. Class escapes come back as sets, with the
    // upper-case forms already complemented, because the class joins its members by union.
    ClassAtom classAtom() {
        ClassAtom atom;
        if (m_p[m_i] != '\\') {
            atom.codePoint = m_p[m_i++];
            return atom;
        }
        const char32_t c = at(m_i + 1);
        switch (c) {
        // Inside a class \b is backspace, not a word boundary.
        case 'b':
            m_i += 2;
            atom.codePoint = 0x08;
            return atom;
        // \- is a hyphen in both modes.
        case '-':
            m_i += 2;
            atom.codePoint = '-';
            return atom;
        case 'd':
            atom.set = digits();
            break;
        case 'D':
            atom.set = digits().complement();
            break;
        case 'w':
            atom.set = wordCharacters();
            break;
        case 'W':
            atom.set = wordCharacters().complement();
            break;
        case 's':
            atom.set = whiteSpace();
            break;
        case 'S':
            atom.set = whiteSpace().complement();
            break;
        case 'p':
        case 'P':
            if (m_flags.unicode) {
                m_i += 2;
                atom.property = propertyEscape(c == 'P');
                return atom;
            }
            // Outside Unicode mode \p and \P are the letters themselves.
            m_i += 2;
            atom.codePoint = c;
            return atom;
        default:
            atom.codePoint = characterEscape(true);
            return atom;
        }
        // The set cases reach here and skip their two-code-point escape.
        m_i += 2;
        return atom;
    }

    static bool isSingle(const ClassAtom& atom) { return atom.codePoint != kNoCodePoint; }

    void characterClass() {
        ++m_i;
        const bool negated = at(m_i) == '^';
        if (negated) ++m_i;
        CodePointSet set;
        std::string properties;
        // Unions the atom into the class: its single code point, its set (empty for single atoms)
        // and any property text, which is appended as text rather than added to the set.
        auto addAtom = [&](const ClassAtom& atom) {
            if (isSingle(atom)) set.add(atom.codePoint);
            set.add(atom.set);
            properties += atom.property;
        };
        while (m_error.empty()) {
            if (m_i >= m_p.size()) {
                fail("unterminated character class");
                return;
            }
            if (m_p[m_i] == ']') break;
            const ClassAtom first = classAtom();
            if (!m_error.empty()) return;
            // A "-" starts a range only when a member follows it; one before "]" or at the
            // pattern's end is a literal, as in "[a-]".
            if (at(m_i) == '-' && at(m_i + 1) != ']' && m_i + 1 < m_p.size()) {
                ++m_i;
                const ClassAtom last = classAtom();
                if (!m_error.empty()) return;
                // Two single code points make a range: "[a-c]" adds 0x61-0x63.
                if (isSingle(first) && isSingle(last)) {
                    if (first.codePoint > last.codePoint) {
                        fail("range out of order in character class");
                        return;
                    }
                    set.add(first.codePoint, last.codePoint);
                    continue;
                }
                // A range with a class escape at either end, as in "[\d-z]", is an error in
                // Unicode mode; otherwise both ends and the "-" are added as plain members.
                if (m_flags.unicode) {
                    fail("invalid character class");
                    return;
                }
                addAtom(first);
                set.add('-');
                addAtom(last);
                continue;
            }
            addAtom(first);
        }
        if (!m_error.empty()) return;
        ++m_i;
        m_canRepeat = true;
        // The same line-terminator rule as in setAtom.
        if (m_lines) {
            if (negated) {
                set.add('\n');
                set.add('\r');
            } else {
                set.remove('\n');
                set.remove('\r');
            }
        }
        const std::string cls = (negated ? "[^" : "[") + set.classBody() + properties + "]";
        // A property may hold a line terminator, which a line can never contain.
        if (m_lines && !negated && !properties.empty()) {
            m_out += "(?:(?![\\n\\r])" + cls + ")";
        } else {
            appendClass(cls);
            // Only a class built from code points alone, not negated, is given to the run tracker
            // as a set.
            if (!negated && properties.empty()) {
                m_term = Term::set;
                m_termSet = set;
            }
        }
    }

    // An atom that can never match: a class of no code point, written as the complement of all of
    // them. PCRE2 (10.42) mishandles the empty class "[]": a quantifier on it fails even where it
    // may repeat zero times ("[]?" never matches), and a look-behind holding it is refused as not
    // of fixed length.
    static constexpr std::string_view kNever = "[^\\x{0}-\\x{10FFFF}]";
    // Only the exact text "[]" is replaced. A plain class with nothing left in it produces that
    // text, e.g. "[]" itself, or "[\n]" on a lines subject.
    void appendClass(const std::string& cls) {
        if (cls == "[]") {
            m_out += kNever;
        } else {
            m_out += cls;
        }
    }

    // What the last term was, for the required literals and run.
    enum class Term { literal, set, quantifier, alternative, other };

    std::u32string m_p;
    RegExpFlags m_flags;
    // Set for the lines subject kind; it changes the anchors, the dot and every set.
    bool m_lines;
    RequiredLiterals m_literals;
    Term m_term = Term::other;
    // Of Term::literal.
    char32_t m_termCodePoint = kNoCodePoint;
    CodePointSet m_termSet;                    // of Term::set
    unsigned long long m_quantifierLeast = 0;  // of Term::quantifier
    RequiredRun m_run;
    // Index into m_p of the next code point to parse.
    std::size_t m_i = 0;
    std::string m_out;
    std::string m_error;
    // Kinds of the groups open at m_i, innermost last; empty means top level.
    std::vector<Group> m_groups;
    // Groups counted by countGroups over the whole pattern, compared against the number in \N.
    unsigned long long m_groupCount = 0;
    // Whether any "(?<name" group exists, which makes \k a reference outside Unicode mode.
    bool m_namedGroups = false;
    // Whether the last thing written can take a quantifier; false at the start.
    bool m_canRepeat = false;
};

}  // namespace

EcmaTranslation translateEcmaPattern(std::string_view pattern, const RegExpFlags& flags, RegExpSubject subject) {
    std::u32string codePoints;
    // The pattern is decoded to code points first; invalid UTF-8 is reported as an error with
    // empty output.
    if (!decodeUtf8(pattern, codePoints)) return {"", "the pattern is not valid UTF-8", {}, {}};
    return Translator(std::move(codePoints), flags, subject).run();
}

}  // namespace qz
