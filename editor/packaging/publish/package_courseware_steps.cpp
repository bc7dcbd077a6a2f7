// The steps of PackageCoursewareTask: what each plans into the group, and what it carries over from the copy that is
// published to the document that stays open.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/upload_records.h"
#include "editor/packaging/media/merge_story_media_task.h"
#include "editor/packaging/media/transcode_courseware_videos_task.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/packaging/publish/subset_fonts_task.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/font_subset.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "model/courseware.h"
#include "model/elements/element_oral_control.h"
#include "model/elements/element_video.h"
#include "model/page.h"
#include "model/story.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/function_task.h"
#include "webapi/editor/task_group.h"
#include "webapi/editor/upload_resources_task.h"

#include <QDebug>
#include <QTimer>

namespace {

// Puts the upload behind the merges of story media, which are added without a priority, and ahead
// of uploadResources() at -100 and the server's steps at -200 and -300.
constexpr int kUploadPrimaryMediaPriority = -50;
/// What a font download is expected to weigh when its size is unknown, in bytes.
constexpr qint64 kFontSizeGuess = 51200;
constexpr int kFontBucket = 1;

// Wraps a model's resource table in the editor's ResourceManager. Every store made here has the
// same root folder, whichever table it wraps, so a local file name taken from the copy's store
// also fits the document's.
ResourceManager storeOf(ztc::ResourceManager& table)
{
    ResourceManager store(table);
    store.setRootDir(courseware_folders::coursewareResDir());
    return store;
}

} // namespace

// Converts videos in the copy, then points the open document at the results. A request names a
// video by position: page index, layer, parent and element. Like the other step methods it returns
// false when it has nothing to add, which is no error.
bool PackageCoursewareTask::transcodeVideoResources()
{
    const QList<TranscodeCoursewareVideosTask::Request> requests =
        TranscodeCoursewareVideosTask::generateRequests(*m_cleanedCourseware);
    if (requests.isEmpty())
        return false;

    auto* task = new TranscodeCoursewareVideosTask(m_cleanedCourseware.get(), requests, m_taskGroup, ConvertVideos);
    // The requests are captured by value, since this runs long after the method has returned.
    connect(task, &ztcb::Task::finished, this, [this, requests] {
        ResourceManager copyResources = storeOf(m_cleanedCourseware->GetResources());
        // The page indexes were taken from the copy, so its pages must keep their order and number
        // until the conversion ends; at() throws on an index past the end.
        const std::vector<ztc::Page*>& copyPages = m_cleanedCourseware->GetPageManager().GetPages();
        for (const TranscodeCoursewareVideosTask::Request& request : requests) {
            ztc::Page* copyPage = copyPages.at(request.pageIndex);
            const ztc::Element* converted = TranscodeCoursewareVideosTask::getElementVideo(
                *copyPage, request.layerIndex, request.parentIndex, request.elementIndex);
            const ztc::ElementVideo* copyVideo = converted ? converted->As<ztc::ElementVideo>() : nullptr;
            // No video at this position, or one without a resource, has nothing to carry over; the
            // remaining requests still go on.
            if (!copyVideo || copyVideo->GetResId().empty())
                continue;
            // The document may hold pages that the copy lacks, because prepareCopy() drops
            // unreachable stories, so the page is matched by id and not by index. Inside the page
            // the positions are used again, which relies on both pages having the same structure.
            Page* page = m_courseware->pageById(copyPage->GetId());
            ztc::Element* element = page ? TranscodeCoursewareVideosTask::getElementVideo(
                                        *page->model(), request.layerIndex, request.parentIndex, request.elementIndex)
                                         : nullptr;
            ztc::ElementVideo* video = element ? element->As<ztc::ElementVideo>() : nullptr;
            // Both the document's video and the converted file's record have to be found before
            // anything is changed, so a page edited or removed in the meantime is left as it is.
            const ztc::Resource* record = copyResources.resourceById(QString::fromStdString(copyVideo->GetResId()));
            if (!video || !record)
                continue;
            const QString id = QString::fromStdString(record->id);
            // The resource goes into the document's table before the video refers to it, so the
            // video does not name an id that the table lacks.
            m_courseware->resourceManager()->add(id, QString::fromStdString(record->name),
                                                 copyResources.resourceLocalFileName(id), ztc::ResourceLocation::Local);
            video->SetResId(record->id);
            video->SetConverted(true);
        }
    });
    addStep(task);
    plan({ConvertVideos, UploadResources});
    return true;
}

