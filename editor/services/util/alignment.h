#pragma once

#include "model/properties/property_text.h"

#include <QTextCharFormat>

// The model's text alignments as Qt's, and back. What has no counterpart is left, top and normal.
namespace util {

Qt::Alignment toQtHAlignment(ztc::TextHAlign alignment);
/// Looks at the whole value: a horizontal flag joined with a vertical one is "left", except for Qt::AlignCenter.
ztc::TextHAlign toTyvHAlignment(int flags);

Qt::Alignment toQtVAlignment(ztc::TextVAlign alignment);
ztc::TextVAlign toTyvVAlignment(int flags);

QTextCharFormat::VerticalAlignment toQtVerticalAlignment(ztc::TextScript script);
ztc::TextScript toTyvTextScript(QTextCharFormat::VerticalAlignment alignment);

} // namespace util
