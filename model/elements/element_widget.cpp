/*
 * Attaches the settings that the header's accessors dereference, and derives readiness from them
 * or from the user data.
 */
#include "model/elements/element_widget.h"

namespace ztc {

ElementWidget::ElementWidget(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyWidget>());
}

bool ElementWidget::GetWidgetReady() const
{
    return Settings().ready || m_userData.find("ppt") != std::string::npos;
}

} // namespace ztc