// Queues one merge for each story whose primary media is out of date, and a single upload behind
// them all. Stories that have lost their primary media need no step: they are cleared on the spot.
bool PackageCoursewareTask::processPrimaryMedia()
{
    if (m_cleanedCourseware->GetStoryCount() == 0)
        return false;

    bool combining = false;
    for (ztc::Story* copyStory : m_cleanedCourseware->GetStories()) {
        // Matched by id, as the copy may have fewer stories than the document, which shifts the
        // indexes.
        Story* story = m_courseware->storyById(copyStory->GetId());
        // The argument tells the kept sign (false) from a freshly computed one (true);
        // uploadPrimaryMedia() stores the second as the first. A story is passed over only if it
        // is unmodified and both agree, so a differing sign alone is enough to merge again.
        if (!story || (!story->isModified() && story->primaryMediaSign(false) == story->primaryMediaSign(true)))
            continue;
        if (story->hasPrimaryMedia()) {
            auto* task =
                new MergeStoryMediaTask(m_cleanedCourseware.get(), copyStory, false, m_taskGroup, CombinePrimaryMedia);
            connect(task, &ztcb::Task::finished, this, &PackageCoursewareTask::onMergePrimaryMediaFinished);
            addStep(task);
            combining = true;
        } else {
            // Clips and sign are cleared in the copy and in the document together, or the open
            // document would keep clips that the published copy no longer has.
            for (ztc::Story* cleared : {copyStory, story->model()}) {
                cleared->GetPrimaryMedias().Clear();
                cleared->SetSign({});
            }
        }
    }
    // Stories that were only cleared leave nothing to upload.
    if (!combining)
        return false;
    // Planned once however many stories are merged: three merges still count as 8 seconds in the
    // estimate.
    plan({CombinePrimaryMedia});
    // Wrapped in a function step because the files to upload are known only when the merges have
    // run.
    addStep(new ztcb::FunctionTask([this] { uploadPrimaryMedia(); }, m_taskGroup), kUploadPrimaryMediaPriority);
    return true;
}

// Carries one merged story from the copy to the document. It finds its task through sender(), so
// it works only as a slot: a direct call would find no merge task and return. The document's story
// is looked up again by id, as it may have been deleted during the merge.
void PackageCoursewareTask::onMergePrimaryMediaFinished()
{
    auto* task = qobject_cast<MergeStoryMediaTask*>(sender());
    Story* story = task ? m_courseware->storyById(task->story()->GetId()) : nullptr;
    if (!story)
        return;

    ztc::ResourceManager& copyPrimary = m_cleanedCourseware->GetPrimaryResources();
    ztc::ResourceManager& documentPrimary = m_courseware->model()->GetPrimaryResources();
    ResourceManager copyStore = storeOf(copyPrimary);
    ResourceManager documentStore = storeOf(documentPrimary);
    ztc::MediaResourceManager& clips = story->model()->GetPrimaryMedias();
    // The clips are replaced as a whole, so running the merge again does not leave the old ones
    // beside the new.
    clips.Clear();
    // A clip names its published file among the primary resources by its generated id.
    for (const ztc::MediaResource* clip : task->story()->GetPrimaryMedias()) {
        // A clip without a generated file is still copied below, but has no resource to register.
        // If the copy has no record for a generated id, the file is registered with an empty name.
        if (!clip->genRes.empty()) {
            const QString id = QString::fromStdString(clip->genRes);
            const ztc::Resource* record = copyPrimary.GetById(clip->genRes);
            documentStore.add(id, record ? QString::fromStdString(record->name) : QString(),
                              copyStore.resourceLocalFileName(id), ztc::ResourceLocation::Local);
        }
        clips.Add(*clip);
    }
    // Both tables are cleaned only now, with the new clips in place.
    copyPrimary.Clean("", false);
    documentPrimary.Clean("", false);
    // Address and tag are taken over only for records that the document still has after the clean;
    // the others are passed over and not added.
    for (const ztc::Resource* record : copyPrimary.GetAll()) {
        if (ztc::Resource* kept = documentPrimary.GetById(record->id)) {
            kept->url = record->url;
            kept->tag = record->tag;
        }
    }
    // Makes onTaskGroupFinished() save the document to the server, so that the new clips are not
    // only in memory.
    m_contentChanged = true;
}

