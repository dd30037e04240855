#include "core/forms/field_tests.h"

#include <QRegularExpression>

namespace qv {

namespace {

// Letters for the e-mail test: ASCII small letters (the text is lower-cased) and the wide ranges.
#define QV_LETTER "a-z\\x{00A0}-\\x{D7FF}\\x{F900}-\\x{FDCF}\\x{FDF0}-\\x{FFEF}"
#define QV_ATEXT QV_LETTER "0-9!#$%&'*+\\-/=?^_`{|}~"
#define QV_LABEL_INNER QV_LETTER "0-9\\-._~"

// Any text over the label characters that starts and ends with a letter or digit is a run of
// labels separated by points, so the domain needs no nested repetition: one such run, ".", and
// the last label.
const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A"
                       "(?:[" QV_ATEXT "]+(?:\\.[" QV_ATEXT "]+)*"
                       "|\"(?:[\\t\\x{20}\\x{21}\\x{23}-\\x{5B}\\x{5D}-\\x{7E}" QV_LETTER "]"
                       "|\\\\[\\t\\x{20}-\\x{7E}" QV_LETTER "])*\")"
                       "@"
                       "[" QV_LETTER "0-9](?:[" QV_LABEL_INNER "]*[" QV_LETTER "0-9])?"
                       "\\."
                       "[" QV_LETTER "](?:[" QV_LABEL_INNER "]*[" QV_LETTER "])?"
                       "\\z"));
    return pattern;
}

#undef QV_LABEL_INNER
#undef QV_ATEXT
#undef QV_LETTER

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

}  // namespace

bool isIntegerText(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

bool isEmailAddress(const QString& text)
{
    return emailPattern().match(text.toLower()).hasMatch();
}

bool isStrongPassword(const QString& text)
{
    if (text.size() < 8)
        return false;
    bool capital = false, small = false, digit = false, symbol = false;
    for (QChar c : text) {
        if (isLineBreak(c))
            return false;
        capital = capital || (c >= u'A' && c <= u'Z');
        small = small || (c >= u'a' && c <= u'z');
        digit = digit || (c >= u'0' && c <= u'9');
        symbol = symbol || QStringView(u"!@#$&*~").contains(c);
    }
    return capital && small && digit && symbol;
}

}  // namespace qv
