#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/mime_data.h"
#include "editor/undo/kept_resources.h"

#include <QList>

#include <set>
#include <string>

class Courseware;
class Page;

namespace undo_cmds {

/// What removed content needs when it comes back: the pages that show its dynamic panels, as XML, and the records
/// of the resources that it uses. A save may have dropped those records meanwhile, and a panel page dies with the
/// last element that shows it.
class ContentDependencies : private MimeData
{
public:
    ContentDependencies() = default;
    /// `panelPages` are the pages of the content's dynamic panels, `resourceIds` the resources it uses.
    ContentDependencies(const Courseware& courseware, const QList<const Page*>& panelPages,
                        std::set<std::string> resourceIds);

    /// Adds the resource records that are missing, as they were when they were last kept, and makes the panel pages
    /// again under their ids where they are gone. The caller holds the pages until the content is back.
    QList<SharedPage> restore(Courseware& courseware) const;
    /// Before the content goes: its resource records are kept as they are now (KeptResources::refresh).
    void refreshResources(const Courseware& courseware) { m_resources.refresh(courseware); }

    /// Adds the records of `items` that the courseware does not have, as new files of its own: for content that comes
    /// from a clipboard record. What undo brings back keeps its records instead (KeptResources).
    static void addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& items);
    /// Makes each page again under its id where the page manager has none, and gives all of them to hold.
    static QList<SharedPage> makePanelPages(Courseware& courseware, const QList<PageMimeItem>& pages);

private:
    KeptResources m_resources;
};

} // namespace undo_cmds