// Runs as a function step once the merges are done, and decides only then whether an upload is
// needed. If so, it adds the upload to the group that is already running.
void PackageCoursewareTask::uploadPrimaryMedia()
{
    const QString folder = upload_records::primaryFolder(m_courseware->id());
    const ztc::ResourceManager& primary = m_cleanedCourseware->GetPrimaryResources();
    QList<ztcb::UploadResource> records;
    for (const ztc::Story* story : m_cleanedCourseware->GetStories()) {
        for (const ztc::MediaResource* clip : story->GetPrimaryMedias()) {
            if (clip->genRes.empty())
                continue;
            const ztc::Resource* record = primary.GetById(clip->genRes);
            // An address counts as current only if it contains the record's id. For id "ab12", an
            // address ending in "ab12.mp4" is skipped, while one ending in "old.mp4", or an empty
            // one, means another upload.
            if (record && !record->url.empty() && record->url.find(record->id) != std::string::npos)
                continue;
            // A clip whose record is absent is still listed, by its id and with size 0, and is not
            // dropped silently.
            ztc::Resource missing;
            missing.id = clip->genRes;
            missing.size = 0;
            const ztcb::UploadResource upload =
                upload_records::make(record ? *record : missing, folder, upload_records::kPrimaryBucket, {});
            records.append(upload);
            records.last().url = records.last().fileName;
        }
    }

    // Stores the fresh sign of each published story, which lets processPrimaryMedia() pass over it
    // next time if nothing changes. It runs only when there is nothing to upload or the upload has
    // succeeded: after a failed upload the old sign stays, and the next publish merges again.
    const auto keepSigns = [this] {
        for (ztc::Story* copyStory : m_cleanedCourseware->GetStories()) {
            if (Story* story = m_courseware->storyById(copyStory->GetId()))
                story->setPrimaryMediaSign(story->primaryMediaSign(true));
            copyStory->ClearPagePrimaryMediaSlices();
        }
    };
    if (records.isEmpty()) {
        keepSigns();
        return;
    }
    ztcb::UploadResourcesTask* task = makeUploadTask(upload_records::tenantFolder(), records, UploadPrimaryMedia);
    // keepSigns is captured by value, since the local one is gone when the upload ends. The
    // addresses go into both tables first, and only then is the story marked as up to date.
    connect(task, &ztcb::Task::finished, this, [this, task, keepSigns] {
        ResourceManager copyStore = storeOf(m_cleanedCourseware->GetPrimaryResources());
        ResourceManager documentStore = storeOf(m_courseware->model()->GetPrimaryResources());
        upload_records::takeAddresses(task->uploadedResources(), {&copyStore, &documentStore},
                                      "recv err resources item:(%1, %2)");
        keepSigns();
        m_contentChanged = true;
    });
    // Planned only here, so the estimate grows by 4 seconds at the moment an upload proves
    // necessary.
    plan({UploadPrimaryMedia});
    addStep(task);
}

