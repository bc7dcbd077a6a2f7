#pragma once

#include <QString>

#include <algorithm>
#include <optional>

/// The text that a single-quoted JavaScript literal with this body stands for, as a page's engine reads it; none when
/// the body would end the literal early, break its line, or hold an escape whose meaning is not its character.
inline std::optional<QString> javaScriptLiteralValue(const QString& body)
{
    QString value;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == '\'' || c == '\n' || c == '\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return std::nullopt;
        if (c != '\\') {
            value += c;
            continue;
        }
        if (++i == body.size())
            return std::nullopt;
        const QChar escape = body[i];
        if (escape == 'n') {
            value += '\n';
        } else if (escape == 'r') {
            value += '\r';
        } else if (escape == 'u') {
            const QStringRef digits = body.midRef(i + 1, 4);
            const auto isHex = [](QChar digit) { return QStringLiteral("0123456789abcdefABCDEF").contains(digit); };
            if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), isHex))
                return std::nullopt;
            value += QChar(digits.toUShort(nullptr, 16));
            i += 4;
        } else if (QStringLiteral("bftvx0123456789").contains(escape)) {
            return std::nullopt;
        } else {
            value += escape;
        }
    }
    return value;
}

/// The body of the single-quoted literal that opens at `at` in a script, up to its unescaped closing quote, with `at`
/// moved past that quote; none when no literal opens there or it never closes.
inline std::optional<QString> javaScriptLiteralAt(const QString& script, int& at)
{
    if (at >= script.size() || script[at] != '\'')
        return std::nullopt;
    for (int end = at + 1; end < script.size(); ++end) {
        if (script[end] == '\\') {
            ++end;
        } else if (script[end] == '\'') {
            const QString body = script.mid(at + 1, end - at - 1);
            at = end + 1;
            return body;
        }
    }
    return std::nullopt;
}
