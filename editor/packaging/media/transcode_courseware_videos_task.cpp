/*
 * Converts the requested videos strictly one at a time, each step being started by the signal that
 * ends the one before. startNextRequest() looks up the element and starts the converter; the
 * output is then stored directly or through FileTransport, depending on its size;
 * useConvertedFile() repoints the element and calls startNextRequest() again. The current index,
 * element and resource id are shared by all these steps and must not change until the request is
 * done. The first failure ends the whole task.
 */
#include "editor/packaging/media/transcode_courseware_videos_task.h"

#include "editor/document/resources/resource_manager.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "media/engine_backend/media_converter.h"
#include "model/courseware.h"
#include "model/element.h"
#include "model/elements/element_group.h"
#include "model/elements/element_video.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Built anew for each use around the courseware's own resource list. The root folder has to be set
// before local file names are asked for.
ResourceManager resourcesOf(ztc::Courseware& courseware)
{
    ResourceManager resources(courseware.GetResources());
    resources.setRootDir(courseware_folders::coursewareResDir());
    return resources;
}

// Null for a missing element as well as for one of another type, so callers need a single check.
ztc::ElementVideo* asVideo(ztc::Element* element)
{
    return element ? element->As<ztc::ElementVideo>() : nullptr;
}

} // namespace

