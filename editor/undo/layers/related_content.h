#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/mime_data.h"
#include "model/resource_id_set.h"

#include <QList>

class Courseware;
class Element;

/// What commands that take elements away and put them back keep beside the copies: the records of the files they
/// show and the pages of their dynamic panels.
namespace undo_cmds::related_content {

/// Adds the pages of the elements' dynamic panels, and the resources that the elements and those pages show.
void collect(MimeData& related, const Courseware& courseware, const QList<Element*>& elements);
/// Adds the records that the courseware lacks, such as those a save dropped while nothing used them.
void addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& resources);
/// Makes the pages again under their ids, from their XML where the page is gone. The handles keep them alive until a
/// panel holds them.
QList<SharedPage> remakePages(Courseware& courseware, const QList<PageMimeItem>& pages);

} // namespace undo_cmds::related_content
