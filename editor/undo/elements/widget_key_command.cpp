#include "editor/undo/elements/widget_key_command.h"

#include "editor/document/elements/element.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_widget.h"

namespace undo_cmds {

namespace {

ztc::ElementWidget* widgetOf(Element* element)
{
    return element ? dynamic_cast<ztc::ElementWidget*>(element->model()) : nullptr;
}

} // namespace

WidgetServiceCommand::WidgetServiceCommand(Element& widget, std::string key, bool ready)
    : ElementUndoCommand(ElementCommandKind::Properties, widget)
    , m_key(std::move(key))
    , m_ready(ready)
{
    setText(stepName("Widget Service"));
    if (const ztc::ElementWidget* model = widgetOf(&widget)) {
        m_oldKey = model->GetKey();
        m_oldReady = model->GetWidgetReady();
    }
}

WidgetServiceCommand* WidgetServiceCommand::key(Element& widget, const std::string& key)
{
    const ztc::ElementWidget* model = widgetOf(&widget);
    return new WidgetServiceCommand(widget, key, model && model->GetWidgetReady());
}

WidgetServiceCommand* WidgetServiceCommand::ready(Element& widget)
{
    const ztc::ElementWidget* model = widgetOf(&widget);
    return new WidgetServiceCommand(widget, model ? model->GetKey() : std::string(), true);
}

void WidgetServiceCommand::undo()
{
    for (Element* element : elements()) {
        if (ztc::ElementWidget* model = widgetOf(element)) {
            model->SetKey(m_oldKey);
            model->SetWidgetReady(m_oldReady);
        }
    }
}

void WidgetServiceCommand::redo()
{
    for (Element* element : elements()) {
        if (ztc::ElementWidget* model = widgetOf(element)) {
            model->SetKey(m_key);
            model->SetWidgetReady(m_ready);
        }
    }
}

} // namespace undo_cmds