TranscodeCoursewareVideosTask::TranscodeCoursewareVideosTask(ztc::Courseware* courseware,
                                                             const QList<Request>& requests, QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_courseware(courseware)
    , m_requests(requests)
{}

TranscodeCoursewareVideosTask::~TranscodeCoursewareVideosTask()
{
    release();
}

QList<TranscodeCoursewareVideosTask::Request>
TranscodeCoursewareVideosTask::generateRequests(ztc::Courseware& courseware)
{
    ResourceManager resources = resourcesOf(courseware);
    QList<Request> requests;
    // Passes over elements that are not videos, have no resource, are already converted, or name a
    // resource the courseware does not contain. A resource whose file is missing still gets a
    // request, with size 0.
    const auto examine = [&](ztc::Element& element, Request request) {
        const ztc::ElementVideo* video = element.As<ztc::ElementVideo>();
        if (!video || video->GetResId().empty() || video->IsConverted()
            || !courseware.GetResources().Contains(video->GetResId()))
            return;
        const QFileInfo file(resources.resourceLocalFileName(QString::fromStdString(video->GetResId())));
        request.fileSize = file.exists() ? file.size() : 0;
        requests.append(request);
    };

    const std::vector<ztc::Page*>& pages = courseware.GetPageManager().GetPages();
    for (int pageIndex = 0; pageIndex < int(pages.size()); ++pageIndex) {
        const ztc::Page& page = *pages[pageIndex];
        for (int layerIndex = 0; layerIndex < page.GetLayerCount(); ++layerIndex) {
            const ztc::ElementList& elements = page.GetLayerAt(layerIndex)->GetElements();
            for (int index = 0; index < elements.GetElementCount(); ++index) {
                ztc::Element& element = *elements.GetElementAt(index);
                // A video that is child 2 of the group at index 4, on page 0 and layer 1, is
                // recorded as 0, 1, 4, 2. A video directly at index 4 of that layer becomes 0, 1,
                // -1, 4. Groups are searched one level deep.
                if (element.GetTypeName() == ztc::ElementGroup::kTypeName) {
                    for (int child = 0; child < element.GetChildCount(); ++child)
                        examine(*element.GetChildAt(child), {pageIndex, layerIndex, index, child, 0});
                } else {
                    examine(element, {pageIndex, layerIndex, -1, index, 0});
                }
            }
        }
    }
    return requests;
}

// Reverses the addressing of generateRequests(): with a negative parent the element index counts
// in the layer's list, otherwise among the parent's children. The result can be of any element
// type, so the caller checks for a video.
ztc::Element* TranscodeCoursewareVideosTask::getElementVideo(ztc::Page& page, int layerIndex, int parentIndex,
                                                             int elementIndex)
{
    const ztc::Layer* layer = page.GetLayerAt(layerIndex);
    if (!layer)
        return nullptr;
    const ztc::ElementList& elements = layer->GetElements();
    if (parentIndex < 0)
        return elements.GetElementAt(elementIndex);
    const ztc::Element* parent = elements.GetElementAt(parentIndex);
    return parent ? parent->GetChildAt(elementIndex) : nullptr;
}

qint64 TranscodeCoursewareVideosTask::evaluateTotalMSecs() const
{
    // Covers the whole list, finished requests included, using the sizes noted when the requests
    // were made.
    qint64 total = 0;
    for (const Request& request : m_requests)
        total += ztcm::MediaConverter::costMSecs(request.fileSize);
    return total;
}

void TranscodeCoursewareVideosTask::startImpl()
{
    if (m_requests.isEmpty()) {
        finish();
        return;
    }
    qDebug() << "begin to convert media....";
    if (!m_converter) {
        m_converter = new ztcm::MediaConverter(this);
        connect(m_converter, &ztcm::MediaConverter::finished, this, &TranscodeCoursewareVideosTask::onConvertFinished);
        connect(m_converter, &ztcm::MediaConverter::failed, this, &TranscodeCoursewareVideosTask::onConvertFailed);
    }
    startNextRequest();
}

void TranscodeCoursewareVideosTask::terminateImpl()
{
    release();
}

void TranscodeCoursewareVideosTask::startNextRequest()
{
    // The index starts at -1, so the first call takes request 0. With three requests, the fourth
    // call reaches 3 and finishes the task.
    ++m_currentIndex;
    if (m_currentIndex >= m_requests.size()) {
        qDebug() << "Finish converting media.";
        finish();
        return;
    }
    const Request& request = m_requests.at(m_currentIndex);
    // The page index must still be valid, as at() throws when it is out of range. An element that
    // is missing or no video leaves the resource id empty.
    ztc::Page* page = m_courseware->GetPageManager().GetPages().at(request.pageIndex);
    m_currentElement = getElementVideo(*page, request.layerIndex, request.parentIndex, request.elementIndex);
    const ztc::ElementVideo* video = asVideo(m_currentElement);
    m_currentResourceId = video ? QString::fromStdString(video->GetResId()) : QString();
    const QString input = resourcesOf(*m_courseware).resourceLocalFileName(m_currentResourceId);
    // The output is named after the resource id, which comes from the document.
    if (input.isEmpty() || !ztc::util::IsPlainFileName(m_currentResourceId.toStdString() + ".mp4")
        || !m_converter->start(input, outputPath(), 0, -1)) {
        qWarning().noquote() << "Can't convert media file, " << input;
        failConversion();
    }
}

QString TranscodeCoursewareVideosTask::outputPath() const
{
    // Derived from the current resource id on each call, so the finish and failure handlers find
    // the same file that the converter was given.
    return GlobalSettings::tempDir().absoluteFilePath(m_currentResourceId + ".mp4");
}

void TranscodeCoursewareVideosTask::onConvertFinished()
{
    const QFileInfo output(outputPath());
    // The converter's signal alone is not enough: without a file there is nothing to store.
    if (!output.exists()) {
        failConversion();
        return;
    }
    // An output of exactly 10240 bytes is stored here at once, one of 10241 goes through the
    // transport. The empty path tells useConvertedFile() that the resource has already been added.
    if (output.size() <= kSyncStoreLimit) {
        const QString id = resourcesOf(*m_courseware).add(output.absoluteFilePath(), ztc::ResourceLocation::Local).id();
        useConvertedFile(id, {});
        return;
    }
    if (!m_fileTransport) {
        m_fileTransport = new FileTransport(this);
        connect(m_fileTransport, &FileTransport::finished, this, &TranscodeCoursewareVideosTask::onCopyFinished);
    }
    m_fileTransport->copy(output.absoluteFilePath(), courseware_folders::coursewareResDir());
}

void TranscodeCoursewareVideosTask::onConvertFailed(int error, const QString& message)
{
    qWarning() << "Can't convert media file," << error << message;
    // Removes whatever the converter had written before it failed.
    QFile::remove(outputPath());
    failConversion();
}

void TranscodeCoursewareVideosTask::onCopyFinished(const QString& /*source*/, const QString& result)
{
    if (result.isEmpty()) {
        failConversion();
        return;
    }
    // The stored file's name without its last extension becomes the resource id: "ab12.mp4" gives
    // "ab12".
    useConvertedFile(QFileInfo(result).completeBaseName(), result);
}

// Both storing routes end here. With a path, the resource is still to be added under the given id;
// without one, it exists and just takes over the old resource's name.
void TranscodeCoursewareVideosTask::useConvertedFile(const QString& id, const QString& storedPath)
{
    ResourceManager resources = resourcesOf(*m_courseware);
    const ztc::Resource* old = resources.resourceById(m_currentResourceId);
    // Copied out before add() changes the resource list that the pointer refers to.
    const QString name = old ? QString::fromStdString(old->name) : QString();
    QString newId = id;
    if (!storedPath.isEmpty())
        newId = resources.add(id, name, storedPath, ztc::ResourceLocation::Local).id();
    else if (ztc::Resource* record = resources.resourceById(id))
        record->name = name.toStdString();
    ztc::ElementVideo* video = asVideo(m_currentElement);
    if (newId.isEmpty() || !video) {
        failConversion();
        return;
    }
    // The id and the flag are set together: the flag keeps generateRequests() from listing this
    // element again. The old resource is not removed here.
    video->SetResId(newId.toStdString());
    video->SetConverted(true);
    startNextRequest();
}

// Later requests are not tried, while elements already repointed keep their new files.
void TranscodeCoursewareVideosTask::failConversion()
{
    fail(ztcb::error_code::kLocalError, tr("Can't convert media file."));
}

void TranscodeCoursewareVideosTask::release()
{
    // Resetting the pointers lets this run again from the destructor after terminateImpl(), since
    // deleting null does nothing.
    delete m_converter;
    m_converter = nullptr;
    delete m_fileTransport;
    m_fileTransport = nullptr;
}
