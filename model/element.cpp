/*
 * Implements what the element kinds share: identity, ownership of children, and walks through
 * everything nested inside. ForEachInner defines what lies directly within an element, and both
 * the deep visit and the collecting of resources recurse through it, so an override of that
 * virtual method affects both.
 */
#include "model/element.h"

#include "model/constants.h"
#include "model/elements/element_text.h"
#include "model/util.h"

namespace ztc {

// m_layout borrows the record that m_properties owns. This relies on m_properties being declared,
// and so initialised, before m_layout.
Element::Element(std::string typeName, int id)
    : Object(ObjectType::Element, id == Constants::kInvalidId ? GenNewId() : id)
    , m_typeName(std::move(typeName))
    , m_layout(static_cast<PropertyLayout*>(AddProperty(std::make_unique<PropertyLayout>())))
{}

// m_layout is looked up in the copied records, because the pointer in `other` would tie the twin
// to the source's geometry.
Element::Element(const Element& other)
    : Object(other)
    , m_typeName(other.m_typeName)
    , m_zValue(other.m_zValue)
    , m_stateId(other.m_stateId)
    , m_visible(other.m_visible)
    , m_locked(other.m_locked)
    , m_dragEnabled(other.m_dragEnabled)
    , m_acceptDrops(other.m_acceptDrops)
    , m_isStateMain(other.m_isStateMain)
    , m_defaultStateName(other.m_defaultStateName)
    , m_children(other.m_children)
    , m_properties(other.m_properties)
    , m_layout(GetProperty<PropertyLayout>())
    , m_effects(other.m_effects)
    , m_states(other.m_states)
{
    for (Element* child : m_children)
        child->m_parent = this;
}

int Element::GenNewId()
{
    return util::GenUniqueId();
}

std::unique_ptr<Element> Element::Clone() const
{
    // This makes a plain Element, so a kind with data of its own has to override Clone or copies
    // lose that data.
    return std::make_unique<Element>(*this);
}

Element* Element::GetChildById(int id) const
{
    return m_children.Find([id](const Element& child) { return child.GetId() == id; });
}

Element* Element::AddChild(std::unique_ptr<Element> child)
{
    if (child)
        child->m_parent = this;
    return m_children.Add(std::move(child));
}

std::unique_ptr<Element> Element::RemoveChild(const Element* child)
{
    std::unique_ptr<Element> taken = m_children.Take(child);
    // The caller may keep the child longer than this element lives, so the back pointer is
    // cleared.
    if (taken)
        taken->m_parent = nullptr;
    return taken;
}

void Element::ForEachInner(const ElementVisitor& visit) const
{
    for (const State* state : m_states) {
        for (Element* element : state->GetElements())
            visit(*element);
    }
    for (Element* child : m_children)
        visit(*child);
}

void Element::ForEachDescendant(const ElementVisitor& visit) const
{
    ForEachInner([&visit](Element& inner) {
        // The visitor runs before the descent, so it must not destroy the element it is given.
        visit(inner);
        inner.ForEachDescendant(visit);
    });
}

bool Element::IsResourceUsed(const std::string& id) const
{
    // Building the full set means that a kind which overrides CollectResources is covered here as
    // well.
    ResourceIdSet ids;
    CollectResources(ids, ResourceScope::Referenced);
    return ids.count(id) != 0;
}

void Element::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    GetTriggers().GetResourceList(ids);
    m_effects.GetResourceList(ids);
    ForEachInner([&ids, scope](const Element& inner) { inner.CollectResources(ids, scope); });
}

void Element::MapNewResource(const std::string&, const std::string&) {}

void Element::GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
{
    if (const auto* text = As<ElementText>())
        htmls.push_back(forPlayer ? text->GetPlayerContent() : text->GetContent());
    // Children of an element of another type are not searched for html.
    if (m_typeName == "group") {
        for (const Element* child : m_children)
            child->GetHtmlList(htmls, forPlayer);
    }
    // States that remain while the default name is empty are not in use and add nothing.
    if (!m_defaultStateName.empty()) {
        for (const State* state : m_states)
            state->GetHtmlList(htmls, forPlayer);
    }
}

} // namespace ztc
