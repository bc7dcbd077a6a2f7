#pragma once

#include "editor/undo/new_page_ids.h"
#include "editor/undo/stories/story_undo_command.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Page;

namespace undo_cmds {

class RenameStoryCommand : public StoryUndoCommand
{
public:
    RenameStoryCommand(Story& story, const QString& title, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QString m_oldTitle;
    QString m_newTitle;
};

/// Adds a blank page after the current one (at the end when there is none) and makes it current. Later redos make
/// the page again with the ids of the first.
class AddPageCommand : public StoryUndoCommand
{
public:
    explicit AddPageCommand(Story& story, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

protected:
    /// Adds the page and has \a fill give it its content before the page is made current, so that the thumbnail that
    /// the page view takes as the page shows holds the content.
    void addPage(const std::function<void(Page&)>& fill);
    /// Adds an element of the type to the page's first layer, under the id of the first redo.
    void addElement(Page& page, const QString& type);

private:
    Id m_previousPageId;
    NewPageIds m_pageIds;
    Id m_elementId = 0;
};

/// A page with a summary control.
class AddSummaryPageCommand : public AddPageCommand
{
public:
    using AddPageCommand::AddPageCommand;
    void redo() override;
};

/// A page with an exercise widget, which the learner may not skip.
class AddExercisePageCommand : public AddPageCommand
{
public:
    using AddPageCommand::AddPageCommand;
    void redo() override;
};

/// Moves pages, in their order, in front of the page at the target index. Each redo numbers the pages by their
/// places first, so that pages made again meanwhile keep theirs.
class MovePagesCommand : public StoryUndoCommand
{
public:
    MovePagesCommand(Story& story, const QList<Page*>& pages, int targetIndex, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_targetIndex;
    QList<QPair<Id, int>> m_allPages; ///< Id and index of every page at construction.
    QList<Id> m_movedPages;           ///< In the order of their indexes.
};

} // namespace undo_cmds
