#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_input_text.h"

#include <string>
#include <utility>

namespace ztc {

/// A box into which the learner types.
class ElementInputText final : public ElementKind<ElementInputText>
{
public:
    static constexpr char kTypeName[] = "inputText";

    explicit ElementInputText(int id = 0)
        : ElementKind(id)
    {
        AddProperty(std::make_unique<PropertyInputText>());
    }

    const std::string& GetPlaceholderText() const { return Settings().placeholderText; }
    void SetPlaceholderText(std::string text) { Settings().placeholderText = std::move(text); }
    int GetFontSize() const { return Settings().fontSize; }
    void SetFontSize(int size) { Settings().fontSize = size; }
    int GetMaxLength() const { return Settings().maxLength; }
    void SetMaxLength(int length) { Settings().maxLength = length; }
    const std::string& GetText() const { return Settings().text; }
    void SetText(std::string text) { Settings().text = std::move(text); }
    /// Whether only digits may be typed.
    bool GetDigitalOnly() const { return m_digitalOnly; }
    void SetDigitalOnly(bool digitalOnly) { m_digitalOnly = digitalOnly; }

private:
    PropertyInputText& Settings() const { return *GetProperty<PropertyInputText>(); }

    bool m_digitalOnly = false;
};

} // namespace ztc
