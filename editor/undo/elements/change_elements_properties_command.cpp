/*
 * Takes back and repeats an edit of one property on several elements by swapping between two
 * stored sets of copies. The constructor fills the old set before the edit and setChange() the new
 * one after it; undo() and redo() both run step(), which picks a set and finds the targets again
 * by id. Besides the property itself, a set holds what the edit moves along with it: members'
 * alphas and layouts, table snapshots, section sizes and the z-orders of chosen cells. step()
 * writes these in a fixed order, because setting a property can disturb some of them.
 */
#include "editor/undo/elements/change_elements_properties_command.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_table.h"
#include "parser/property_xml.h"

#include <tinyxml.h>

#include <algorithm>

namespace undo_cmds {

namespace {

constexpr char kGroupType[] = "group";

// The caller owns the copy. A null property gives a null copy, so a list of copies keeps its
// positions.
std::unique_ptr<ztc::Property> copyOf(const ztc::Property* property)
{
    return property ? property->Clone() : nullptr;
}

/// The editor's stored form of a property, which is what a document keeps of it.
std::string storedForm(const ztc::Property* property)
{
    // An empty string differs from the text of an existing property, which has at least the
    // element tags.
    if (!property)
        return {};
    TiXmlElement element("element");
    TiXmlElement style("style");
    // The style has to be filled before it is inserted: TinyXML's InsertEndChild() stores a copy,
    // so later additions to `style` would not reach `element`.
    ztcparser::SerializeEditorProperty(*property, style, element);
    element.InsertEndChild(style);
    TiXmlPrinter printer;
    element.Accept(&printer);
    return printer.Str();
}

} // namespace

ChangeElementsPropertiesCommand::ChangeElementsPropertiesCommand(const Page& page, const QList<Element*>& elements,
                                                                 const QList<ztc::Property*>& properties,
                                                                 ztc::PropertyType type, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Properties, page, elements, parent)
    , m_propertyType(type)
{
    // With a null entry or unequal lists m_oldProperties stays empty, which undo() takes as the
    // sign to do nothing. The base class skips null elements when it records the targets, so
    // properties could no longer be matched to them by position.
    const bool paired = elements.size() == properties.size() && !elements.contains(nullptr);
    if (!paired || properties.contains(nullptr))
        return;
    for (const ztc::Property* property : properties)
        m_oldProperties.push_back(property->Clone());

    for (Element* element : elements) {
        if (auto* table = dynamic_cast<TableElement*>(element)) {
            QList<TableCell> cells = table->selectedCells();
            // Ascending z-order, with cells of equal z-order left in the order they came in: 3, 1,
            // 3 becomes 1, 3, 3 with the two 3s not swapped.
            std::stable_sort(cells.begin(), cells.end(),
                             [](const TableCell& a, const TableCell& b) { return a.zOrder < b.zOrder; });
            m_tableSelections.insert(table->id(), cells);
            continue;
        }
        // Gathered whatever the property type, since the kind of change becomes known only in
        // setChange().
        for (const Element* child : element->children())
            m_oldChildAlphas.append({child->id(), child->alpha()});
    }
    keepTables(m_oldTables, elements);
    keepSections(m_oldSections, elements);
    keepResources(elements);
    keepMembers(m_oldMembers, elements);
}

ChangeElementsPropertiesCommand::~ChangeElementsPropertiesCommand() = default;

// Must run once the edit is on the elements: only the properties come from the caller, while
// alphas, cell z-orders, tables, sections and member layouts are read from the targets as they are
// now.
void ChangeElementsPropertiesCommand::setChange(const QList<ztc::Property*>& properties, int changeKind)
{
    m_newProperties.clear();
    // A null among the new properties keeps its place as a null copy, and apply() then leaves that
    // element's property alone.
    for (const ztc::Property* property : properties)
        m_newProperties.push_back(copyOf(property));

    const QList<Element*> targets = elements();
    if (changeKind == element_change::Opacity) {
        // Appended to what an earlier call gathered; where a member has several records the last one wins.
        for (const Element* element : targets) {
            for (const Element* child : element->children())
                m_newChildAlphas.append({child->id(), child->alpha()});
        }
    }
    m_changeKind = changeKind;
    setText(propertyStepName(changeKind));
    // The chosen cells' z-orders as the edit left them, which a redo gives back.
    m_newTableSelections = m_tableSelections;
    for (const Element* element : targets) {
        const auto* table = element->model()->As<ztc::ElementTable>();
        const auto kept = m_newTableSelections.find(element->id());
        if (!table || kept == m_newTableSelections.end())
            continue;
        for (TableCell& cell : *kept) {
            // A cell that the table no longer gives keeps the z-order from before the edit.
            if (const ztc::TableItem* item = table->GetItem(cell.row, cell.column))
                cell.zOrder = item->GetZorder();
        }
    }
    // The maps are filled with emplace(), which leaves an existing entry alone, so without
    // clearing them a second call would keep the state of the first.
    m_newTables.clear();
    keepTables(m_newTables, targets);
    m_newSections.clear();
    keepSections(m_newSections, targets);
    keepResources(targets);
    m_newMembers.clear();
    keepMembers(m_newMembers, targets);
}

// Only a Layout edit records members, since it is a group's geometry that its members are laid out
// from. For other types the record stays empty.
void ChangeElementsPropertiesCommand::keepMembers(GroupLayouts& members, const QList<Element*>& targets) const
{
    if (m_propertyType != ztc::PropertyType::Layout)
        return;
    for (const Element* element : targets) {
        if (!isGroup(element))
            continue;
        for (const Element* member : element->children())
            members.record(member);
    }
}

bool ChangeElementsPropertiesCommand::changesNothing() const
{
    // A change of another kind than opacity gathers no new alphas, so fewer new records than old
    // ones are no sign of a change.
    if (m_newProperties.size() != m_oldProperties.size() || m_newChildAlphas.size() > m_oldChildAlphas.size())
        return false;
    for (std::size_t i = 0; i < m_oldProperties.size(); ++i) {
        if (storedForm(m_oldProperties[i].get()) != storedForm(m_newProperties[i].get()))
            return false;
    }
    // A member's last record wins, as when the command applies them.
    for (const auto& [id, alpha] : m_newChildAlphas) {
        const auto old = std::find_if(m_oldChildAlphas.crbegin(), m_oldChildAlphas.crend(),
                                      [id = id](const QPair<Id, int>& record) { return record.first == id; });
        // A member without an old record, such as one that joined the group during the edit,
        // counts as changed.
        if (old == m_oldChildAlphas.crend() || old->second != alpha)
            return false;
    }
    // Both maps are ordered by id, so their entries line up, and std::equal() with four iterators
    // also fails when the numbers of tables differ.
    const auto sameSections = [](const Sections& a, const Sections& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.first == y.first && x.second.first.GetSections() == y.second.first.GetSections()
                   && x.second.second.GetSections() == y.second.second.GetSections();
        });
    };
    // Snapshots are not compared: a target that has one counts as changed, whatever its content.
    return sameSections(m_oldSections, m_newSections) && m_oldTables.empty() && m_newTables.empty();
}

