#pragma once

#include "model/libraries/text_style.h"
#include "model/owning_list.h"

#include <string>
#include <utility>
#include <vector>

namespace ztc {

/// A courseware's named text styles and the theme colours of its colour pickers.
class StyleLibrary
{
public:
    void Clear();

    const std::vector<std::string>& GetThemeColors() const { return m_themeColors; }
    void SetThemeColors(std::vector<std::string> colors) { m_themeColors = std::move(colors); }

    const OwningList<TextStyle>& GetStyles() const { return m_styles; }
    int GetStyleCount() const { return m_styles.GetCount(); }
    TextStyle* GetStyleAt(int index) const { return m_styles.GetAt(index); }
    /// Appends a copy and returns it. Names need not be unique.
    TextStyle* AddStyle(const TextStyle& style);
    void RemoveStyle(int index) { m_styles.RemoveAt(index); }

    /// The first style that equals `text` in everything but list type and line height, or null.
    TextStyle* MatchedStyle(const PropertyText& text) const;

    /// Styles refer to no resources.
    bool IsResourceUsed(const std::string&) const { return false; }

private:
    std::vector<std::string> m_themeColors;
    OwningList<TextStyle> m_styles;
};

} // namespace ztc
