/*
 * Holds elements in order beside an index of their ids, and passes visits, resource questions and
 * html requests on to them. m_elements owns the elements and m_ids mirrors it; AddElement and
 * TakeElement are where both change together, and the copy constructor and RemoveElement go
 * through them.
 */
#include "model/element_list.h"

#include "model/element.h"

#include <algorithm>

namespace ztc {

ElementList::ElementList() = default;

ElementList::ElementList(const ElementList& other)
{
    // Clone is virtual, so each copy keeps its kind, and AddElement fills the index along the way.
    for (const Element* element : other)
        AddElement(element->Clone());
}

ElementList::~ElementList() = default;

Element* ElementList::GetElementById(int id, bool deep) const
{
    for (Element* element : m_elements) {
        if (element->GetId() == id)
            return element;
        // Children are searched before the next element, so a child of the first element is found
        // ahead of a later element with the same id. Grandchildren and the elements of states are
        // not reached.
        if (Element* child = deep ? element->GetChildById(id) : nullptr)
            return child;
    }
    return nullptr;
}

Element* ElementList::GetMainElement() const
{
    return m_elements.Find([](const Element& element) { return element.IsStateMain(); });
}

bool ElementList::AddElement(std::unique_ptr<Element>&& element)
{
    if (!element)
        return false;
    // The index is fed from what Add returns, as `element` is empty once it has been moved.
    if (!Contains(element.get()))
        m_ids.Add(*m_elements.Add(std::move(element)));
    return true;
}

std::unique_ptr<Element> ElementList::TakeElement(const Element* element)
{
    std::unique_ptr<Element> taken = m_elements.Take(element);
    // The index entry goes only if an element was really taken. A stranger that shares its id with
    // a held element must not erase that element's entry.
    if (taken)
        m_ids.Remove(*taken);
    return taken;
}

std::unique_ptr<Element> ElementList::RemoveElement(const Element* element)
{
    return TakeElement(element);
}

bool ElementList::Contains(const Element* element) const
{
    // Ids are compared and not addresses, so a clone of a held element counts as contained.
    return element && m_ids.Find(element->GetId());
}

bool ElementList::ContainsElement(std::string_view typeName) const
{
    return m_elements.Find([typeName](const Element& element) { return element.GetTypeName() == typeName; });
}

bool ElementList::ContainsExerciseWidget() const
{
    return ContainsElement("choiceQuestion") || ContainsElement("blankFilling");
}

void ElementList::ForEachElement(const ElementVisitor& visit) const
{
    for (Element* element : m_elements) {
        visit(*element);
        element->ForEachDescendant(visit);
    }
}

bool ElementList::IsResourceUsed(const std::string& id) const
{
    return m_elements.Find([&id](const Element& element) { return element.IsResourceUsed(id); });
}

void ElementList::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    for (const Element* element : m_elements)
        element->CollectResources(ids, scope);
}

void ElementList::MapNewResource(const std::string& oldId, const std::string& newId)
{
    for (Element* element : m_elements)
        element->MapNewResource(oldId, newId);
}

void ElementList::GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
{
    for (const Element* element : m_elements)
        element->GetHtmlList(htmls, forPlayer);
}

bool ElementList::AreZValuesSame() const
{
    // Returning early also keeps the code below from using a first element that does not exist.
    if (IsEmpty())
        return true;
    const int zValue = GetElementAt(0)->GetZValue();
    const auto differs = [zValue](const Element& element) { return element.GetZValue() != zValue; };
    return std::none_of(begin(), end(), [&differs](const Element* element) {
        return differs(*element) || element->GetChildren().Find(differs);
    });
}

void ElementList::RepairZValues()
{
    // One differing value leaves all of them untouched, even where others are equal.
    if (!AreZValuesSame())
        return;
    // An element with two children, followed by a second element, gets 0, then 1 and 2 for the
    // children, and 3 for the second element. A lone element at 5 is also renumbered, to 0.
    int next = 0;
    for (Element* element : m_elements) {
        element->SetZValue(next++);
        for (Element* child : element->GetChildren())
            child->SetZValue(next++);
    }
}

} // namespace ztc
