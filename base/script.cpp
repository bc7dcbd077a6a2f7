#include "base/script.h"

#include <algorithm>

namespace ztcb::script {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kBackslash = u'\\';

// A character of the first text is written as a backslash and the character at the same place in the second.
const QLatin1String kEscapedCharacters("\\\"\n\r");
const QLatin1String kEscapeLetters("\\\"nr");

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

int endOfName(const QString& text, int position)
{
    while (position < text.size() && continuesName(text[position]))
        ++position;
    return position;
}

/// The position of the first quote from `position` on that no backslash protects; -1 when there is none.
int closingQuote(const QString& text, int position)
{
    for (; position < text.size(); ++position) {
        if (text[position] == kQuote)
            return position;
        if (text[position] == kBackslash)
            ++position;
    }
    return -1;
}

bool isLiteral(const QString& expression)
{
    const QString text = expression.trimmed();
    return isString(text) || isJavaScriptKeyword(text.toLower()) || isDigit(text);
}

QString nameOf(const Token& token, const QString& expression)
{
    return expression.mid(token.start, token.length);
}

QString unescape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const int escape = text[i] == kBackslash && i + 1 < text.size() ? kEscapeLetters.indexOf(text[i + 1]) : -1;
        if (escape < 0) {
            result += text[i];
        } else {
            result += kEscapedCharacters[escape];
            ++i;
        }
    }
    return result;
}

} // namespace

bool isJavaScriptKeyword(const QString& word)
{
    return word == u"true" || word == u"false";
}

bool isString(const QString& text)
{
    const auto isSpace = [](QChar c) { return c == u' '; };
    const int opening = text.indexOf(kQuote);
    const int closing = opening < 0 ? -1 : closingQuote(text, opening + 1);
    return closing >= 0 && std::all_of(text.begin(), text.begin() + opening, isSpace)
           && std::all_of(text.begin() + closing + 1, text.end(), isSpace);
}

bool isDigit(const QString& text)
{
    bool isNumber = false;
    text.toDouble(&isNumber);
    return isNumber;
}

QList<Token> lexicalAnalysis(const QString& expression)
{
    QList<Token> tokens;
    int position = 0;
    while (position < expression.size()) {
        if (expression[position] == kQuote) {
            const int closing = closingQuote(expression, position + 1);
            if (closing < 0)
                break;
            position = closing + 1;
        } else if (startsName(expression[position])) {
            const int end = endOfName(expression, position);
            const bool hasMember = end < expression.size() && expression[end] == u'.';
            tokens.append({position, end - position, hasMember});
            position = hasMember ? endOfName(expression, end + 1) : end;
        } else {
            ++position;
        }
    }
    return tokens;
}

QList<Token> enumVariables(const QString& expression)
{
    if (isLiteral(expression))
        return {};

    QList<Token> tokens = lexicalAnalysis(expression);
    const auto isKeyword = [&](const Token& token) { return isJavaScriptKeyword(nameOf(token, expression)); };
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), isKeyword), tokens.end());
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
    return formatExpression(expression, {}, usedObjects, prefix, {});
}

QString formatExpression(const QString& expression, const QSet<QString>& objectNames, QSet<QString>& usedObjects,
                         const QString& variablePrefix, const QString& objectPrefix)
{
    QString text = expression.trimmed();
    const QList<Token> tokens = enumVariables(text);
    // Backwards, so that an insertion does not move the tokens still to come.
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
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
        else
            literal.append(c);
    }
    return literal.append(kQuote);
}

QString stringValue(const QString& literal)
{
    QString text = literal.trimmed();
    if (!text.startsWith(kQuote))
        return text;

    if (closingQuote(text, 1) == text.size() - 1)
        text.chop(1);
    return unescape(text.mid(1));
}

} // namespace ztcb::script
