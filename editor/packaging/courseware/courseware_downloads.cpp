/*
 * Compares what a document refers to with what is on disk and collects the difference as download
 * entries. Both resource tables go first, and either can refuse the whole scan; the fonts are
 * looked at only after both have passed. The lists are appended to and not cleared here, so one
 * object can gather the needs of several documents in a row.
 */
#include "editor/packaging/courseware/courseware_downloads.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/font_subset.h"
#include "model/courseware.h"
#include "model/util.h"

#include <QFileInfo>

namespace {

/// The storage's bucket of the fonts.
constexpr int kFontBucket = 1;

} // namespace

// On false the lists may already hold entries found before the refused name.
bool CoursewareDownloads::scan(const Courseware& courseware, const QDir& folder)
{
    if (!scanResources(courseware.model()->GetResources(), folder)
        || !scanResources(courseware.model()->GetPrimaryResources(), folder))
        return false;
    scanFonts(courseware);
    return true;
}

bool CoursewareDownloads::scanResources(const ztc::ResourceManager& table, const QDir& folder)
{
    for (const ztc::Resource* resource : table.GetAll()) {
        if (resource->url.empty())
            continue;
        const std::string name = resource->id + '.' + resource->extension;
        // Id and extension become a path below `folder`, so the joined name is checked before any
        // path is built from it.
        if (!ztc::util::IsPlainFileName(name)) {
            refusedName = QString::fromStdString(name);
            return false;
        }
        const QFileInfo local(folder.absoluteFilePath(QString::fromStdString(name)));
        // Size is the only test of the content: a local file of 1000 bytes for an entry of 2048 is
        // queued again, one of 2048 is kept unread.
        if (local.exists() && local.size() == resource->size)
            continue;
        resources.append({QString::fromStdString(resource->url), local.absoluteFilePath(),
                          static_cast<int>(resource->location), resource->size});
    }
    return true;
}

void CoursewareDownloads::scanFonts(const Courseware& courseware)
{
    QSet<QString> families;
    courseware_util::parserFontFamilies(courseware, families);
    const FontSettings& catalogue = *FontSettings::instance();
    for (const QString& family : families) {
        const FontInfo* font = catalogue.font(family);
        if (!font || font->installed)
            continue;
        // Only whether a path comes back matters here; the relative path is not used.
        QString relativePath;
        if (!font_subset::getFontFilePathByFamily(family, relativePath, false).isEmpty())
            continue;
        fonts.append({catalogue.fontLanguage(family) + '/' + font->file, font->file, kFontBucket, font->size});
    }
}
