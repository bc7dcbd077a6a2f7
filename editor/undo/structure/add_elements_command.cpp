/*
 * Pastes recorded elements into a layer, or through a second command to a target element or group.
 * The first redo builds the elements from XML, gives them new ids and keeps a clone of each added
 * model in m_added; later redos add clones of those copies, so the ids stay the same. Undo removes
 * the elements by id and puts back the layouts of the groups they had joined.
 * AddElementsToGroupCommand runs an inner AddElementsCommand and then moves what it added, so its
 * steps depend on the ids that the inner command keeps.
 */
#include "editor/undo/structure/add_elements_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"
#include "model/element.h"
#include "model/page_manager.h"
#include "parser/effect_xml.h"

namespace undo_cmds {

namespace {

// How far each paste step moves the copies, right and down.
constexpr int kPasteOffset = 10;

// Moves the element's own layout only; the children of a group need calls of their own.
void shift(ztc::Element& element, int offset)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x += offset;
    layout.y += offset;
}

} // namespace

// The step sets how far the copies lie from the recorded places: step 3 puts them 30 to the right
// and 30 down, step 0 exactly on them.
AddElementsCommand::AddElementsCommand(Layer& layer, const ElementMimeData& record, int step,
                                       ResolveConflictMethod method, QUndoCommand* parent)
    : LayerUndoCommand(layer, method, parent)
    , m_record(record)
    , m_step(step)
    , m_firstRedoPending(true)
{
    setText(stepName("Paste"));
    if (const Courseware* courseware = layer.courseware())
        m_resources.keep(*courseware, m_record.relatedResources);
}

// Starts from element infos instead of a record. With no first redo pending, redo() goes straight
// to addAgain(), which adds the copies that the infos carry.
AddElementsCommand::AddElementsCommand(Layer& layer, const QList<ElementInfo>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_record({}, false)
    , m_added(elements)
    , m_firstRedoPending(false)
{
    setText(stepName("Paste"));
}

AddElementsCommand::~AddElementsCommand() = default;

void AddElementsCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    Courseware& courseware = *layer->courseware();
    // What the elements refer to is put in place before them. addRelatedPages() also fills
    // m_pageIdMap, which pasteFirstTime() needs to map the page ids in the XML.
    m_resources.restore(courseware);
    ContentDependencies::addMissingResources(courseware, m_record.relatedResources);
    addRelatedVariables(m_record.relatedVariables);
    // Held until the panels that show them are added.
    const QList<SharedPage> pages = addRelatedPages(courseware);

    QList<Element*> made;
    if (m_firstRedoPending) {
        pasteFirstTime(*layer, made);
        m_firstRedoPending = false;
    } else {
        addAgain(*layer, made);
    }
    if (selectOnRedo()) {
        layer->selectionModel()->unselectAllElements();
        layer->selectionModel()->selectElements(made, false);
    }
    afterChange(*layer->page());
    layer->page()->setModified(true);
}

// Makes the pages that the pasted panels show, or takes those that still exist, and returns them
// so that redo() holds them until the elements are in. m_pageIdMap leads from a page id in the
// record to the id used here: the first redo fills it and later ones read it.
QList<SharedPage> AddElementsCommand::addRelatedPages(Courseware& courseware)
{
    PageManager& pages = *courseware.pageManager();
    const QHash<int, int> variables = genVariableMap();
    QList<SharedPage> held;
    for (const PageMimeItem& item : qAsConst(m_record.relatedPages)) {
        const bool first = !m_pageIdMap.contains(item.pageId);
        const Id id = first ? pages.model()->GenNewId() : m_pageIdMap.value(item.pageId);
        // Asked before newPage(), after which a page with this id exists in either case. Mapping
        // the variables of a page that was mapped before would treat its new ids as the source's.
        const bool existed = pages.findPage(id) != nullptr;
        SharedPage page = pages.newPage(id, false, item.xml);
        if (!page)
            continue;
        if (first)
            m_pageIdMap.insert(item.pageId, page->id());
        // Only a page filled from the record still names the source's variables.
        if (!existed)
            page_util::mapNewVariableId(*page->model(), variables, variableNameMap());
        held.append(page);
    }
    return held;
}

