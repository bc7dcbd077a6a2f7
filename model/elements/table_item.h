#pragma once

#include "model/properties/property_border_table.h"
#include "model/properties/property_text.h"

#include <string>
#include <utility>

namespace ztc {

/// One cell of a table, with its own border style and text style.
class TableItem
{
public:
    /// Bits of the border mask.
    static constexpr int kBorderLeft = 1;
    static constexpr int kBorderTop = 2;
    static constexpr int kBorderRight = 4;
    static constexpr int kBorderBottom = 8;
    static constexpr int kAllBorders = kBorderLeft | kBorderTop | kBorderRight | kBorderBottom;

    /// Bits of the skew type: the diagonals that start at the top left and at the top right corner.
    static constexpr int kSkewFromTopLeft = 1;
    static constexpr int kSkewFromTopRight = 2;

    TableItem() = default;
    /// Copies the styles; a null style leaves the defaults.
    TableItem(const PropertyBorderTable* borderStyle, const PropertyText* textStyle)
        : m_borderStyle(borderStyle ? *borderStyle : PropertyBorderTable())
        , m_textStyle(textStyle ? *textStyle : PropertyText())
    {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    /// Only the top left cell of a merged area has spans above 1.
    int GetRowSpan() const { return m_rowSpan; }
    void SetRowSpan(int span) { m_rowSpan = span; }
    int GetColumnSpan() const { return m_columnSpan; }
    void SetColumnSpan(int span) { m_columnSpan = span; }

    int GetSkewType() const { return m_skewType; }
    void SetSkewType(int type) { m_skewType = type; }
    int GetBorderMask() const { return m_borderMask; }
    void SetBorderMask(int mask) { m_borderMask = mask; }

    /// Where two cells share a border, that of the cell with the higher z-order shows.
    int GetZorder() const { return m_zorder; }
    void SetZorder(int zorder) { m_zorder = zorder; }

    const PropertyBorderTable& GetBorderStyleOption() const { return m_borderStyle; }
    PropertyBorderTable& GetBorderStyleOption() { return m_borderStyle; }
    void SetBorderStyleOption(const PropertyBorderTable& style) { m_borderStyle = style; }

    const std::string& GetBackgroundColor() const { return m_borderStyle.fillColor; }
    void SetBackgroundColor(std::string color) { m_borderStyle.fillColor = std::move(color); }
    void SetBorderColor(std::string color) { m_borderStyle.color = std::move(color); }
    void SetBorderLineType(LineType type) { m_borderStyle.lineType = type; }
    void SetBorderThickness(int thickness) { m_borderStyle.thickness = thickness; }

    const PropertyText& GetTextStyleOption() const { return m_textStyle; }
    PropertyText& GetTextStyleOption() { return m_textStyle; }
    void SetTextStyleOption(const PropertyText& style) { m_textStyle = style; }

    void SetFontSize(int size) { m_textStyle.fontSize = size; }
    void SetFontColor(std::string color) { m_textStyle.fontColor = std::move(color); }
    void SetFontFamily(std::string family) { m_textStyle.fontFamily = std::move(family); }
    void SetTextHAlign(TextHAlign align) { m_textStyle.hAlign = align; }
    void SetTextVAlign(TextVAlign align) { m_textStyle.vAlign = align; }
    void SetBold(bool bold) { m_textStyle.bold = bold; }
    void SetUnderline(bool underline) { m_textStyle.underline = underline; }
    void SetItalic(bool italic) { m_textStyle.italic = italic; }
    void SetStrikeOut(bool strikeOut) { m_textStyle.strikeOut = strikeOut; }

    /// Takes the other cell's border style and text style, and nothing else.
    void CopyStyleOptions(const TableItem& other)
    {
        m_borderStyle = other.m_borderStyle;
        m_textStyle = other.m_textStyle;
    }

private:
    std::string m_text;
    int m_rowSpan = 1;
    int m_columnSpan = 1;
    int m_skewType = 0;
    int m_borderMask = kAllBorders;
    int m_zorder = 0;
    PropertyBorderTable m_borderStyle;
    PropertyText m_textStyle;
};

} // namespace ztc
