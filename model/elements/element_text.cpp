/*
 * Sets up the text style and the box behind it, and ignores empty values in two setters.
 */
#include "model/elements/element_text.h"

namespace ztc {

ElementText::ElementText(int id)
    : ElementKind(id)
{
    AddProperty(MakeEditorOnlyProperty<PropertyText>());

    // Created without `MakeEditorOnlyProperty`, so unlike the text style it is not taken out of
    // the player's output here.
    auto invisibleBox = std::make_unique<PropertyShape>();
    invisibleBox->color = invisibleBox->fillColor = "#00ffffff";
    invisibleBox->thickness = 0;
    AddProperty(std::move(invisibleBox));
}

void ElementText::SetLineLetters(std::string lineLetters)
{
    if (!lineLetters.empty())
        m_lineLetters = std::move(lineLetters);
}

void ElementText::SetFontFamily(std::string family)
{
    if (!family.empty())
        Style().fontFamily = std::move(family);
}

} // namespace ztc