// covers() decides by the property type whether a target needs a snapshot. An id that is already
// in the map keeps its first one.
void ChangeElementsPropertiesCommand::keepTables(Tables& tables, const QList<Element*>& targets) const
{
    for (const Element* element : targets) {
        if (TableSnapshot::covers(*element, static_cast<int>(m_propertyType)))
            tables.emplace(element->id(), TableSnapshot(*element));
    }
}

void ChangeElementsPropertiesCommand::keepSections(Sections& sections, const QList<Element*>& targets) const
{
    if (m_propertyType != ztc::PropertyType::Layout)
        return;
    for (const Element* element : targets) {
        if (const auto* table = element->model()->As<ztc::ElementTable>())
            sections.emplace(element->id(), std::make_pair(table->GetHorizontalHeader(), table->GetVerticalHeader()));
    }
}

void ChangeElementsPropertiesCommand::restoreSections(const QList<Element*>& targets, const Sections& sections)
{
    for (Element* element : targets) {
        auto* table = element->model()->As<ztc::ElementTable>();
        const auto kept = sections.find(element->id());
        if (!table || kept == sections.end())
            continue;
        table->GetHorizontalHeader() = kept->second.first;
        table->GetVerticalHeader() = kept->second.second;
    }
}

// Called before and after the edit, so m_resources gathers what the targets use in both states.
// step() renews them before it puts back the properties.
void ChangeElementsPropertiesCommand::keepResources(const QList<Element*>& targets)
{
    if (const Courseware* document = courseware()) {
        for (const Element* element : targets)
            m_resources.keepUsedBy(*document, *element->model());
    }
}

// The selection goes back on each table target, with or without a snapshot. The z-orders and the
// notice are for tables without one; where there is a snapshot, step() applies it later.
void ChangeElementsPropertiesCommand::restoreTableSelections(const QList<Element*>& targets, const Tables& snapshots,
                                                             const QHash<Id, QList<TableCell>>& selections) const
{
    for (Element* element : targets) {
        auto* table = dynamic_cast<TableElement*>(element);
        if (!table)
            continue;
        const QList<TableCell> cells = selections.value(table->id());
        if (snapshots.count(table->id()) == 0) {
            // A redo gives the chosen cells the z-orders that the edit left them, so that it stores what the edit
            // stored.
            auto& model = *table->model()->As<ztc::ElementTable>();
            for (const TableCell& cell : cells) {
                if (ztc::TableItem* item = model.GetItem(cell.row, cell.column))
                    item->SetZorder(cell.zOrder);
            }
        }
        if (table->selectedCells() != cells)
            table->setSelectedCells(cells);
        if (snapshots.count(table->id()) == 0)
            table->notifyChanged(element_change::TableSelection);
    }
}

