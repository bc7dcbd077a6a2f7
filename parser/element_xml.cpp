/*
 * Writes elements to XML and reads them back in either dialect, including nested ones. Writing
 * goes from a sorted list to Write(), which emits attributes, properties, effects, states,
 * triggers and content in turn; states and groups lead back into the list writer. Reading mirrors
 * this: a factory creates the element from its tag name, then the common part and the content are
 * filled in. The player dialect publishes boxes grown by a margin, so nested geometry is shifted
 * on the way out by PlayerLayout() and on the way in by ReadChildElement().
 */
#include "parser/element_xml.h"

#include "model/elements/element_factory_manager.h"
#include "model/util.h"
#include "parser/attribute_table.h"
#include "parser/effect_xml.h"
#include "parser/element_type.h"
#include "parser/elements/content_xml.h"
#include "parser/property_xml.h"
#include "parser/trigger_xml.h"
#include "parser/xml_document.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ztcparser {

using namespace ztc;

namespace {

// The two drag rows are written for the consumer of the XML but ignored on reading, so an element
// read back keeps its own drag settings.
constexpr AttributeTable kCommon{
    Attr("visible", &Element::IsVisible, &Element::SetVisible, true),
    Attr("dragEnabled", &Element::IsDragEnabled, &Element::SetDragEnabled).WriteOnly(),
    Attr("acceptDrops", &Element::IsAcceptDrops, &Element::SetAcceptDrops).WriteOnly(),
    Attr("defaultStateName", &Element::GetDefaultStateName, &Element::SetDefaultStateName),
    Attr("isStateMain", &Element::IsStateMain, &Element::SetStateMain),
    Attr("stateId", &Element::GetStateId, &Element::SetStateId),
};

constexpr AttributeTable kEditorOnly{
    Attr("name", &Element::GetName, &Element::SetName),
    Attr("isLock", &Element::IsLocked, &Element::SetLocked),
};

/// What an element's box is measured from in the player dialect: the page, or the box that the dialect holds for the
/// element that holds it (a group or the element of a state). That box reaches `parentMargin` beyond the parent's own
/// corner, from which the local geometry counts.
struct Origin
{
    bool local = false;
    std::int64_t parentMargin = 0;

