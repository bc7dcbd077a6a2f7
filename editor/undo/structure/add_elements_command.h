#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QHash>
#include <QList>

#include <memory>

class Element;
class ElementManager;

namespace ztc {
class Element;
class ElementManager;
} // namespace ztc

namespace undo_cmds {

/// Puts elements into a layer. Pasted from a clipboard record, every element, effect, state and trigger gets a new id,
/// and the record's resources, variables and panel pages come along; the pasted elements land above all others, each
/// a step above the one before. Given as copies, the elements are added again as they are, into their groups, which
/// are fitted around them. Later redos add the very elements of the first.
class AddElementsCommand : public LayerUndoCommand
{
public:
    /// An element that the command adds: its id, its model as added, and the group it goes into (0 for none).
    struct ElementInfo
    {
        Id elementId = 0;
        std::shared_ptr<const ztc::Element> copy;
        Id groupId = 0;
    };

    /// Each pasted element is moved 10 × `step` pixels right and down.
    AddElementsCommand(Layer& layer, const ElementMimeData& record, int step, ResolveConflictMethod method,
                       QUndoCommand* parent = nullptr);
    AddElementsCommand(Layer& layer, const QList<ElementInfo>& elements, QUndoCommand* parent = nullptr);
    ~AddElementsCommand() override;

    /// Empty before the first redo of a paste.
    const QList<ElementInfo>& addedElements() const { return m_added; }

    void redo() override;
    void undo() override;

private:
    QList<SharedPage> addRelatedPages(Courseware& courseware);
    void pasteFirstTime(Layer& layer, QList<Element*>& made);
    void addAgain(Layer& layer, QList<Element*>& made);
    void afterChange(Page& page) const;

    ElementMimeData m_record;
    KeptResources m_resources; // The pasted resources' records: this courseware's when made, then the last undo's.
    int m_step = 0;
    QList<ElementInfo> m_added;
    bool m_firstRedoPending;
    QHash<int, int> m_pageIdMap; // Related page id in the record to the id of the page made for it here.
    GroupLayouts m_layouts;      // Of the groups that copies went into.
};

/// Pastes elements and places them beside a target. Into a group target they go above its members, in their order;
/// beside any other target, into its group just above it. A pasted group stays at the top level.
class AddElementsToGroupCommand : public LayerUndoCommand
{
public:
    AddElementsToGroupCommand(Layer& layer, const ElementMimeData& record, Element& target, int step,
                              ResolveConflictMethod method, QUndoCommand* parent = nullptr);
    ~AddElementsToGroupCommand() override;

    void redo() override;
    void undo() override;

private:
    void joinGroup(ElementManager& manager, Element& group, const QList<Element*>& pasted);

    std::unique_ptr<AddElementsCommand> m_paste;
    Id m_targetId;
    GroupLayouts m_layouts;
};

} // namespace undo_cmds
