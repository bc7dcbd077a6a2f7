/*
 * Finds the names in a script expression that stand for variables and puts prefixes before them,
 * and turns plain text into script string literals and back. lexicalAnalysis walks the expression
 * once and passes over strings, numbers and members after a point; enumVariables drops the
 * reserved words from its tokens, and formatExpression inserts the prefixes at the places that
 * remain. A token holds only a position and a length, so it is valid just for the very text that
 * was scanned. toScriptString and stringValue share one pair of escape tables.
 */
#include "base/script.h"

#include "model/variables/script_literal.h"

#include <QScriptValue>

#include <algorithm>
#include <optional>

namespace ztcb::script {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kApostrophe = u'\'';
constexpr QChar kBackslash = u'\\';
constexpr QChar kPoint = u'.';

// A character of the first text is written as a backslash and the character at the same place in the second.
const QLatin1String kEscapedCharacters("\\\"\n\r");
const QLatin1String kEscapeLetters("\\\"nr");
using ztc::script_literal::kUnicodeEscaped;
using ztc::script_literal::kUnicodeEscapeDigits;

// The words of the script language that never name a variable, so that no prefix goes before them.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        "break",   "case",       "catch",     "class",  "const",      "continue",  "debugger", "default", "delete",
        "do",      "else",       "enum",      "export", "extends",    "false",     "finally",  "for",     "function",
        "if",      "implements", "import",    "in",     "instanceof", "interface", "let",      "new",     "null",
        "package", "private",    "protected", "public", "return",     "static",    "super",    "switch",  "this",
        "throw",   "true",       "try",       "typeof", "var",        "void",      "while",    "with",    "yield"};
    return words;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The script language's identifiers: letters and letter numbers, "$" and "_" start one; digits, combining marks and
// connector punctuation may follow.
bool startsName(QChar c)
{
    return c.isLetter() || c.category() == QChar::Number_Letter || c == u'_' || c == u'$';
}

bool continuesName(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
        return true;
    default:
        // The two zero width joiners may stand inside a name but cannot start one.
        return startsName(c) || c == u'\u200C' || c == u'\u200D';
    }
}

// Gives back `position` itself when no name character stands there, so callers may use it where a
// name is optional.
int endOfName(const QString& text, int position)
{
    while (position < text.size() && continuesName(text[position]))
        ++position;
    return position;
}

int skipDigits(const QString& text, int position, bool (*isDigit)(QChar))
{
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position;
}

/// The end of the number that starts at `position`: decimal with a fraction and an exponent, or hexadecimal. Letters
/// that stick to it are taken with it, as the engine refuses them, so that they are never read as a name.
int endOfNumber(const QString& text, int position)
{
    // Yields a null character past the end, so the lookahead below needs no bounds checks of its
    // own.
    const auto at = [&](int i) { return i < text.size() ? text[i] : QChar(); };
    if (at(position) == u'0' && (at(position + 1) == u'x' || at(position + 1) == u'X')) {
        position = skipDigits(text, position + 2, isHexDigit);
    } else {
        position = skipDigits(text, position, isAsciiDigit);
        if (at(position) == kPoint)
            position = skipDigits(text, position + 1, isAsciiDigit);
        if (at(position) == u'e' || at(position) == u'E') {
            // In "2e-5" the sign is stepped over and the digits are read from the 5. In "2e" no
            // digit follows, so the exponent is not taken here and the "e" goes with the trailing
            // letters below.
            const int sign = at(position + 1) == u'+' || at(position + 1) == u'-' ? 1 : 0;
            if (isAsciiDigit(at(position + 1 + sign)))
                position = skipDigits(text, position + 1 + sign, isAsciiDigit);
        }
    }
    return endOfName(text, position);
}

int skipSpaces(const QString& text, int position)
{
    while (position < text.size() && text[position].isSpace())
        ++position;
    return position;
}