// Called only when the package flags say that the texts changed. The texts come from the copy,
// which is what gets published. If font files are missing, the work splits into a download and a
// subset step that is added when the download ends.
bool PackageCoursewareTask::subsetFonts()
{
    std::vector<std::string> htmls;
    m_cleanedCourseware->GetHtmlList(htmls, true);
    QList<QString> texts;
    for (const std::string& html : htmls)
        texts.append(QString::fromStdString(html));
    // The player builds the summary's texts, which the fonts are to hold as well as the courseware's own.
    if (m_courseware->pageManager()->containsSummaryControlElement())
        texts += ztcp::SummaryControlElement::texts();
    const font_subset::FontFamilies families = font_subset::parserFontFamilies(texts);
    if (families.isEmpty())
        return false;

    // With every file at hand the subset step can join the group at once.
    const QStringList missing = font_subset::getNeedDownFontFilePaths(families);
    if (missing.isEmpty()) {
        addSubsetFontsTask(families);
        plan({SubsetFonts, UploadResources});
        return true;
    }
    QList<ztcb::DownloadResource> downloads;
    // Each missing font is entered with the same guessed size, so three of them count as 153600
    // bytes.
    for (const QString& name : missing)
        downloads.append({name, name, kFontBucket, kFontSizeGuess});
    auto* task = new ztcb::DownloadResourcesTask(m_taskGroup, Transport::singleton, FontSettings::instance()->url + '/',
                                                 downloads, FontSettings::downloadDir().absolutePath(), true,
                                                 DownloadFonts, true, 0, 1);
    // The subset step needs the files on disk, so it is created only on success; a failed download
    // never reaches it. The families are captured by value for that later call.
    connect(task, &ztcb::Task::finished, this, [this, families] { addSubsetFontsTask(families); });
    addStep(task);
    // SubsetFonts is planned although its step does not exist yet, so the estimate covers it from
    // the start.
    plan({DownloadFonts, SubsetFonts, UploadResources});
    return true;
}

void PackageCoursewareTask::addSubsetFontsTask(const font_subset::FontFamilies& families)
{
    // terminateImpl() deletes the group and nulls the pointer, so a call that comes after
    // cancelling adds nothing.
    if (!m_taskGroup)
        return;
    auto* task = new SubsetFontsTask(families, m_taskGroup, SubsetFonts);
    connect(task, &SubsetFontsTask::subsetFinished, this, &PackageCoursewareTask::onSubsetFontsFinished);
    addStep(task);
}

void PackageCoursewareTask::onSubsetFontsFinished(const QStringList& files, const QString& error)
{
    if (!error.isEmpty()) {
        // The group must not go on to publish fonts that are missing; it hears of this failure from no sub-task.
        disconnect(m_taskGroup, nullptr, this, nullptr);
        // Deferred to the event loop, because this slot runs inside a signal of one of the group's
        // own steps. With the group as context, the call is dropped if the group is deleted first.
        // The disconnect above keeps the group's own end from being reported as a second result.
        QTimer::singleShot(0, m_taskGroup, &ztcb::Task::terminate);
        fail(ztcb::error_code::kLocalError, formatErrorMessage(ztcb::error_code::kLocalError, error));
        return;
    }
    // The copy needs the files for publishing, the document so that it still has them afterwards.
    // uploadResources() runs later and looks through the copy's table.
    ResourceManager copyStore = storeOf(m_cleanedCourseware->GetResources());
    for (const QString& file : files) {
        copyStore.add(file, ztc::ResourceLocation::Local);
        m_courseware->resourceManager()->add(file, ztc::ResourceLocation::Local);
    }
}

// Looks for oral elements in the open document, while the answer is written into the copy; element
// ids connect the two. Without such elements, or with no pronunciationStep set, nothing is added.
bool PackageCoursewareTask::processOralPronunciation()
{
    QList<Element*> elements;
    PageManager& pages = *m_courseware->pageManager();
    for (int index = 0; index < pages.count(); ++index) {
        QList<Element*> orals;
        pages.pageAt(index)->enumElementsByType(orals, ztc::ElementOralControl::kTypeName);
        for (Element* oral : orals) {
            if (oral->model()->As<ztc::ElementOralControl>()->NeedRequestPronunciationRes())
                elements.append(oral);
        }
    }
    if (elements.isEmpty() || !pronunciationStep)
        return false;

    // A plain callback, unlike a connection to a slot, is not cut off when its receiver is
    // deleted, so it has to check for itself that the task still exists.
    const QPointer<PackageCoursewareTask> self(this);
    ztcb::Task* task =
        pronunciationStep(elements, m_taskGroup, FetchPronunciations, [self](const QHash<int, QString>& files) {
            if (self)
                self->onOralPronunciationFinished(files);
        });
    // The factory may decline by returning null, and then nothing is planned either.
    if (!task)
        return false;
    addStep(task);
    plan({FetchPronunciations});
    return true;
}

