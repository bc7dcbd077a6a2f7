#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

/// Turns the expressions that authors write into text for the script engine.
///
/// An expression is read by the script language's own tokens: string literals in double or single quotes, in which a
/// backslash protects the next character, numbers (with a fraction, an exponent, or in hexadecimal), names, and
/// members after a point. Every name that is no reserved word of the language and no member is a variable.
namespace ztcb::script {

/// A name that an expression refers to.
struct Token
{
    int start = 0;
    /// The length of the name alone, without a member.
    int length = 0;
    /// Whether a point and a member follow, as in "e12.text".
    bool hasMember = false;
};

/// Whether the word is "true" or "false", the only keywords that an expression may use.
bool isJavaScriptKeyword(const QString& word);
/// Whether the word is reserved by the script language, so that it can never name a variable in an expression.
bool isReservedWord(const QString& word);
/// Whether the text is one string literal, with nothing but spaces around it.
bool isString(const QString& text);
/// Whether QString::toDouble() reads the text.
bool isDigit(const QString& text);
/// The number that the script engine reads in a text, as a learner's answer is read: none for a blank text or one that
/// the engine reads as no finite number.
std::optional<double> toNumber(const QString& text);

/// All names outside string literals and numbers that are not members, reserved words included, in order of position.
QList<Token> lexicalAnalysis(const QString& expression);
/// The names of variables and objects: those of lexicalAnalysis() that are not reserved words.
QList<Token> enumVariables(const QString& expression);
QSet<QString> enumVariableNames(const QString& expression);

/// The trimmed expression with `prefix` before every variable. A literal comes back unchanged.
QString formatExpression(const QString& expression, const QString& prefix);
/// The same, but a name of `objectNames` that has a member gets `objectPrefix` and is added to `usedObjects`.
QString formatExpression(const QString& expression, const QSet<QString>& objectNames, QSet<QString>& usedObjects,
                         const QString& variablePrefix, const QString& objectPrefix);

/// The literal for a text, with backslashes, double quotes, line feeds and carriage returns escaped, and the characters
/// that the engine cannot take raw (line and paragraph separators, the byte order mark) as \uXXXX.
QString toScriptString(const QString& text);
/// The text of a literal: the inverse of toScriptString(). Other backslashes stay, and unquoted text is only trimmed.
QString stringValue(const QString& literal);

} // namespace ztcb::script
