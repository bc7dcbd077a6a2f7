#pragma once

#include "model/id_index.h"
#include "model/owning_list.h"
#include "model/resource_id_set.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

class Element;

using ElementVisitor = std::function<void(Element&)>;

/// The elements of a layer or of a state, in order of addition and with distinct ids.
class ElementList
{
public:
    ElementList();
    ElementList(const ElementList& other);
    ElementList& operator=(const ElementList&) = delete;
    ~ElementList();

    OwningList<Element>::Iterator begin() const { return m_elements.begin(); }
    OwningList<Element>::Iterator end() const { return m_elements.end(); }

    bool IsEmpty() const { return m_elements.IsEmpty(); }
    int GetElementCount() const { return m_elements.GetCount(); }
    Element* GetElementAt(int index) const { return m_elements.GetAt(index); }
    int IndexOf(const Element* element) const { return m_elements.IndexOf(element); }

    /// With `deep`, the direct children of each element are searched too.
    Element* GetElementById(int id, bool deep) const;
    /// The element that stands for a state, or null.
    Element* GetMainElement() const;

    /// Appends the element. False for null, otherwise true: the list then holds an element of that id. If it held one
    /// before, nothing changes and `element` stays with the caller.
    bool AddElement(std::unique_ptr<Element>&& element);
    /// Both hand the element back to the caller; null when it is not in the list.
    [[nodiscard]] std::unique_ptr<Element> TakeElement(const Element* element);
    std::unique_ptr<Element> RemoveElement(const Element* element);

    /// Whether the list holds an element with the same id.
    bool Contains(const Element* element) const;
    bool ContainsElement(std::string_view typeName) const;
    /// Whether it holds a choice or blank-filling exercise.
    bool ContainsExerciseWidget() const;

    /// Visits every element with its children and state elements, at any depth, outer ones first.
    void ForEachElement(const ElementVisitor& visit) const;

    bool IsResourceUsed(const std::string& id) const;
    void GetResourceList(ResourceIdSet& ids) const { CollectResources(ids, ResourceScope::Needed); }
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const;
    void MapNewResource(const std::string& oldId, const std::string& newId);
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const;

    /// Whether the elements and their direct children all have one z-value.
    bool AreZValuesSame() const;
    /// If so, numbers them from 0 in list order, each element before its children.
    void RepairZValues();

private:
    OwningList<Element> m_elements;
    IdIndex m_ids;
};

} // namespace ztc