// The keys are element ids and the values local files. For {7: "a.mp3"}, the file is added to both
// tables, and then each page of the copy is searched for element 7.
void PackageCoursewareTask::onOralPronunciationFinished(const QHash<int, QString>& files)
{
    ResourceManager copyStore = storeOf(m_cleanedCourseware->GetResources());
    const std::vector<ztc::Page*>& pages = m_cleanedCourseware->GetPageManager().GetPages();
    for (auto file = files.begin(); file != files.end(); ++file) {
        copyStore.add(file.value(), ztc::ResourceLocation::Local);
        // This id comes from the document's table but is written into the copy's elements below,
        // so both tables have to give the same file the same id.
        const QString id = m_courseware->resourceManager()->add(file.value(), ztc::ResourceLocation::Local).id();
        for (ztc::Page* page : pages) {
            ztc::Element* element = page->GetElementById(file.key(), true);
            ztc::ElementOralControl* oral = element ? element->As<ztc::ElementOralControl>() : nullptr;
            // An element that hides its pronunciation or has a custom one is left unchanged.
            if (oral && oral->GetShowPronunciation() && !oral->IsCustomPronunciation())
                oral->SetSystemPronunciationRes(oral->GetReferenceText(), id.toStdString());
        }
    }
    m_contentChanged = true;
}

// Runs after the steps that produce files, so that converted videos, subset fonts and
// pronunciations are already in the copy's table when the list is made.
void PackageCoursewareTask::uploadResources()
{
    // Repeated here because uploadPrimaryMedia() is not queued when no story needed a merge, and
    // the slices must be gone before the server packages the copy.
    for (ztc::Story* story : m_cleanedCourseware->GetStories())
        story->ClearPagePrimaryMediaSlices();
    ztc::ResourceManager& resources = m_cleanedCourseware->GetResources();
    resources.Clean("font", false);
    if (resources.GetCount() == 0)
        return;

    const QString folder = upload_records::resourceFolder(m_courseware->id());
    QList<ztcb::UploadResource> records;
    for (const ztc::Resource* resource : resources.GetAll()) {
        // A record that already has an address was uploaded before and is not sent again.
        if (resource->url.empty())
            records.append(upload_records::make(*resource, folder, upload_records::kResourceBucket, {}));
    }
    // The platform's storage takes the folder twice in this address.
    ztcb::UploadResourcesTask* task = makeUploadTask(upload_records::tenantFolder() + folder, records, UploadResources);
    // The addresses go into the copy for the publishing step and into the document for later
    // publishes, which can then skip these files. The document is marked for saving only if
    // takeAddresses() reports success.
    connect(task, &ztcb::Task::finished, this, [this, task] {
        ResourceManager copyStore = storeOf(m_cleanedCourseware->GetResources());
        if (upload_records::takeAddresses(task->uploadedResources(), {&copyStore, m_courseware->resourceManager()},
                                          "recv err primary resources item:(%1, %2)"))
            m_contentChanged = true;
    });
    plan({UploadResources});
    addStep(task);
}

// Only builds the task. The caller connects to it and queues it with addStep(), so the user's sign
// is in the headers before a request can go out.
ztcb::UploadResourcesTask* PackageCoursewareTask::makeUploadTask(const QString& path,
                                                                 const QList<ztcb::UploadResource>& records, int type)
{
    auto* task =
        new ztcb::UploadResourcesTask(this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl,
                                      path, courseware_folders::coursewareResDir(), records, type, true, 0, 1);
    task->setHeaders({{ztcb::Transport::kUserSignHeader, UserSettings::instance()->userSign(m_courseware->id())}});
    return task;
}
