#pragma once

#include "model/element.h"
#include "model/element_list.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/object.h"
#include "model/resource_id_set.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

using TriggerListVisitor = std::function<void(const TriggerList&)>;

/// One layer of a page: its elements, and the drag-and-drop exercise among them.
class Layer : public Object
{
public:
    explicit Layer(int id);
    /// A twin with the same ids throughout, but not selected.
    Layer(const Layer& other);

    std::unique_ptr<Layer> Clone() const { return std::make_unique<Layer>(*this); }

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    /// Whether clicks reach the layers below.
    bool IsPenetrable() const { return m_penetrable; }
    void SetPenetrable(bool penetrable) { m_penetrable = penetrable; }
    bool IsBaseLayer() const { return m_isBaseLayer; }
    void SetBaseLayer(bool isBaseLayer) { m_isBaseLayer = isBaseLayer; }
    /// Sets the flag and what goes with it: index 0, not penetrable, visible everywhere and selected.
    void MakeBaseLayer();
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    const std::string& GetColor() const { return m_color; }
    void SetColor(std::string color) { m_color = std::move(color); }

    /// How the editor shows the layer.
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSceneVisible() const { return m_sceneVisible; }
    void SetSceneVisible(bool visible) { m_sceneVisible = visible; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

    ElementList& GetElements() { return m_elements; }
    const ElementList& GetElements() const { return m_elements; }
    DragDropExercise& GetExercise() { return m_exercise; }
    const DragDropExercise& GetExercise() const { return m_exercise; }

    bool ContainsElement(std::string_view typeName) const { return m_elements.ContainsElement(typeName); }
    bool ContainsExerciseWidget() const { return m_elements.ContainsExerciseWidget(); }

    /// Visits the triggers that belong to no element: the layer's, each question's and the exercise's.
    void ForEachOwnTriggerList(const TriggerListVisitor& visit) const;

    bool IsResourceUsed(const std::string& id) const;
    void GetResourceList(ResourceIdSet& ids) const { CollectResources(ids, ResourceScope::Needed); }
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const;
    /// Changes the elements only.
    void MapNewResource(const std::string& oldId, const std::string& newId) { m_elements.MapNewResource(oldId, newId); }
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
    {
        m_elements.GetHtmlList(htmls, forPlayer);
    }

private:
    int m_index = 0;
    bool m_penetrable = true;
    bool m_isBaseLayer = false;
    bool m_visible = false;
    bool m_selected = false;
    bool m_sceneVisible = false;
    bool m_expanded = false;
    std::string m_color;
    ElementList m_elements;
    DragDropExercise m_exercise;
};

} // namespace ztc