/// The position of the first `quote` from `position` on that no backslash protects; -1 when there is none.
int closingQuote(const QString& text, int position, QChar quote = kQuote)
{
    for (; position < text.size(); ++position) {
        if (text[position] == quote)
            return position;
        // Steps over the protected character as well: in a\"b" the quote at 2 is passed and 4 is
        // returned.
        if (text[position] == kBackslash)
            ++position;
    }
    return -1;
}

QString nameOf(const Token& token, const QString& expression)
{
    return expression.mid(token.start, token.length);
}

/// The character of a \uXXXX escape at `position`, which is that of the "u".
std::optional<QChar> unicodeEscape(const QString& text, int position)
{
    // The "u" and all its digits must fit in the text, which also keeps text[position] in range.
    if (text.size() - position <= kUnicodeEscapeDigits || text[position] != u'u')
        return std::nullopt;
    bool isNumber = false;
    const QStringRef digits = text.midRef(position + 1, kUnicodeEscapeDigits);
    const ushort code = digits.toUShort(&isNumber, 16);
    // toUShort alone would also accept forms such as "0x41" with a base of 16, so each character
    // is checked too.
    const bool allHex = std::all_of(digits.begin(), digits.end(), isHexDigit);
    return isNumber && allHex ? std::optional(QChar(code)) : std::nullopt;
}

QString unescape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A backslash that ends the text escapes nothing and is kept as it is.
        const bool escaped = text[i] == kBackslash && i + 1 < text.size();
        const int escape = escaped ? kEscapeLetters.indexOf(text[i + 1]) : -1;
        const std::optional<QChar> unicode = escaped ? unicodeEscape(text, i + 1) : std::nullopt;
        // Tested before the unicode form and consuming both characters, so that an escaped
        // backslash followed by "u0041" gives a backslash and those five characters, not "A".
        if (escape >= 0) {
            result += kEscapedCharacters[escape];
            ++i;
        } else if (unicode) {
            result += *unicode;
            // Skips the "u" and its digits; the loop's own step passes the backslash.
            i += 1 + kUnicodeEscapeDigits;
        } else {
            // An unknown escape such as \t lands here and keeps its backslash, as the next round
            // adds the letter.
            result += text[i];
        }
    }
    return result;
}

} // namespace

bool isJavaScriptKeyword(const QString& word)
{
    return word == u"true" || word == u"false";
}

bool isReservedWord(const QString& word)
{
    return reservedWords().contains(word);
}

// True when the text is one double-quoted literal with nothing but spaces around it. For "a" + "b"
// the first literal closes at 2 and other characters follow, so the answer is false.
bool isString(const QString& text)
{
    const auto isSpace = [](QChar c) { return c == u' '; };
    const int opening = text.indexOf(kQuote);
    const int closing = opening < 0 ? -1 : closingQuote(text, opening + 1);
    return closing >= 0 && std::all_of(text.begin(), text.begin() + opening, isSpace)
           && std::all_of(text.begin() + closing + 1, text.end(), isSpace);
}

// Tests the whole text as a number, so "-1.5e3" passes, not just a single digit.
bool isDigit(const QString& text)
{
    bool isNumber = false;
    text.toDouble(&isNumber);
    return isNumber;
}

std::optional<double> toNumber(const QString& text)
{
    // The script conversion turns blank text into 0, so it is refused first. Text that is no
    // number becomes NaN and is refused below, as infinity is.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double number = QScriptValue(text).toNumber();
    return qIsFinite(number) ? std::optional(number) : std::nullopt;
}

