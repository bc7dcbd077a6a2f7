/*
 * Builds and copies a layer and gathers its resource ids from two sources: the trigger lists
 * outside its elements, reached through one visitor, and the element list, which reports for
 * itself.
 */
#include "model/layer.h"

namespace ztc {

Layer::Layer(int id)
    : Object(ObjectType::Layer, id)
    , m_exercise(DragDropExercise::GenUniqueId())
{}

// m_selected is left out, so it keeps its default of false.
Layer::Layer(const Layer& other)
    : Object(other)
    , m_index(other.m_index)
    , m_penetrable(other.m_penetrable)
    , m_isBaseLayer(other.m_isBaseLayer)
    , m_visible(other.m_visible)
    , m_sceneVisible(other.m_sceneVisible)
    , m_expanded(other.m_expanded)
    , m_color(other.m_color)
    , m_elements(other.m_elements)
    , m_exercise(other.m_exercise)
{}

void Layer::MakeBaseLayer()
{
    m_index = 0;
    m_penetrable = false;
    m_isBaseLayer = true;
    m_visible = true;
    m_selected = true;
    m_sceneVisible = true;
}

void Layer::ForEachOwnTriggerList(const TriggerListVisitor& visit) const
{
    visit(GetTriggers());
    for (const DragDropExercise::Question& question : m_exercise.questions)
        visit(question.triggers);
    visit(m_exercise.triggers);
}

bool Layer::IsResourceUsed(const std::string& id) const
{
    // Collects the whole set for one lookup; for many ids, call CollectResources once and test
    // against its result.
    ResourceIdSet ids;
    CollectResources(ids, ResourceScope::Referenced);
    return ids.count(id) != 0;
}

void Layer::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    ForEachOwnTriggerList([&ids](const TriggerList& triggers) { triggers.GetResourceList(ids); });
    m_elements.CollectResources(ids, scope);
}

} // namespace ztc
