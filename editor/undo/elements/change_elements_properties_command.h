#pragma once

#include "editor/document/elements/table_element.h"
#include "editor/undo/elements/element_undo_command.h"
#include "editor/undo/elements/table_snapshot.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/layers/group_layouts.h"
#include "model/property.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <map>
#include <memory>
#include <vector>

namespace undo_cmds {

/// The edit of one kind of property of some elements, which the builder has already applied when it hands the
/// command over. It is built with each target's current property, before the edit; after the edit, setChange() takes
/// the new ones. So the push does nothing, undo puts the old properties back and the redos that follow the new ones.
///
/// For an opacity change of a group, the alpha of each of its members is what changes; for a change of a group's
/// geometry, the members' geometry, which the canvas lays out anew from the group's, is put back too. For a table's
/// text, border and table settings the command also puts back the cells, section sizes and size as they were, and for
/// its geometry the section sizes, over which a resize spreads the new size.
class ChangeElementsPropertiesCommand : public ElementUndoCommand
{
public:
    /// `properties` holds, at the position of each element, its current property of `type`; the command copies them.
    /// Lists of different lengths make a command that does nothing.
    ChangeElementsPropertiesCommand(const Page& page, const QList<Element*>& elements,
                                    const QList<ztc::Property*>& properties, ztc::PropertyType type,
                                    QUndoCommand* parent = nullptr);
    ~ChangeElementsPropertiesCommand() override;

    ztc::PropertyType propertyType() const { return m_propertyType; }
    /// -1 until setChange().
    int changeKind() const { return m_changeKind; }

    /// Copies the properties after the edit, in the order of the targets.
    void setChange(const QList<ztc::Property*>& properties, int changeKind);
    /// After setChange(): every target keeps what the document stores of it, its members' opacities and its table
    /// sections included, as an edit that came back to where it began does.
    bool changesNothing() const;

    void undo() override;
    void redo() override;

private:
    using ChildAlphas = QList<QPair<Id, int>>;
    using Properties = std::vector<std::unique_ptr<ztc::Property>>;
    using Tables = std::map<Id, TableSnapshot>;
    /// A table's column and row section sizes.
    using Sections = std::map<Id, std::pair<ztc::TableHeader, ztc::TableHeader>>;

    /// Puts back the old properties, or the new ones.
    void step(bool undoing);
    /// The captured selection of each table target that has no snapshot, with its cells' z-orders as they were before
    /// the edit (`selections` of the construction) or after it (of setChange()).
    void restoreTableSelections(const QList<Element*>& targets, const Tables& snapshots,
                                const QHash<Id, QList<TableCell>>& selections) const;
    /// Returns whether the layer's element selection must be cleared.
    bool apply(Element& element, const ztc::Property* property, const ChildAlphas& alphas, bool undoing) const;
    static void applyChildAlphas(Element& group, const ChildAlphas& alphas);
    void keepTables(Tables& tables, const QList<Element*>& targets) const;
    void keepSections(Sections& sections, const QList<Element*>& targets) const;
    /// Gives each table the sizes before the geometry that they go with, so that nothing is spread over them anew.
    static void restoreSections(const QList<Element*>& targets, const Sections& sections);
    void keepResources(const QList<Element*>& targets);
    void keepMembers(GroupLayouts& members, const QList<Element*>& targets) const;

    Properties m_oldProperties;
    Properties m_newProperties;
    ChildAlphas m_oldChildAlphas;
    ChildAlphas m_newChildAlphas;
    GroupLayouts m_oldMembers;
    GroupLayouts m_newMembers;
    ztc::PropertyType m_propertyType;
    int m_changeKind = -1;
    QHash<Id, QList<TableCell>> m_tableSelections;
    QHash<Id, QList<TableCell>> m_newTableSelections;
    Tables m_oldTables;
    Tables m_newTables;
    Sections m_oldSections;
    Sections m_newSections;
    KeptResources m_resources;
};

} // namespace undo_cmds
