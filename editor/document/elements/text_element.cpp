#include "editor/document/elements/text_element.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/text_util.h"
#include "editor/services/fonts/font_settings.h"
#include "model/elements/element_text.h"
#include "model/properties/property_shape.h"

#include <QColor>

TextElement::TextElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, true, false, false)
{
    auto* text = model->As<ztc::ElementText>();
    if (!text)
        return;
    // Stored line heights are restored once, where documents are read; doing it here would grow them at each copy.
    const QString stored = QString::fromStdString(text->GetContent());
    QString html = stored;
    FontSettings::instance()->displaceUsedFamilies(html);
    text_util::displacePreviousLineHeight(html);
    text_util::displaceExceptionCharacters(html);
    text_util::displaceMargins(html);
    if (html != stored)
        text->SetContent(html.toStdString());
}

void TextElement::setSelection(int anchor, int position)
{
    m_selectionStart = qMin(anchor, position);
    m_selectionEnd = qMax(anchor, position);
}

void TextElement::setCharacterCount(int count, void* sender)
{
    auto* text = model()->As<ztc::ElementText>();
    if (!text || text->GetCharacterCount() == count)
        return;
    text->SetCharacterCount(count);
    notifyChanged(element_change::CharacterCount, ztc::PropertyType(0), sender);
}

void TextElement::announceStyleShown(void* sender)
{
    reportUnmodified(element_change::Refresh, ztc::PropertyType::Text, sender);
}

bool TextElement::hasInvisibleBorder() const
{
    const auto* text = model()->As<ztc::ElementText>();
    const ztc::PropertyShape* outline = text ? text->GetShapeProperty() : nullptr;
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
    if (outline && outline->color == kNoColour)
        outline->thickness = 0;
}

void TextElement::beginToSave()
{
    Element::beginToSave();
    if (auto* text = model()->As<ztc::ElementText>())
        element_util::updateTextPlayerContent(*text);
}
