/*
 * Maps property types to the functions that make their editing panels. A factory gets the parent
 * widget, the courseware, the property and the elements, and returns a new panel. One template
 * serves the panels that need nothing beyond construction, and the text panel has a function of
 * its own. A new kind of panel needs a row in the table of builtInPanels().
 */
#include "editor/properties/built_in_panels.h"

#include "editor/properties/dynamic_panel/property_dynamic_panel_widget.h"
#include "editor/properties/forms/form_panels.h"
#include "editor/properties/layout/property_layout_widget.h"
#include "editor/properties/media/media_panels.h"
#include "editor/properties/shape/style_panels.h"
#include "editor/properties/table/table_panels.h"
#include "editor/properties/text/property_text_widget.h"

namespace property_panels {

namespace {

// Puts the factory's arguments in the order that panel constructors take them, with the parent
// last. A class fits this template if it derives from PropertyWidget and has such a constructor;
// any other needs its own function, like the text panel.
template <typename Panel>
PropertyWidget* create(QWidget* parent, Courseware* courseware, ztc::Property& property,
                       const QList<Element*>& elements)
{
    return new Panel(courseware, property, elements, parent);
}

PropertyWidget* createTextPanel(QWidget* parent, Courseware* courseware, ztc::Property& property,
                                const QList<Element*>& elements)
{
    auto* panel = new PropertyTextWidget(courseware, property, elements, parent);
    // Gives the panel its preferred size before the caller sees it, which create() leaves to the
    // panel itself.
    panel->resize(panel->sizeHint());
    return panel;
}

} // namespace

QHash<int, PropertyPanelRegistry::PanelFactory> builtInPanels()
{
    const std::pair<ztc::PropertyType, PropertyPanelRegistry::PanelFactory> table[] = {
        {ztc::PropertyType::Layout, &create<PropertyLayoutWidget>},
        {ztc::PropertyType::Text, &createTextPanel},
        {ztc::PropertyType::Audio, &create<PropertyAudioWidget>},
        {ztc::PropertyType::Video, &create<PropertyVideoWidget>},
        {ztc::PropertyType::Picture, &create<PropertyPictureWidget>},
        {ztc::PropertyType::Shape, &create<PropertyShapeWidget>},
        {ztc::PropertyType::LineStyle, &create<PropertyLineStyleWidget>},
        {ztc::PropertyType::PenStyle, &create<PropertyPenStyleWidget>},
        {ztc::PropertyType::BackgroundBorder, &create<PropertyBackgroundBorderWidget>},
        {ztc::PropertyType::SummaryControl, &create<PropertySummaryControlWidget>},
        {ztc::PropertyType::Widget, &create<PropertyWidgetWidget>},
        {ztc::PropertyType::InputText, &create<PropertyInputWidget>},
        {ztc::PropertyType::Wordpad, &create<PropertyWordpadWidget>},
        {ztc::PropertyType::Table, &create<PropertyTableWidget>},
        {ztc::PropertyType::DynamicPanel, &create<PropertyDynamicPanelWidget>},
        {ztc::PropertyType::BorderTable, &create<PropertyTableBorderWidget>},
    };
    QHash<int, PropertyPanelRegistry::PanelFactory> panels;
    // The hash is keyed by plain int, hence the cast. Each type should have one row, since
    // insert() replaces an earlier factory and the last row would win.
    for (const auto& [type, factory] : table)
        panels.insert(static_cast<int>(type), factory);
    return panels;
}

} // namespace property_panels
