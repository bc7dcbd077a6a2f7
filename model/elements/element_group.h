#pragma once

#include "model/elements/element_kind.h"

namespace ztc {

/// Several elements that are moved and shown as one. The members are its children.
class ElementGroup final : public ElementKind<ElementGroup>
{
public:
    static constexpr char kTypeName[] = "group";
    using ElementKind::ElementKind;
};

} // namespace ztc
