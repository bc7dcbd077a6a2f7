#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

/// The settings of an input box.
struct PropertyInputText : PropertyRecord<PropertyInputText, PropertyType::InputText>
{
    static constexpr int kUnlimitedLength = -1;

    std::string placeholderText;
    int fontSize = 20;
    int maxLength = kUnlimitedLength;
    std::string text; ///< What the box holds before the learner types.
};

} // namespace ztc
