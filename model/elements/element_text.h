#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_shape.h"
#include "model/properties/property_text.h"

#include <string>
#include <utility>

namespace ztc {

/// A box of rich text.
class ElementText final : public ElementKind<ElementText>
{
public:
    static constexpr char kTypeName[] = "text";
    /// The character count of a text that the editor has not counted yet.
    static constexpr int kUncountedCharacters = 9999999;

    explicit ElementText(int id = 0);

    /// The text as the editor's HTML.
    const std::string& GetContent() const { return m_content; }
    void SetContent(std::string html) { m_content = std::move(html); }
    /// The HTML that is published for the player; the editor prepares it from the content.
    const std::string& GetPlayerContent() const { return m_playerContent; }
    void SetPlayerContent(std::string html) { m_playerContent = std::move(html); }
    /// The letters of each line, as the editor measured them. Setting an empty text changes nothing.
    const std::string& GetLineLetters() const { return m_lineLetters; }
    void SetLineLetters(std::string lineLetters);
    /// Back to not measured, as an undo gives a text back that had no letters.
    void ClearLineLetters() { m_lineLetters.clear(); }
    int GetCharacterCount() const { return m_characterCount; }
    void SetCharacterCount(int count) { m_characterCount = count; }

    int GetFontSize() const { return Style().fontSize; }
    void SetFontSize(int size) { Style().fontSize = size; }
    const std::string& GetFontColor() const { return Style().fontColor; }
    void SetFontColor(std::string color) { Style().fontColor = std::move(color); }
    const std::string& GetFontFamily() const { return Style().fontFamily; }
    /// An empty family changes nothing.
    void SetFontFamily(std::string family);
    TextHAlign GetTextHAlign() const { return Style().hAlign; }
    void SetTextHAlign(TextHAlign align) { Style().hAlign = align; }
    TextVAlign GetTextVAlign() const { return Style().vAlign; }
    void SetTextVAlign(TextVAlign align) { Style().vAlign = align; }
    TextScript GetTextScript() const { return Style().script; }
    void SetTextScript(TextScript script) { Style().script = script; }
    bool IsBold() const { return Style().bold; }
    void SetBold(bool bold) { Style().bold = bold; }
    bool IsItalic() const { return Style().italic; }
    void SetItalic(bool italic) { Style().italic = italic; }
    bool IsUnderline() const { return Style().underline; }
    void SetUnderline(bool underline) { Style().underline = underline; }
    bool IsStrikeOut() const { return Style().strikeOut; }
    void SetStrikeOut(bool strikeOut) { Style().strikeOut = strikeOut; }
    bool IsTextArea() const { return Style().textArea; }
    void SetTextArea(bool textArea) { Style().textArea = textArea; }
    TextAdjust GetTextAdjust() const { return Style().textAdjust; }
    void SetTextAdjust(TextAdjust adjust) { Style().textAdjust = adjust; }
    /// In percent; a value below 50 is stored as 100.
    int GetLineHeight() const { return Style().lineHeight; }
    void SetLineHeight(int percent) { Style().lineHeight = PropertyText::UsableLineHeight(percent); }

    /// The background and border of the box.
    PropertyShape* GetShapeProperty() const { return GetProperty<PropertyShape>(); }

private:
    PropertyText& Style() const { return *GetProperty<PropertyText>(); }

    std::string m_content;
    std::string m_playerContent;
    std::string m_lineLetters;
    int m_characterCount = kUncountedCharacters;
};

} // namespace ztc
