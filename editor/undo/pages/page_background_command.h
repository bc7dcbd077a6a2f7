#pragma once

#include "editor/document/pages/page_background.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/pages/page_undo_command.h"

#include <QList>
#include <QMap>
#include <QPair>

namespace undo_cmds {

/// Changes the background of a page, or of every story page. The page panel applies the change first and hands over
/// the command, whose first redo applies it again. Undo gives each recorded page its own former background and
/// puts the former applied background back into the courseware. Both bring back the records of their pictures that a
/// save dropped.
class PageBackgroundCommand : public PageUndoCommand
{
public:
    /// `others` holds the background of every other story page before the change.
    PageBackgroundCommand(Page& page, const PageBackgroundSetting& newSetting, const PageBackgroundSetting& oldSetting,
                          const QMap<Page*, PageBackground>& others, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    struct OtherPage
    {
        Id id;
        PageBackground background;
        RecordedFlag modified;
    };

    PageBackgroundSetting m_new;
    PageBackgroundSetting m_old;
    QList<OtherPage> m_others;
    KeptResources m_pictures;
};

} // namespace undo_cmds