QList<Token> lexicalAnalysis(const QString& expression)
{
    QList<Token> tokens;
    int position = 0;
    while (position < expression.size()) {
        const QChar c = expression[position];
        const QChar next = position + 1 < expression.size() ? expression[position + 1] : QChar();
        if (c == kQuote || c == kApostrophe) {
            const int closing = closingQuote(expression, position + 1, c);
            // A string that never closes ends the scan; the tokens found before it are still
            // returned.
            if (closing < 0)
                break;
            position = closing + 1;
        } else if (isAsciiDigit(c) || (c == kPoint && isAsciiDigit(next))) {
            // A number may start with its point, as in ".5", so this case comes before that of a
            // member.
            position = endOfNumber(expression, position);
        } else if (c == kPoint) {
            // A member of whatever stands before the point: never a variable.
            position = endOfName(expression, skipSpaces(expression, position + 1));
        } else if (startsName(c)) {
            const int end = endOfName(expression, position);
            const int after = skipSpaces(expression, end);
            // Spaces before the point do not matter: in "a .b" the token "a" has a member, and "b"
            // is then passed over by the branch above.
            const bool hasMember = after < expression.size() && expression[after] == kPoint;
            tokens.append({position, end - position, hasMember});
            position = end;
        } else {
            ++position;
        }
    }
    return tokens;
}

QList<Token> enumVariables(const QString& expression)
{
    QList<Token> tokens = lexicalAnalysis(expression);
    const auto isReserved = [&](const Token& token) { return reservedWords().contains(nameOf(token, expression)); };
    // remove_if keeps the order, so the starts still rise, which the backward insertion in
    // formatExpression needs.
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), isReserved), tokens.end());
    return tokens;
}

QSet<QString> enumVariableNames(const QString& expression)
{
    QSet<QString> names;
    const QList<Token> tokens = enumVariables(expression);
    for (const Token& token : tokens)
        names.insert(nameOf(token, expression));
    return names;
}

QString formatExpression(const QString& expression, const QString& prefix)
{
    QSet<QString> usedObjects;
    // Without object names every variable gets `prefix`: "a + b.c" with "p." becomes "p.a +
    // p.b.c".
    return formatExpression(expression, {}, usedObjects, prefix, {});
}

// A name gets the object prefix only when it is in `objectNames` and a point follows it. With "o"
// as an object and the prefixes "v." and "m.", "o.x + o" becomes "m.o.x + v.o". Names are added to
// `usedObjects`, which is not emptied first, so one set can collect over several calls.
QString formatExpression(const QString& expression, const QSet<QString>& objectNames, QSet<QString>& usedObjects,
                         const QString& variablePrefix, const QString& objectPrefix)
{
    // Trimmed before the scan, as the tokens' positions must fit the text that is changed.
    QString text = expression.trimmed();
    const QList<Token> tokens = enumVariables(text);
    // Backwards, so that an insertion does not move the tokens still to come.
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        // Read from the changing text, which works because earlier insertions all lie behind this
        // token.
        const QString name = nameOf(*token, text);
        const bool isObject = token->hasMember && objectNames.contains(name);
        if (isObject)
            usedObjects.insert(name);
        text.insert(token->start, isObject ? objectPrefix : variablePrefix);
    }
    return text;
}

QString toScriptString(const QString& text)
{
    QString literal(kQuote);
    literal.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (const int escape = kEscapedCharacters.indexOf(c); escape >= 0)
            literal.append(kBackslash).append(kEscapeLetters[escape]);
        else if (std::find(std::begin(kUnicodeEscaped), std::end(kUnicodeEscaped), c) != std::end(kUnicodeEscaped))
            literal.append(QStringLiteral("\\u%1").arg(c.unicode(), kUnicodeEscapeDigits, 16, QLatin1Char('0')));
        else
            literal.append(c);
    }
    return literal.append(kQuote);
}

// The way back from toScriptString. Text that does not start with a double quote is returned
// trimmed, with its backslashes untouched.
QString stringValue(const QString& literal)
{
    QString text = literal.trimmed();
    if (!text.startsWith(kQuote))
        return text;

    // The last quote is dropped only when it closes the literal. In "a\" it is protected, so it
    // stays and the result is a followed by a quote; a lone quote gives an empty text.
    if (closingQuote(text, 1) == text.size() - 1)
        text.chop(1);
    return unescape(text.mid(1));
}

} // namespace ztcb::script