void ChangeElementsPropertiesCommand::applyChildAlphas(Element& group, const ChildAlphas& alphas)
{
    for (Element* child : group.children()) {
        // The search does not stop at the first match, so a later record overwrites an earlier
        // one: (7, 50) followed by (7, 80) leaves child 7 at 80.
        for (const auto& [id, alpha] : alphas) {
            if (id == child->id())
                child->setAlpha(alpha);
        }
        // The layout is the child's own current one, so the call brings the Opacity kind along
        // without a new geometry.
        if (const ztc::Property* layout = child->model()->GetPropertyByType(ztc::PropertyType::Layout))
            child->setProperty(*layout, element_change::Opacity);
    }
}

bool ChangeElementsPropertiesCommand::apply(Element& element, const ztc::Property* property, const ChildAlphas& alphas,
                                            bool undoing) const
{
    // The members carry a group's opacity, so the group's own property is not written at all and
    // the selection stays.
    if (m_changeKind == element_change::Opacity && element.isType(kGroupType)) {
        applyChildAlphas(element, alphas);
        return false;
    }
    if (property) {
        element.setProperty(*property, m_changeKind);
        // An undo leaves the flag alone here, because restoreModifiedFlags() puts the earlier one
        // back after the step.
        if (!undoing)
            element.setModified(true);
    }
    // Only the undo of a group's geometry clears the selection. A state's element keeps it: while its state is edited
    // it stands for that state, and its frame follows the undo.
    if (!undoing || !property || m_changeKind == element_change::Opacity)
        return false;
    return element.isType(kGroupType) && property->GetType() == ztc::PropertyType::Layout;
}

// The order matters. Selections, section sizes and resources go in before the properties, and a
// table's snapshot after its property, so that the snapshot has the last word. The members follow
// when their groups have been laid out.
void ChangeElementsPropertiesCommand::step(bool undoing)
{
    const Properties& properties = undoing ? m_oldProperties : m_newProperties;
    const Tables& tables = undoing ? m_oldTables : m_newTables;
    const auto targets = indexedElements();
    QList<Element*> found;
    for (const auto& entry : targets)
        found.append(entry.second);
    restoreTableSelections(found, tables, undoing ? m_tableSelections : m_newTableSelections);
    const Sections& sections = undoing ? m_oldSections : m_newSections;
    restoreSections(found, sections);
    // Targets are found by way of the courseware, so having one means that courseware() is not
    // null.
    if (!targets.isEmpty())
        m_resources.renew(*courseware());

    bool unselect = false;
    for (const auto& [index, element] : targets) {
        // setChange() may have been given fewer properties than there are targets. The index is
        // the position at construction, so a deleted element does not shift the properties of
        // those after it.
        if (index >= static_cast<int>(properties.size()))
            continue;
        // `|=` calls apply() for each element, where `||` would skip the rest as soon as one group
        // asked to clear the selection.
        unselect |= apply(*element, properties[index].get(), undoing ? m_oldChildAlphas : m_newChildAlphas, undoing);
        const auto table = tables.find(element->id());
        if (table != tables.end())
            table->second.apply(*element);
        if (sections.count(element->id()) > 0)
            element->notifyChanged(element_change::TableSectionSizes);
    }
    // A group's new geometry laid its members out from their fractions, which need not give back what they were. Its
    // opacity is its members' own, put back above.
    Layer* target = layer();
    if (target && m_changeKind != element_change::Opacity)
        (undoing ? m_oldMembers : m_newMembers).restore(*target);
    if (unselect && target)
        target->selectionModel()->unselectAllElements();
}

void ChangeElementsPropertiesCommand::undo()
{
    if (m_oldProperties.empty())
        return;
    step(true);
    setRedoEnabled(true);
    // The flags go back after the step, so that what the step did to them does not outlast it.
    restoreModifiedFlags();
}

void ChangeElementsPropertiesCommand::redo()
{
    // QUndoStack::push() calls redo() at once, and that call ends here, since it is undo() that
    // turns redo on.
    if (!isRedoEnabled() || m_newProperties.empty())
        return;
    step(false);
    if (Page* target = page())
        target->setModified(true);
}

} // namespace undo_cmds
