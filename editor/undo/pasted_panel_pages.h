#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/mime_items.h"

#include <QHash>
#include <QList>
#include <QString>

class Courseware;

namespace undo_cmds {

/// The pages of the dynamic panels that pasted content brings. The first paste makes them under new ids, later ones
/// under the same ids; a page that is filled from the record's XML takes the pasted variables' ids and names.
class PastedPanelPages
{
public:
    /// The pages, for the caller to hold until the content that shows them is added.
    QList<SharedPage> make(Courseware& courseware, const QList<PageMimeItem>& pages, const QHash<int, int>& variableIds,
                           const QHash<QString, QString>& variableNames);
    /// A page's id in the record to the id of its copy.
    const QHash<int, int>& ids() const { return m_ids; }

private:
    QHash<int, int> m_ids;
    bool m_made = false;
};

/// Whether the page manager makes the page of that id from XML, as it does when the model has no such page.
bool isMadeFromXml(const Courseware& courseware, Id pageId);

} // namespace undo_cmds