void AddElementsCommand::pasteFirstTime(Layer& layer, QList<Element*>& made)
{
    std::vector<std::unique_ptr<ztc::Element>> pasted;
    for (const ElementMimeItem& item : qAsConst(m_record.elements)) {
        QString xml = item.xml;
        page_util::mapNewPageId(xml, m_pageIdMap);
        std::unique_ptr<ztc::Element> element(element_util::createElementValueFromXML(layer, item.type, xml));
        if (!element)
            continue;
        // A pasted element belongs to no state, even when it was copied out of one.
        if (element->GetStateId() != 0) {
            element->SetStateId(0);
            element->SetStateMain(false);
        }
        // The members move with their group, so that their places on the page stay true.
        shift(*element, kPasteOffset * m_step);
        for (ztc::Element* child : element->GetChildren())
            shift(*child, kPasteOffset * m_step);
        ztcparser::util::ResetEffects(*element, true, true);
        for (ztc::Element* child : element->GetChildren())
            ztcparser::util::ResetEffects(*child, true, true);
        pasted.push_back(std::move(element));
    }

    // One map of each kind for the whole paste, so that references among the pasted elements follow them.
    QHash<int, int> elementIds;
    QHash<int, int> effectIds;
    QHash<int, int> stateIds;
    for (const auto& element : pasted) {
        element_util::getNewElementIds(elementIds, element.get());
        element_util::getNewEffectIds(effectIds, element.get());
        element_util::getNewStateIds(stateIds, element.get());
        for (ztc::Element* child : element->GetChildren())
            element_util::getNewStateIds(stateIds, child);
    }

    const QHash<int, int> variableIds = genVariableMap();
    ElementManager& manager = *layer.elementManager();
    int z = element_util::maxZValue(manager.elements()) + 1;
    // A second loop, because the maps must hold the ids of all pasted elements before any
    // reference is rewritten: the first element may refer to the third.
    for (auto& element : pasted) {
        element_util::mapNewElementId(*element, elementIds);
        element_util::mapNewStateId(*element, stateIds);
        element_util::mapNewEffectId(*element, effectIds);
        element_util::mapNewVariableId(*element, variableIds, variableNameMap());
        element_util::renewTriggerIds(*element);
        // The copies go above what the layer holds, in the order of the record: with 7 as the
        // highest z value, three elements get 8, 9 and 10.
        element->SetZValue(z++);
        // The id is noted before addElements() takes over the models; the copy follows once the
        // layer has the element.
        m_added.append({element->GetId(), nullptr, 0});
    }
    made = manager.addElements(std::move(pasted), nullptr);
    // An element that the layer refused keeps its record, without a copy.
    QHash<Id, const Element*> byId;
    for (const Element* added : qAsConst(made))
        byId.insert(added->id(), added);
    for (ElementInfo& info : m_added) {
        if (const Element* added = byId.value(info.elementId))
            info.copy = added->model()->Clone();
    }
}

// Adds clones of the kept copies under their own ids, into their groups where these are still
// found. The copies themselves stay in m_added, since the next redo needs them again.
void AddElementsCommand::addAgain(Layer& layer, QList<Element*>& made)
{
    ElementManager& manager = *layer.elementManager();
    m_layouts.clear();
    QList<Id> groups;
    // Runs of copies that go into the same group are added together.
    int run = 0;
    while (run < m_added.size()) {
        const Id groupId = m_added.at(run).groupId;
        Element* group = groupId != 0 ? manager.elementById(groupId, true) : nullptr;
        // Each group's layout is recorded once, before its first new member: a second record would
        // take in the change that undo has to reverse.
        if (group && !groups.contains(group->id())) {
            m_layouts.record(group);
            groups.append(group->id());
        }
        std::vector<std::unique_ptr<ztc::Element>> copies;
        int end = run;
        // A run ends where the group id changes, which keeps the order of m_added: group ids 5, 5,
        // 0, 5 give runs of two, one and one.
        for (; end < m_added.size() && m_added.at(end).groupId == groupId; ++end) {
            if (m_added.at(end).copy)
                copies.push_back(m_added.at(end).copy->Clone());
        }
        made += manager.addElements(std::move(copies), group, true);
        run = end;
    }
    // A new element is named as it is first added, and keeps that name.
    QHash<Id, const Element*> byId;
    for (const Element* added : qAsConst(made))
        byId.insert(added->id(), added);
    // Only a copy whose name is still empty is replaced, by the element as the layer named it;
    // from then on the copy carries that name into later redos.
    for (ElementInfo& info : m_added) {
        const Element* added = byId.value(info.elementId);
        if (added && info.copy && info.copy->GetName().empty())
            info.copy = added->model()->Clone();
    }
    // Fitting waits until all runs are in, as one group may get members from several of them.
    for (const Id id : qAsConst(groups))
        fitGroup(manager.elementById(id, true));
}

