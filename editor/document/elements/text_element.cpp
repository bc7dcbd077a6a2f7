/*
 * Keeps a text box's stored HTML in one normal form and works out the style that the panels show
 * for it. The constructor passes the model's content through storedHtml, so the rest of the class
 * reads text already in that form. shownStyle parses that content into a temporary document and
 * lays the format found there over a copy of the record, without writing to the model. The border
 * methods work on the outline's record directly and do nothing where the model is no text or has
 * no outline.
 */
#include "editor/document/elements/text_element.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/text_util.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/util/alignment.h"
#include "model/elements/element_text.h"
#include "model/properties/property_shape.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The mode in which the canvas edits the text.
constexpr int kEditingMode = 2;
// The ink of letters whose record names no colour, as the canvas and the player show them.
const QColor kTextInk(0x33, 0x33, 0x33);

} // namespace

TextElement::TextElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, true, false, false)
{
    auto* text = model->As<ztc::ElementText>();
    if (!text)
        return;
    // The model is written only when normalising changed something, and directly, so making an
    // element reports no change.
    const QString stored = QString::fromStdString(text->GetContent());
    const QString html = storedHtml(stored);
    if (html != stored)
        text->SetContent(html.toStdString());
}

QString TextElement::storedHtml(QString html)
{
    // Stored line heights are restored once, where documents are read; doing it here would grow them at each copy.
    FontSettings::instance()->displaceUsedFamilies(html);
    // A "line-height:30px;" becomes "line-height:30; -qt-line-height-type: fixed;". With its "px"
    // gone the value is not matched again, so HTML that has been through here before keeps its
    // line heights.
    text_util::displacePreviousLineHeight(html);
    text_util::displaceExceptionCharacters(html);
    text_util::displaceMargins(html);
    text_util::cullUnsetLetterSpacing(html);
    return html;
}

// The direction of the selection is lost: an anchor of 9 and a position of 4 are kept as 4 and 9.
void TextElement::setSelection(int anchor, int position)
{
    m_selectionStart = qMin(anchor, position);
    m_selectionEnd = qMax(anchor, position);
}

void TextElement::setCharacterCount(int count, void* sender)
{
    auto* text = model()->As<ztc::ElementText>();
    // An unchanged count ends here, so repeated reports of the same number notify nobody.
    if (!text || text->GetCharacterCount() == count)
        return;
    text->SetCharacterCount(count);
    notifyChanged(element_change::CharacterCount, ztc::PropertyType(0), sender);
}

void TextElement::announceStyleShown(void* sender)
{
    reportUnmodified(element_change::Refresh, ztc::PropertyType::Text, sender);
}

ztc::PropertyText TextElement::shownStyle() const
{
    const auto* text = model()->As<ztc::ElementText>();
    if (!text)
        return {};
    ztc::PropertyText shown = *text->GetProperty<ztc::PropertyText>();
    if (currentMode() == kEditingMode || text->GetContent().empty())
        return shown;
    QTextDocument document;
    document.setHtml(QString::fromStdString(text->GetContent()));
    // Markup without a single character has no letter to take a format from, so the record stands.
    if (document.isEmpty())
        return shown;
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // With the whole document selected the cursor stands at its end, and charFormat gives the
    // format of the character before it. Each property is tested before use, because an unset one
    // would read as a default and overwrite the record.
    const QTextCharFormat letters = cursor.charFormat();
    if (letters.hasProperty(QTextFormat::FontWeight))
        shown.bold = letters.intProperty(QTextFormat::FontWeight) >= QFont::Bold;
    if (letters.hasProperty(QTextFormat::FontItalic))
        shown.italic = letters.fontItalic();
    if (letters.hasProperty(QTextFormat::FontUnderline) || letters.hasProperty(QTextFormat::TextUnderlineStyle))
        shown.underline = letters.fontUnderline();
    if (letters.hasProperty(QTextFormat::FontStrikeOut))
        shown.strikeOut = letters.fontStrikeOut();
    // The record stands where the letters have the colour that it gives them.
    if (const QColor colour = letters.foreground().color();
        letters.hasProperty(QTextFormat::ForegroundBrush) && colour != letterColour(shown))
        shown.fontColor = colour.name(QColor::HexArgb).toStdString();
    if (const QString family = letters.stringProperty(QTextFormat::FontFamily); !family.isEmpty())
        shown.fontFamily = family.toStdString();
    if (letters.hasProperty(QTextFormat::TextVerticalAlignment))
        shown.script = util::toTyvTextScript(letters.verticalAlignment());
    // A missing pixel size reads as 0, so letters sized in points leave the record's size.
    if (const int size = letters.intProperty(QTextFormat::FontPixelSize); size > 0)
        shown.fontSize = size;
    const QTextBlockFormat block = document.firstBlock().blockFormat();
    if (block.hasProperty(QTextFormat::BlockAlignment))
        shown.hAlign = util::toTyvHAlignment(static_cast<int>(block.alignment()));
    return shown;
}

// shownStyle compares through this, so a record with an empty colour stays empty when its letters
// are #333333.
QColor TextElement::letterColour(const ztc::PropertyText& style)
{
    const QColor colour(QString::fromStdString(style.fontColor));
    return colour.isValid() ? colour : kTextInk;
}

bool TextElement::hasInvisibleBorder() const
{
    const auto* text = model()->As<ztc::ElementText>();
    const ztc::PropertyShape* outline = text ? text->GetShapeProperty() : nullptr;
    // A colour such as "#00ff0000" counts as invisible, whatever its red, green and blue.
    return outline && outline->thickness != 0 && QColor(QString::fromStdString(outline->color)).alpha() == 0;
}

void TextElement::dropInvisibleBorder()
{
    if (hasInvisibleBorder())
        model()->As<ztc::ElementText>()->GetShapeProperty()->thickness = 0;
}

void TextElement::dropWidthOfUncolouredBorder()
{
    const auto* text = model()->As<ztc::ElementText>();
    ztc::PropertyShape* outline = text ? text->GetShapeProperty() : nullptr;
    // The text itself is compared, so another fully transparent colour, such as "#00000000", keeps
    // its width here, while dropInvisibleBorder would clear it.
    if (outline && outline->color == kNoColour)
        outline->thickness = 0;
}

void TextElement::beginToSave()
{
    Element::beginToSave();
    if (auto* text = model()->As<ztc::ElementText>())
        element_util::updateTextPlayerContent(*text);
}
