#pragma once

#include <QColor>
#include <QFont>

#include <string>

namespace ztcp {

/// The family of the texts that the player itself puts on a page.
inline constexpr char kPageFontFamily[] = "Source Han Sans CN Regular";

/// A colour of the model. An empty or unknown name is transparent.
inline QColor modelColor(const std::string& name)
{
    const QColor color(QString::fromStdString(name));
    return color.isValid() ? color : QColor(Qt::transparent);
}

/// The font as an edit on a page needs it, which is drawn at any scale and over any colour. It is hinted vertically
/// only: glyphs hinted to the pixels of a small scale grow wider than their share of the line and close its spaces.
inline QFont pageFont(QFont font)
{
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace ztcp
