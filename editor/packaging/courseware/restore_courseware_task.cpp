/*
 * Runs a restore as one chain: it checks the folder, loads the content file into a scratch
 * courseware, lists the resource files which that content names, copies them one at a time, then
 * loads the same text into the open courseware. The finished signal of one copy starts the next,
 * and m_index marks the place in the list. The text is read once and kept in m_xml, so the last
 * step loads what the first one checked, even if the folder changes in between.
 */
#include "editor/packaging/courseware/restore_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/packaging/courseware/backup_courseware_task.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/courseware.h"
#include "model/page.h"
#include "model/util.h"
#include "parser/xml_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>
#include <tinyxml.h>

namespace {

/// The locations that the backup holds, by resource id. The reader derives a location from a resource's address,
/// which a backup keeps none of, so the restore takes them from the file as they were written.
std::map<std::string, ztc::ResourceLocation> storedLocations(const QString& xml)
{
    // Text that does not parse gives an empty map, and the resources then keep the locations that
    // loading gave them.
    std::map<std::string, ztc::ResourceLocation> locations;
    TiXmlDocument document;
    if (!ztcparser::ParseXml(xml.toStdString(), document) || !document.RootElement())
        return locations;
    const TiXmlElement* courseware = document.RootElement()->FirstChildElement("courseware");
    const TiXmlElement* list = courseware ? courseware->FirstChildElement("resources") : nullptr;
    for (const TiXmlElement* entry = list ? list->FirstChildElement() : nullptr; entry;
         entry = entry->NextSiblingElement()) {
        // An entry without an id, or whose location is neither of the two known values, is left
        // out, so the cast cannot make an unknown enumerator. When an id appears twice, the later
        // valid entry wins.
        const char* id = entry->Attribute("id");
        int location = 0;
        if (id && entry->QueryIntAttribute("location", &location) == TIXML_SUCCESS
            && (location == static_cast<int>(ztc::ResourceLocation::Remote)
                || location == static_cast<int>(ztc::ResourceLocation::Local)))
            locations[id] = static_cast<ztc::ResourceLocation>(location);
    }
    return locations;
}

} // namespace

RestoreCoursewareTask::RestoreCoursewareTask(Courseware* courseware, const QString& folder, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_scratch(new Courseware(this))
    , m_courseware(courseware)
    , m_folder(folder)
    , m_transport(new FileTransport(this))
{
    connect(m_transport, &FileTransport::finished, this, &RestoreCoursewareTask::onCopyFinished);
}

RestoreCoursewareTask::~RestoreCoursewareTask() = default;

QString RestoreCoursewareTask::statusMessage() const
{
    return tr("Restore......");
}

void RestoreCoursewareTask::startImpl()
{
    // An empty path is refused by itself, because QDir takes it for the current directory, which
    // would pass the exists() test.
    const QDir folder(m_folder);
    if (m_folder.isEmpty() || !folder.exists()) {
        fail(ztcb::error_code::kLocalError, tr("The courseware dir is not exist."));
        return;
    }
    QFile file(folder.absoluteFilePath(BackupCoursewareTask::kContentFileName));
    // A file that cannot be opened and one that is empty both end as empty text, and so share one
    // error below.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    m_xml = QString::fromUtf8(bytes);
    if (m_xml.isEmpty() || !m_courseware || !courseware_util::openFromXml(*m_scratch, m_xml)) {
        fail(ztcb::error_code::kLocalError, tr("Can't open courseware file."));
        return;
    }

    std::set<std::string> snapshots;
    for (const ztc::Page* page : m_scratch->model()->GetPageManager().GetPages()) {
        // A page without a snapshot names none, not a file whose id is empty.
        if (!page->GetSnapshot().empty())
            snapshots.insert(page->GetSnapshot());
    }
    m_estimate = 0;
    for (const ztc::Resource* resource : m_scratch->model()->GetResources().GetAll()) {
        // For example, id "a1" with extension "png" gives "a1.png", the name used both in the
        // backup and in the resource folder.
        const std::string name = resource->id + '.' + resource->extension;
        // Names from the folder become paths, so one that leaves its folder refuses the whole backup.
        if (!ztc::util::IsPlainFileName(name)) {
            // Copying starts only after this loop, so a refusal here leaves the resource folder
            // unchanged.
            fail(ztcb::error_code::kLocalError, tr("Can't open courseware file."));
            return;
        }
        // A lost snapshot is made again from its page; any other missing file would leave the courseware broken.
        if (snapshots.count(resource->id) > 0 && !folder.exists(QString::fromStdString(name)))
            continue;
        m_fileNames.append(QString::fromStdString(name));
        // The estimate comes from the sizes recorded in the content, not from the files on disk.
        m_estimate += FileTransportWorker::copyFileCost(resource->size);
    }
    startNextCopy();
}

void RestoreCoursewareTask::startNextCopy()
{
    // The index starts at -1: with two files the calls reach 0, 1 and then 2, which ends the
    // copying. With no files the first call goes straight to replaceContent().
    ++m_index;
    if (m_index >= m_fileNames.size()) {
        replaceContent();
        return;
    }
    const QString& name = m_fileNames.at(m_index);
    m_transport->copy(QDir(m_folder).absoluteFilePath(name), courseware_folders::coursewareResDir(), name);
}

void RestoreCoursewareTask::onCopyFinished(const QString& source, const QString& result)
{
    // An empty result means the copy failed; returning without startNextCopy() stops the chain
    // before the open courseware is changed.
    if (result.isEmpty()) {
        fail(ztcb::error_code::kLocalError, tr("Can't restore the resource %1.").arg(QFileInfo(source).fileName()));
        return;
    }
    startNextCopy();
}

void RestoreCoursewareTask::replaceContent()
{
    // Checked again because the courseware may have been destroyed while the files were copied.
    if (!m_courseware || !courseware_util::openFromXml(*m_courseware, m_xml)) {
        fail(ztcb::error_code::kLocalError, tr("Can't open courseware file."));
        return;
    }
    // The next save uploads everything again, each file where it was kept before the backup.
    const std::map<std::string, ztc::ResourceLocation> locations = storedLocations(m_xml);
    for (ztc::Resource* resource : m_courseware->resourceManager()->model()->GetAll()) {
        // SaveCoursewareTask uploads only resources whose address is empty, so one left here would
        // keep its file out of the next save.
        resource->url.clear();
        if (const auto stored = locations.find(resource->id); stored != locations.end())
            resource->location = stored->second;
    }

    if (Story* story = m_courseware->storyAt(0)) {
        story->model()->GetPrimaryMedias().Clear();
        story->setPrimaryMediaSign({});
        story->selectionModel()->setCurrentIndex(0, true);
        m_courseware->selectionModel()->setCurrentStory(story);
    }
    finish();
}