    static Origin Page() { return {}; }
    static Origin Parent(const Element& parent) { return {true, PlayerMargin(parent)}; }
};

/// What the list that holds an element decides about its XML.
struct Placement
{
    // The place in the stacking order, written as "index" and read back as the z value.
    int index;
    Origin origin;
};

TriggerForm TriggerFormOf(Dialect dialect)
{
    return dialect == Dialect::Editor ? TriggerForm::Editor : TriggerForm::Player;
}

// Writing

void Write(const Element& element, TiXmlElement& xml, Dialect dialect, Placement placement);

// Writes from back to front and renumbers: z values 5, 2, 5 become indexes 1, 0, 2. The sort is
// stable, so elements with equal z values keep their list order, which decides which one lies on
// top.
template <class Elements>
void WriteList(const Elements& elements, TiXmlElement& list, Dialect dialect, Origin origin)
{
    // A copy of the pointers is sorted, so the element list itself keeps its order.
    std::vector<const Element*> stack(elements.begin(), elements.end());
    std::stable_sort(stack.begin(), stack.end(),
                     [](const Element* a, const Element* b) { return a->GetZValue() < b->GetZValue(); });
    int index = 0;
    for (const Element* element : stack) {
        // Hidden elements are left out of the player dialect. They use up no index there either,
        // because it advances only when an element is written.
        if (dialect == Dialect::Editor || element->IsVisible())
            Write(*element, XmlUtility::AddChild(list, element->GetTypeName().c_str()), dialect, {index++, origin});
    }
}

// Example: an element at 100, 50 wide, with a margin of 4 is published on a page at 96 and 58
// wide. Inside a parent with a margin of 10, a localX of 20 gives a shift of 4 - 10 = -6 and so
// 26, counted from the parent's published corner.
PropertyLayout PlayerLayout(const Element& element, Origin origin)
{
    // A copy, so publishing never moves the element itself.
    PropertyLayout layout = element.GetLayout();
    if (origin.local) {
        layout.x = layout.localX;
        layout.y = layout.localY;
        layout.rotation = NormalizedRotation(layout.localRotation);
    }
    // Kept in 64 bits so that the sums below are not done in int, where large coordinates could
    // overflow.
    const std::int64_t margin = PlayerMargin(element);
    // Measured from the parent's published box, which its own margin moved out from the parent's corner.
    const std::int64_t shift = margin - origin.parentMargin;
    layout.x = static_cast<int>(layout.x - shift);
    layout.y = static_cast<int>(layout.y - shift);
    layout.width = static_cast<int>(layout.width + 2 * margin);
    layout.height = static_cast<int>(layout.height + 2 * margin);
    return layout;
}

void WriteProperties(const Element& element, TiXmlElement& xml, Dialect dialect, Origin origin)
{
    // A "style" tag that is already there is filled further, so the element ends up with one and
    // the reader, which takes the first, finds everything.
    TiXmlElement* existing = xml.FirstChildElement("style");
    TiXmlElement& style = existing ? *existing : XmlUtility::AddChild(xml, "style");
    for (const Property* property : element.GetProperties()) {
        // The player gets the layout from PlayerLayout() instead of the stored one, recognised by
        // its address, and of the other properties just those marked as generic output. The editor
        // gets them all unchanged.
        if (dialect == Dialect::Editor)
            SerializeEditorProperty(*property, style, xml);
        else if (property == &element.GetLayout())
            SerializeProperty(PlayerLayout(element, origin), style, xml);
        else if (property->IsGenericOutput())
            SerializeProperty(*property, style, xml);
    }
}

void WriteEffects(const EffectList& effects, TiXmlElement& xml, Dialect dialect)
{
    if (effects.IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(xml, "effects");
    if (dialect == Dialect::Editor)
        SerializeEditorEffectList(effects, list);
    else
        player::SerializeEffectList(effects, list);
}

void WriteStates(const Element& owner, TiXmlElement& xml, Dialect dialect)
{
    const StateList& states = owner.GetStates();
    if (states.IsEmpty())
        return;
    TiXmlElement& list = XmlUtility::AddChild(xml, "states");
    for (const State* state : states) {
        TiXmlElement& stateXml = XmlUtility::AddChild(list, "state");
        XmlUtility::SetAttrInt(stateXml, "id", state->GetId());
        XmlUtility::SetAttrChar(stateXml, "name", state->GetName());
        // The elements of a state are measured from the owner's box, as the children of a group
        // are.
        WriteList(state->GetElements(), XmlUtility::AddChild(stateXml, "elements"), dialect, Origin::Parent(owner));
    }
}

void Write(const Element& element, TiXmlElement& xml, Dialect dialect, Placement placement)
{
    const ElementType type = player::GetElementType(element.GetTypeName());
    // Returns before the first attribute. The tag was already added by the caller, so it stays
    // behind empty.
    if (type == ElementType::None || type == ElementType::Whiteboard)
        return;

    XmlUtility::SetAttrInt(xml, "id", element.GetId());
    XmlUtility::SetAttrInt(xml, "index", placement.index);
    kCommon.Write(xml, element);
    // 0 stands for an element without a parent.
    if (dialect == Dialect::Player)
        XmlUtility::SetAttrInt(xml, "groupId", element.GetParent() ? element.GetParent()->GetId() : 0);
    WriteProperties(element, xml, dialect, placement.origin);
    WriteEffects(element.GetEffects(), xml, dialect);
    // A panel's "states" are its pages; element states in front of them would be read in their place.
    if (type != ElementType::DynamicPanel)
        WriteStates(element, xml, dialect);
    SerializeTriggerList(element.GetTriggers(), xml, TriggerFormOf(dialect));
    if (dialect == Dialect::Editor)
        kEditorOnly.Write(xml, element);

    SerializeContent(type, element, xml, dialect);
}

// Reading

void ReadProperties(const TiXmlElement& style, const TiXmlElement& xml, Element& element, Dialect dialect)
{
    // The element decides which properties exist. Reading fills those and adds none, so values in
    // the XML for other properties have no effect.
    for (Property* property : element.GetProperties()) {
        if (dialect == Dialect::Editor)
            DeserializeEditorProperty(style, xml, *property);
        else
            DeserializeProperty(style, xml, *property);
    }
}

void ReadEffects(const TiXmlElement& xml, EffectList& effects, Dialect dialect)
{
    const TiXmlElement* list = xml.FirstChildElement("effects");
    if (!list)
        return;
    if (dialect == Dialect::Editor)
        DeserializeEditorEffectList(*list, effects);
    else
        player::DeserializeEffectList(*list, effects);
}

/// What StateList::AddById() does, without searching the list for each state.
class StatesById
{
public:
    explicit StatesById(StateList& states)
        : m_states(states)
    {
        // emplace() does not overwrite, so of several states with one id the first stays in the
        // map.
        for (State* state : states)
            m_byId.emplace(state->GetId(), state);
    }

    // Adds the state when the id is new, and records it so that a later tag with the same id finds
    // it.
    State& Get(int id)
    {
        if (const auto known = m_byId.find(id); known != m_byId.end())
            return *known->second;
        State* added = m_states.Add(std::make_unique<State>(std::string(), id));
        m_byId.emplace(added->GetId(), added);
        return *added;
    }

private:
    StateList& m_states;
    std::unordered_map<int, State*> m_byId; ///< The first of each id, as the list finds them.
};

void ReadStates(const TiXmlElement& xml, Element& owner, const ReadContext& context)
{
    StatesById byId(owner.GetStates());
    for (const TiXmlElement& stateXml : Children::StartingAt(xml.FirstChildElement("states"), "state")) {
        const int id = XmlUtility::GetAttrInt(stateXml, "id");
        // Keeps the id from being generated again for a state that is created later.
        State::ReserveId(id);
        State* state = &byId.Get(id);
        // Two "state" tags with one id end up in one state: the later name wins, and the elements
        // of both are kept.
        state->SetName(XmlUtility::GetAttrChar(stateXml, "name"));
        for (const TiXmlElement& child : Children(stateXml.FirstChildElement("elements")))
            state->GetElements().AddElement(ReadChildElement(child, context, owner));
    }
}

void ReadCommon(ElementType type, const TiXmlElement& xml, Element& element, const ReadContext& context)
{
    const TiXmlElement* style = xml.FirstChildElement("style");
    // Without a "style" tag none of the common part is read, not even the id, but
    // DeserializeElement() still goes on to the content.
    if (!style)
        return;

    // An id of 0 counts as none, and the element keeps the one it has.
    if (const int id = XmlUtility::GetAttrInt(xml, "id")) {
        ztc::util::ReserveUniqueId(id);
        element.SetId(id);
    }
    element.SetZValue(XmlUtility::GetAttrInt(xml, "index"));
    kCommon.Read(xml, element);
    // Before the states, because ReadChildElement() asks for the margin of the owner, whose
    // properties should be in place by then.
    ReadProperties(*style, xml, element, context.dialect);
    ReadEffects(xml, element.GetEffects(), context.dialect);
    // The "states" of a panel are its pages and are not element states, so they are left alone
    // here.
    if (type != ElementType::DynamicPanel)
        ReadStates(xml, element, context);
    DeserializeTriggerList(xml, element.GetTriggers(), TriggerFormOf(context.dialect), KeptTriggers::WithCondition);
    if (context.dialect == Dialect::Editor)
        kEditorOnly.Read(xml, element);
}

} // namespace

void SerializeElement(const Element& element, TiXmlElement& xml, Dialect dialect)
{
    // A single element has no list to number it, so its own z value becomes the index.
    Write(element, xml, dialect, {element.GetZValue(), Origin::Page()});
}

void DeserializeElement(const TiXmlElement& xml, Element& element, const ReadContext& context)
{
    const ElementType type = player::GetElementType(element.GetTypeName());
    // A whiteboard is passed over only in the editor dialect; in the player dialect its common
    // part and content are read.
    if (type == ElementType::None || (type == ElementType::Whiteboard && context.dialect == Dialect::Editor))
        return;
    ReadCommon(type, xml, element, context);
    DeserializeContent(type, xml, element, context);
}

std::unique_ptr<Element> ReadElement(const TiXmlElement& xml, const ReadContext& context)
{
    std::unique_ptr<Element> element = context.factories.CreateElement(xml.Value());
    // The tag name is the type name. Where the factories create nothing for it, the result is
    // null, which the lists pass on to AddElement().
    if (element)
        DeserializeElement(xml, *element, context);
    return element;
}

void SerializeElementList(const ElementList& elements, TiXmlElement& list, Dialect dialect)
{
    WriteList(elements, list, dialect, Origin::Page());
}

void DeserializeElementList(const TiXmlElement& list, ElementList& elements, const ReadContext& context)
{
    for (const TiXmlElement& xml : Children(list))
        elements.AddElement(ReadElement(xml, context));
}

void SerializeChildren(const Element& group, TiXmlElement& list, Dialect dialect)
{
    WriteList(group.GetChildren(), list, dialect, Origin::Parent(group));
}

// Undoes the parent's part of the shift in PlayerLayout(). With a parent margin of 10, a published
// x of 26 gives a localX of 16: the edge of the child's published box, counted from the parent's
// own corner. In the editor dialect the local geometry stays as it was read.
std::unique_ptr<Element> ReadChildElement(const TiXmlElement& xml, const ReadContext& context, const Element& parent)
{
    std::unique_ptr<Element> element = ReadElement(xml, context);
    if (element && context.dialect == Dialect::Player) {
        PropertyLayout& layout = element->GetLayout();
        const std::int64_t parentMargin = PlayerMargin(parent);
        layout.localX = static_cast<int>(layout.x - parentMargin);
        layout.localY = static_cast<int>(layout.y - parentMargin);
        // The player dialect has one rotation per element, which for a nested one is relative to
        // its parent.
        layout.localRotation = layout.rotation;
    }
    return element;
}

void EditorParser::SerializeElement(TiXmlDocument& document, const Element& element)
{
    SerializeEditorElement(element, XmlUtility::AddChild(document, element.GetTypeName().c_str()));
}

void EditorParser::DeserializeElement(const char* text, ElementFactoryManager& factories, PageManager& pages,
                                      Element& element)
{
    if (!text)
        return;
    TiXmlDocument document;
    ParseXml(text, document);
    // Takes the first root tag without comparing its name to the element's type. A text without
    // any tag leaves the element unchanged.
    if (const TiXmlElement* xml = document.FirstChildElement())
        DeserializeEditorElement(*xml, factories, pages, element);
}

} // namespace ztcparser
