#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/mime_data.h"

#include <QList>

class Courseware;

/// What commands that put elements back bring along from their record: the records of the files they show and the
/// pages of their dynamic panels.
namespace undo_cmds::related_content {

/// Adds the records that the courseware lacks, such as those a save dropped while nothing used them.
void addMissingResources(Courseware& courseware, const QList<ResourceMimeItem>& resources);
/// Makes the pages again under their ids, from their XML where the page is gone. The handles keep them alive until a
/// panel holds them.
QList<SharedPage> remakePages(Courseware& courseware, const QList<PageMimeItem>& pages);

} // namespace undo_cmds::related_content
