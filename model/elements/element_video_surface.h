#pragma once

#include "model/elements/element_kind.h"

namespace ztc {

/// The place on a page where the story's primary video is shown.
class ElementVideoSurface final : public ElementKind<ElementVideoSurface>
{
public:
    static constexpr char kTypeName[] = "videoSurface";
    using ElementKind::ElementKind;
};

} // namespace ztc
