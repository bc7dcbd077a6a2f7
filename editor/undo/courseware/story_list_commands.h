#pragma once

#include "editor/document/id.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/courseware/courseware_undo_command.h"
#include "editor/undo/new_page_ids.h"

#include <QList>

#include <memory>

namespace ztc {
class Story;
}

namespace undo_cmds {

/// Adds a story with one blank page and makes it current. Later redos make the story, its page and the page's first
/// layer again with the ids of the first.
class AddStoryCommand : public CoursewareUndoCommand
{
public:
    explicit AddStoryCommand(Courseware& courseware, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    Id m_previousStoryId;
    Id m_storyId = 0;
    NewPageIds m_pageIds;
};

/// Removes the stories at the given indexes, making a neighbour current first. Undo brings each back at its index
/// with its id, pages and primary media, with the pages of their dynamic panels and the records of their resources.
class RemoveStoryCommand : public CoursewareUndoCommand
{
public:
    RemoveStoryCommand(Courseware& courseware, const QList<int>& indexes, QUndoCommand* parent = nullptr);
    ~RemoveStoryCommand() override;

    void redo() override;
    void undo() override;

private:
    struct RemovedStory
    {
        int index;
        Id id;
        std::unique_ptr<ztc::Story> copy;
    };

    Id m_previousStoryId;
    std::vector<RemovedStory> m_removed; ///< Highest index first.
    ContentDependencies m_dependencies;
};

/// Makes a story and one of its pages current; no change of the document, so no flag is touched.
class SetCurrentPageCommand : public UndoCommand
{
public:
    SetCurrentPageCommand(Courseware& courseware, Id storyId, Id pageId, QUndoCommand* parent = nullptr);
    SetCurrentPageCommand(Courseware& courseware, Id previousStoryId, Id previousPageId, Id storyId, Id pageId,
                          QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void makeCurrent(Id storyId, Id pageId);

    Id m_previousStoryId = 0;
    Id m_previousPageId = 0;
    Id m_storyId;
    Id m_pageId;
};

} // namespace undo_cmds
