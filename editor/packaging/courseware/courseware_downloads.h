#pragma once

#include "webapi/download_resources_task.h"

#include <QDir>
#include <QList>
#include <QString>

class Courseware;

namespace ztc {
class ResourceManager;
}

/// What a document needs downloaded before it can be shown: its resource files with an address that are missing or
/// of another size, and the catalogue fonts of its texts that this machine lacks.
struct CoursewareDownloads
{
    QList<ztcb::DownloadResource> resources;
    QList<ztcb::DownloadResource> fonts;
    /// The first resource id or extension that makes no plain file name; the scan stops there.
    QString refusedName;

    /// Adds what `courseware` needs, with the resources placed in `folder`. False when a name was refused.
    /// Both resource tables count: a lost primary file is one that the platform can restore.
    bool scan(const Courseware& courseware, const QDir& folder);

private:
    bool scanResources(const ztc::ResourceManager& table, const QDir& folder);
    void scanFonts(const Courseware& courseware);
};
