/*
 * Stores z values under page and element ids and writes them back by the same ids. One recursive
 * walk serves both directions, so they reach the same kinds of elements.
 */
#include "editor/undo/element_depths.h"

#include "model/element.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/state.h"

#include <functional>

namespace undo_cmds {

namespace {

void forEachElement(const ztc::Page& page, const std::function<void(ztc::Element&)>& visit)
{
    // A named std::function lets the lambda call itself for nested children and state members. It
    // captures by reference and must not outlive this call.
    const std::function<void(ztc::Element&)> walk = [&](ztc::Element& element) {
        visit(element);
        for (ztc::Element* child : element.GetChildren())
            walk(*child);
        for (ztc::State* state : element.GetStates()) {
            for (ztc::Element* member : state->GetElements())
                walk(*member);
        }
    };
    for (ztc::Layer* layer : page.GetLayers()) {
        for (ztc::Element* element : layer->GetElements())
            walk(*element);
    }
}

} // namespace

void ElementDepths::record(const ztc::Page& page)
{
    // Recording a page twice keeps the latest value of each element found, while ids no longer on
    // the page keep their earlier entry.
    QHash<int, int>& depths = m_depths[page.GetId()];
    forEachElement(page, [&depths](ztc::Element& element) { depths.insert(element.GetId(), element.GetZValue()); });
}

void ElementDepths::restore(ztc::Page& page) const
{
    const auto found = m_depths.constFind(page.GetId());
    if (found == m_depths.constEnd())
        return;
    const QHash<int, int>& depths = *found;
    forEachElement(page, [&depths](ztc::Element& element) {
        // Elements without a recorded value keep the depth they have.
        const auto depth = depths.constFind(element.GetId());
        if (depth != depths.constEnd())
            element.SetZValue(*depth);
    });
}

} // namespace undo_cmds
