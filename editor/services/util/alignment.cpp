/*
 * Translates horizontal, vertical and script alignment between the model's enums and Qt's, with
 * one pair of functions for each. They keep no state, and the values that the model's side
 * produces survive the way to Qt and back.
 */
#include "editor/services/util/alignment.h"

namespace util {

Qt::Alignment toQtHAlignment(ztc::TextHAlign alignment)
{
    switch (alignment) {
    case ztc::TextHAlign::Center:
        // Qt::AlignCenter is AlignHCenter and AlignVCenter together, so this result carries a
        // vertical flag as well.
        return Qt::AlignCenter;
    case ztc::TextHAlign::Right:
        return Qt::AlignRight;
    case ztc::TextHAlign::Justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// Compares whole values, not single bits. AlignRight is accepted with AlignAbsolute, which only
// stops Qt from mirroring it in right-to-left layouts.
ztc::TextHAlign toTyvHAlignment(int flags)
{
    switch (flags) {
    case Qt::AlignRight:
    case Qt::AlignRight | Qt::AlignAbsolute:
        return ztc::TextHAlign::Right;
    case Qt::AlignHCenter:
    case Qt::AlignVCenter:
    case Qt::AlignCenter:
        return ztc::TextHAlign::Center;
    case Qt::AlignJustify:
        return ztc::TextHAlign::Justify;
    default:
        return ztc::TextHAlign::Left;
    }
}

Qt::Alignment toQtVAlignment(ztc::TextVAlign alignment)
{
    if (alignment == ztc::TextVAlign::Center)
        return Qt::AlignVCenter;
    return alignment == ztc::TextVAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
}

// Whole values here too: AlignBottom joined with AlignRight equals neither constant and becomes
// Top.
ztc::TextVAlign toTyvVAlignment(int flags)
{
    if (flags == Qt::AlignVCenter)
        return ztc::TextVAlign::Center;
    return flags == Qt::AlignBottom ? ztc::TextVAlign::Bottom : ztc::TextVAlign::Top;
}

QTextCharFormat::VerticalAlignment toQtVerticalAlignment(ztc::TextScript script)
{
    if (script == ztc::TextScript::Superscript)
        return QTextCharFormat::AlignSuperScript;
    return script == ztc::TextScript::Subscript ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
}

// Qt's further values, such as AlignMiddle, become Normal and cannot be restored from it.
ztc::TextScript toTyvTextScript(QTextCharFormat::VerticalAlignment alignment)
{
    if (alignment == QTextCharFormat::AlignSuperScript)
        return ztc::TextScript::Superscript;
    return alignment == QTextCharFormat::AlignSubScript ? ztc::TextScript::Subscript : ztc::TextScript::Normal;
}

} // namespace util
