#include "model/libraries/style_library.h"

#include <memory>
#include <tuple>

namespace ztc {
namespace {

// A style applied leaves the text's area as it was, so the area is no part of what a style is matched by.
auto MatchedFields(const PropertyText& t)
{
    return std::tie(t.fontSize, t.fontColor, t.fontFamily, t.hAlign, t.vAlign, t.script, t.bold, t.underline, t.italic,
                    t.strikeOut, t.textAdjust);
}

} // namespace

void StyleLibrary::Clear()
{
    m_themeColors.clear();
    m_styles.Clear();
}

TextStyle* StyleLibrary::AddStyle(const TextStyle& style)
{
    return m_styles.Add(std::make_unique<TextStyle>(style));
}

TextStyle* StyleLibrary::MatchedStyle(const PropertyText& text) const
{
    return m_styles.Find([&text](const TextStyle& style) { return MatchedFields(style) == MatchedFields(text); });
}

} // namespace ztc
