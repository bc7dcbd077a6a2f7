#pragma once

#include <QList>
#include <QSet>
#include <QString>

/// Turns the expressions that authors write into text for the script engine.
///
/// A string literal stands in double quotes, and a backslash inside it protects the next character.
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
/// Whether the text is one string literal, with nothing but spaces around it.
bool isString(const QString& text);
/// Whether the text is a number.
bool isDigit(const QString& text);

/// All names outside string literals, keywords included, in order of position.
QList<Token> lexicalAnalysis(const QString& expression);
/// The names of variables and objects.
QList<Token> enumVariables(const QString& expression);
QSet<QString> enumVariableNames(const QString& expression);

/// The trimmed expression with `prefix` before every variable.
QString formatExpression(const QString& expression, const QString& prefix);
/// The same, but a name of `objectNames` that has a member gets `objectPrefix` and is added to `usedObjects`.
QString formatExpression(const QString& expression, const QSet<QString>& objectNames, QSet<QString>& usedObjects,
                         const QString& variablePrefix, const QString& objectPrefix);

/// The literal for a text, with backslashes, double quotes, line feeds and carriage returns escaped.
QString toScriptString(const QString& text);
/// The text of a literal: the inverse of toScriptString(). Other backslashes stay, and unquoted text is only trimmed.
QString stringValue(const QString& literal);

} // namespace ztcb::script