// Both redo() and undo() call this, since elements and variables come or go in either direction.
// The announcement is made only when the paste brought variables.
void AddElementsCommand::afterChange(Page& page) const
{
    recountEffects(page);
    if (TriggerManager* triggers = page.triggerManager(); triggers && !m_record.relatedVariables.isEmpty())
        triggers->announceCasesExpressionsChanged();
}

void AddElementsCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    m_resources.refresh(*layer->courseware(), m_record.relatedResources);
    removeAddedVariables();
    ElementManager& manager = *layer->elementManager();
    QList<Id> ids;
    for (const ElementInfo& info : qAsConst(m_added))
        ids.append(info.elementId);
    // Unselected together, so that the selection is announced once rather than for each element.
    layer->selectionModel()->unselectElements(manager.elementsByIds(ids, true));
    for (const Id id : qAsConst(ids))
        manager.removeElement(id);
    // Comes after the removals, so that the recorded layouts are what the groups end up with.
    m_layouts.restore(*layer);
    afterChange(*layer->page());
    restorePageModified(*layer->page());
}

// The inner paste is not a child command: redo() and undo() call it themselves, because the moving
// must follow its redo and the layouts must be restored after its undo.
AddElementsToGroupCommand::AddElementsToGroupCommand(Layer& layer, const ElementMimeData& record, Element& target,
                                                     int step, ResolveConflictMethod method, QUndoCommand* parent)
    : LayerUndoCommand(layer, method, parent)
    , m_paste(std::make_unique<AddElementsCommand>(layer, record, step, method))
    , m_targetId(target.id())
{
    setText(stepName("Paste"));
}

AddElementsToGroupCommand::~AddElementsToGroupCommand() = default;

void AddElementsToGroupCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    // The elements go onto the layer first, as in a plain paste, and are moved from there. When
    // the target is gone, they stay on the layer.
    m_paste->redo();
    ElementManager& manager = *layer->elementManager();
    Element* target = manager.elementById(m_targetId, true);
    if (!target)
        return;
    QList<Element*> pasted;
    for (const AddElementsCommand::ElementInfo& info : m_paste->addedElements()) {
        Element* element = manager.elementById(info.elementId, true);
        // Look-ups reach one level of members only, so a group never goes into another.
        if (element && !isGroup(element))
            pasted.append(element);
    }
    // For a target that is not a group, the layout that may change is that of its parent, so that
    // one is recorded before the moves and fitted after them.
    Element* group = isGroup(target) ? target : target->parent();
    m_layouts.clear();
    m_layouts.record(group);
    if (isGroup(target)) {
        joinGroup(manager, *target, pasted);
    } else {
        for (Element* element : qAsConst(pasted))
            manager.moveTo(element, target);
    }
    fitGroup(group);
}

// The highest z value is taken after each element has joined, so the values rise in the order of
// the list: when the first gets 10, the next gets at least 11.
void AddElementsToGroupCommand::joinGroup(ElementManager& manager, Element& group, const QList<Element*>& pasted)
{
    QMap<Id, int> zValues;
    for (Element* element : pasted) {
        manager.moveToGroup(element, &group, true);
        element->setZValue(element_util::maxZValue(group.children()) + 1);
        zValues.insert(element->id(), element->zValue());
    }
    manager.setElementsZValues(zValues, group.id(), 0);
}

void AddElementsToGroupCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    // Removes the pasted elements by id, so they need not be moved out of the group first.
    m_paste->undo();
    m_layouts.restore(*layer);
    // The inner undo has already put the page's flag back, but the layouts are restored after it,
    // so the flag is set again at the end.
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
