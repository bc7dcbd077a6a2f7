#pragma once

#include "model/effects/effect_list.h"
#include "model/object.h"
#include "model/owning_list.h"
#include "model/properties/property_layout.h"
#include "model/property_list.h"
#include "model/resource_id_set.h"
#include "model/state_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ztc {

/// A group member's local geometry as fractions of the group's size.
struct LayoutPercent
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// The base of everything that is placed on a layer. The kinds are made by ElementFactoryManager.
class Element : public Object
{
public:
    /// An id of 0 is replaced by GenNewId().
    Element(std::string typeName, int id);
    /// A twin with the same ids throughout and copies of all property records, but without a parent.
    Element(const Element& other);

    static int GenNewId();

    virtual std::unique_ptr<Element> Clone() const;
    /// False while the element still waits for something that it needs to be shown.
    virtual bool IsReady() const { return true; }

    /// The kind's name, which is also its XML tag.
    const std::string& GetTypeName() const { return m_typeName; }

    /// This element as the given class, or null.
    template <class Kind>
    Kind* As()
    {
        return dynamic_cast<Kind*>(this);
    }
    template <class Kind>
    const Kind* As() const
    {
        return dynamic_cast<const Kind*>(this);
    }

    int GetZValue() const { return m_zValue; }
    void SetZValue(int zValue) { m_zValue = zValue; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

    /// The element's role in a drag-and-drop exercise.
    bool IsDragEnabled() const { return m_dragEnabled; }
    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    bool IsAcceptDrops() const { return m_acceptDrops; }
    void SetAcceptDrops(bool accept) { m_acceptDrops = accept; }

    /// Null for an element that sits directly in a layer or a state.
    Element* GetParent() const { return m_parent; }
    const OwningList<Element>& GetChildren() const { return m_children; }
    int GetChildCount() const { return m_children.GetCount(); }
    Element* GetChildAt(int index) const { return m_children.GetAt(index); }
    /// Searches direct children only.
    Element* GetChildById(int id) const;
    bool IsChild(const Element* element) const { return m_children.IndexOf(element) >= 0; }
    /// Appends the child and returns it; null is ignored.
    Element* AddChild(std::unique_ptr<Element> child);
    /// Hands the child back to the caller; null when it is none.
    std::unique_ptr<Element> RemoveChild(const Element* child);

    /// Visits the elements that this one owns directly: those of its states, then its children.
    virtual void ForEachInner(const ElementVisitor& visit) const;
    /// Visits the inner elements at any depth, outer ones first.
    void ForEachDescendant(const ElementVisitor& visit) const;

    /// The geometry, which is always the first property record.
    PropertyLayout& GetLayout() { return *m_layout; }
    const PropertyLayout& GetLayout() const { return *m_layout; }
    /// Kept by the editor for resizing groups; neither copied nor stored.
    const LayoutPercent& GetLayoutPercent() const { return m_layoutPercent; }
    void SetLayoutPercent(const LayoutPercent& percent) { m_layoutPercent = percent; }

    const PropertyList& GetProperties() const { return m_properties; }
    Property* AddProperty(std::unique_ptr<Property> property) { return m_properties.Add(std::move(property)); }
    Property* GetPropertyByType(PropertyType type) const { return m_properties.GetByType(type); }
    /// The first record of that class, or null.
    template <class Record>
    Record* GetProperty() const
    {
        return static_cast<Record*>(GetPropertyByType(Record::kType));
    }

    EffectList& GetEffects() { return m_effects; }
    const EffectList& GetEffects() const { return m_effects; }

    StateList& GetStates() { return m_states; }
    const StateList& GetStates() const { return m_states; }
    State* GetState(int id) const { return m_states.GetState(id); }
    State* GetStateByName(std::string_view name) const { return m_states.GetState(name); }
    /// The state that is shown first; empty exactly when the element uses no states.
    const std::string& GetDefaultStateName() const { return m_defaultStateName; }
    void SetDefaultStateName(std::string name) { m_defaultStateName = std::move(name); }

    /// The state that this element is a part of, or 0, and whether it is the main element there.
    int GetStateId() const { return m_stateId; }
    void SetStateId(int id) { m_stateId = id; }
    bool IsStateMain() const { return m_isStateMain; }
    void SetStateMain(bool isMain) { m_isStateMain = isMain; }

    bool IsResourceUsed(const std::string& id) const;
    void GetResourceList(ResourceIdSet& ids) const { CollectResources(ids, ResourceScope::Needed); }
    /// Adds the resources of the triggers, the effects and the inner elements. Kinds add their own.
    virtual void CollectResources(ResourceIdSet& ids, ResourceScope scope) const;
    /// Replaces an id in the kind's own fields. Inner elements, effects and triggers keep the old one.
    virtual void MapNewResource(const std::string& oldId, const std::string& newId);

    /// Appends the html of a text element, of a group's members and of the states in use.
    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const;

private:
    std::string m_typeName;
    Element* m_parent = nullptr;
    int m_zValue = 0;
    int m_stateId = 0;
    bool m_visible = true;
    bool m_locked = false;
    bool m_dragEnabled = false;
    bool m_acceptDrops = false;
    bool m_isStateMain = false;
    std::string m_defaultStateName;
    OwningList<Element> m_children;
    PropertyList m_properties;
    PropertyLayout* m_layout;
    LayoutPercent m_layoutPercent;
    EffectList m_effects;
    StateList m_states;
};

} // namespace ztc
