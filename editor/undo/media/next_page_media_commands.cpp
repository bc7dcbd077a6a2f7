/*
 * Carries slices across a page boundary by pairing a removal on one page with an insertion at
 * index 0 of the next. The first command builds both halves up front and runs them together. The
 * second cuts a slice, then runs one such move per slice behind the cut, starting from the last.
 * It builds those steps in its first redo and replays them afterwards, and it counts the page's
 * effects once around the whole batch.
 */
#include "editor/undo/media/next_page_media_commands.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/media/split_media_command.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

MoveToNextPageMediaCommand::MoveToNextPageMediaCommand(Story& story, Page& page, int index, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
{
    setText(stepName("Move Clip to the Next Page"));
    const int position = story.pageIndexById(page.id());
    Page* next = position >= 0 ? story.findPageAt(position + 1) : nullptr;
    // Without a next page or a slice at the index both halves stay null, and redo and undo then do
    // nothing.
    if (!next || index < 0 || index >= page.primaryMedia()->count())
        return;
    // The slice is copied for the insertion here, while it still stands in the page, so the
    // command has to be built before the slice leaves.
    m_remove = std::make_unique<RemoveMediasCommand>(page, QList<int>{index});
    m_insert = std::make_unique<InsertMediaCommand>(*next, 0, MediaResource(*page.primaryMedia()->at(index).model()),
                                                    false, -1);
}

MoveToNextPageMediaCommand::~MoveToNextPageMediaCommand() = default;

void MoveToNextPageMediaCommand::redo()
{
    if (!m_remove)
        return;
    // Handed on at redo because the flag can be changed after construction, as the split below
    // does.
    m_remove->setRecountsEffects(recountsEffects());
    m_remove->redo();
    m_insert->redo();
}

void MoveToNextPageMediaCommand::undo()
{
    if (!m_remove)
        return;
    m_remove->undo();
    m_insert->undo();
}

SplitToNextPageMediaCommand::SplitToNextPageMediaCommand(Story& story, Page& page, int index, qint64 offset,
                                                         QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_storyId(story.id())
    , m_index(index)
    , m_offset(offset)
{
    setText(stepName("Split Clip to the Next Page"));
}

SplitToNextPageMediaCommand::~SplitToNextPageMediaCommand() = default;

void SplitToNextPageMediaCommand::redo()
{
    Page* target = page();
    Story* story = target ? courseware()->storyById(m_storyId) : nullptr;
    if (!story)
        return;
    // The slices leave one after the other; the page's effects are counted once, after the last.
    keepEffectUses(*target);
    if (!m_split) {
        m_split = std::make_unique<SplitMediaCommand>(*target, m_index, m_offset);
        m_split->redo();
        // Each is made just before its step, from the page as that step finds it.
        for (int k = target->primaryMedia()->count() - 1; k > m_index; --k) {
            // Each insertion goes to index 0, so taking the last slice first keeps the order. With
            // A B C D cut in B, the page holds A B1 B2 C D; moving D, C, then B2 makes the next
            // page begin B2 C D.
            m_moves.push_back(std::make_unique<MoveToNextPageMediaCommand>(*story, *target, k));
            m_moves.back()->setRecountsEffects(false);
            m_moves.back()->redo();
        }
    } else {
        m_split->redo();
        for (const auto& move : m_moves)
            move->redo();
    }
    recountEffects(*target);
    story->selectionModel()->setCurrentIndex(story->pageIndexOf(target) + 1, true);
}

void SplitToNextPageMediaCommand::undo()
{
    Page* target = page();
    Story* story = target ? courseware()->storyById(m_storyId) : nullptr;
    if (!story || !m_split)
        return;
    // The newest move is undone first: B2 returns to index 2, then C to 3 and D to 4, so each
    // index exists again when its slice comes back.
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        (*move)->undo();
    // The two parts can be joined only now that the second one stands behind the first again.
    m_split->undo();
    restoreEffectUses(*target);
    story->selectionModel()->setCurrentPage(target, true);
}

} // namespace undo_cmds
