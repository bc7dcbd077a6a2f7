/*
 * Rebuilds the story's list of primary media from its pages and turns it into files ready for use,
 * in two passes over that list. The first pass joins each run of neighbouring audio and blank
 * slices into one MP3; the second gives each video slice an MP4 of just its cut. Both passes work
 * one item at a time: an engine writes a temporary file, the file transport stores it, and the
 * handler records the result and starts the next item. They share m_currentIndex and the
 * transport, whose finished signal is rewired between the passes, so the passes must not overlap.
 */
#include "editor/packaging/media/merge_story_media_task.h"

#include "editor/document/resources/resource_manager.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "media/engine_backend/media_combiner.h"
#include "media/engine_backend/media_converter.h"
#include "model/courseware.h"
#include "model/story.h"
#include "model/util.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// What a run of audio is combined at: an MP3 output makes the combiner leave out the picture.
constexpr int kCombineWidth = 0;
constexpr int kCombineHeight = 720;
constexpr int kCombineFrameRate = 30;
constexpr int kCombineVideoBitRate = 4096;
constexpr int kCombineSampleRate = 44100;

// Blank slices count as part of a run, so pauses between narrations end up inside the combined
// file.
bool isAudioOrBlank(const ztc::MediaResource& slice)
{
    return slice.type == ztc::MediaType::Audio || slice.type == ztc::MediaType::Empty;
}

// For a file of 5000 ms, the slice 0 to 5000 qualifies; 0 to 4000 does not and has to be cut.
bool coversWholeFile(const ztc::MediaResource& slice)
{
    return slice.startTime == 0 && slice.endTime == slice.maxEndTime;
}

// The store is a short-lived wrapper around the given table: what is added through it is found in
// the table afterwards, as keepWhole() relies on.
ResourceManager storeOf(ztc::ResourceManager& table)
{
    ResourceManager store(table);
    store.setRootDir(courseware_folders::coursewareResDir());
    return store;
}

} // namespace

// The courseware and the story are kept as plain pointers, so both must outlive the task's work.
MergeStoryMediaTask::MergeStoryMediaTask(ztc::Courseware* courseware, ztc::Story* story, bool autoDelete,
                                         QObject* parent, int type)
    : ztcb::Task(type, autoDelete, 0, parent)
    , m_courseware(courseware)
    , m_story(story)
    , m_combiner(new ztcm::MediaCombiner(this))
    , m_converter(new ztcm::MediaConverter(this))
    , m_fileTransport(new FileTransport(this))
{}

MergeStoryMediaTask::~MergeStoryMediaTask()
{
    release();
}

// The name is built from the courseware id: "c1" gives "c1_story_combine_audio.mp3". An id that
// does not make a plain file name gives an empty string, which startImpl() turns into a failure.
// Because the name depends on the id alone, two tasks for one courseware must not run at the same
// time.
QString MergeStoryMediaTask::tempAudioFileName() const
{
    const QString name = QString::fromStdString(m_courseware->GetId()) + "_story_combine_audio.mp3";
    return ztc::util::IsPlainFileName(name.toStdString()) ? name : QString();
}

QString MergeStoryMediaTask::tempVideoFileName() const
{
    const QString name = QString::fromStdString(m_courseware->GetId()) + "_story_combine_video.mp4";
    return ztc::util::IsPlainFileName(name.toStdString()) ? name : QString();
}

qint64 MergeStoryMediaTask::evaluateTotalMSecs() const
{
    // A rough estimate: the work is taken to last as long as the story plays.
    return m_story->GetDuration();
}

void MergeStoryMediaTask::startImpl()
{
    m_clock.start();
    qDebug() << "Begin to process story primary media....";
    if (tempAudioFileName().isEmpty()) {
        failStep("Failed to combine media, the courseware id is no file name.");
        return;
    }
    // Kept before the list is rebuilt, because startConvertVideos() looks in it for videos that
    // were already converted.
    m_previousList = m_story->GetPrimaryMedias();
    m_story->UpdatePrimaryMediasFromPages();
    if (m_story->GetPrimaryMedias().IsEmpty()) {
        qDebug() << "Finished processing story primary media. cost: " << m_clock.elapsed();
        finish();
        return;
    }
    // Old connections are dropped first, so that a handler is not called twice for one signal.
    disconnect(m_combiner, nullptr, this, nullptr);
    disconnect(m_fileTransport, nullptr, this, nullptr);
    connect(m_combiner, &ztcm::MediaCombiner::finished, this, &MergeStoryMediaTask::startCalcCombinedAudioMD5);
    connect(m_combiner, &ztcm::MediaCombiner::failed, this, &MergeStoryMediaTask::onFailed);
    connect(m_fileTransport, &FileTransport::finished, this, &MergeStoryMediaTask::onCalcCombinedAudioMD5Finished);
    // Both passes advance the index before they look at an item, so they start from -1.
    m_currentIndex = -1;
    startCombineContinuousAudios();
}

void MergeStoryMediaTask::terminateImpl()
{
    release();
    removeTempFiles();
}

// Finds the next run of audio and blank slices and starts to combine it. In the list video, audio,
// blank, audio, video the run is 1 to 3; it is replaced by one slice at 1, and the search goes on
// at 2.
void MergeStoryMediaTask::startCombineContinuousAudios()
{
    ztc::MediaResourceManager& list = m_story->GetPrimaryMedias();
    ++m_currentIndex;
    while (m_currentIndex < list.GetCount() && !isAudioOrBlank(*list.GetAt(m_currentIndex)))
        ++m_currentIndex;
    // No run is left, so the second pass begins. The transport's finished signal must now lead to
    // the video handler, or a stored video would be recorded as combined audio.
    if (m_currentIndex >= list.GetCount()) {
        disconnect(m_converter, nullptr, this, nullptr);
        disconnect(m_fileTransport, nullptr, this, nullptr);
        connect(m_converter, &ztcm::MediaConverter::finished, this, &MergeStoryMediaTask::startCalcConvertedVideoMD5);
        connect(m_converter, &ztcm::MediaConverter::failed, this, &MergeStoryMediaTask::onFailed);
        connect(m_fileTransport, &FileTransport::finished, this, &MergeStoryMediaTask::onCalcConvertedVideoMD5Finished);
        m_currentIndex = -1;
        startConvertVideos();
        return;
    }

    m_runFirst = m_currentIndex;
    m_runLast = m_currentIndex;
    while (m_runLast + 1 < list.GetCount() && isAudioOrBlank(*list.GetAt(m_runLast + 1)))
        ++m_runLast;
    m_currentIndex = m_runLast;
    m_combiner->stop();

    ztc::MediaResource& first = *list.GetAt(m_runFirst);
    // A lone slice that is a whole MP3 is used as it is, without encoding it again. A lone blank
    // slice still goes through the combiner, so that it too gets a file.
    if (m_runFirst == m_runLast && first.type == ztc::MediaType::Audio && keepWhole(first, "mp3")) {
        startCombineContinuousAudios();
        return;
    }

    ResourceManager resources = storeOf(m_courseware->GetResources());
    for (int index = m_runFirst; index <= m_runLast; ++index) {
        const ztc::MediaResource& slice = *list.GetAt(index);
        QString path;
        if (slice.type == ztc::MediaType::Audio) {
            // Without its file the narration would be published as silence.
            path = resources.resourceLocalFileName(QString::fromStdString(slice.res));
            if (path.isEmpty()) {
                failStep("Failed to combine continuous audios, a slice has no resource:",
                         QString::fromStdString(slice.res));
                return;
            }
        }
        // Slices are numbered from 0 within the run, not by their place in the list. A blank slice
        // is passed with an empty path and its times only.
        m_combiner->addSlice(index - m_runFirst, path, slice.startTime, slice.endTime);
    }

    qDebug() << "Begin to combine continuous audios...";
    const QString output = tempPath(tempAudioFileName());
    // An output left by an earlier run is removed, so that the existence test in storeOutput()
    // cannot take it for the new one.
    QFile::remove(output);
    if (!m_combiner->start(output, kCombineWidth, kCombineHeight, kCombineFrameRate, kCombineVideoBitRate, 0,
                           kCombineSampleRate)) {
        failStep("Failed to combine continuous audios.");
    }
}

void MergeStoryMediaTask::startCalcCombinedAudioMD5()
{
    qDebug() << "Finished combining continuous audios.";
    storeOutput(tempPath(tempAudioFileName()), "Failed to combine audios, the converted file is not exist.");
}

void MergeStoryMediaTask::onCalcCombinedAudioMD5Finished(const QString& source, const QString& result)
{
    if (!addStoredPrimary(source, result, "Failed to calc combined continuous audios md5."))
        return;
    const QFileInfo stored(result);
    const QString hash = stored.completeBaseName();

    ztc::MediaResourceManager& list = m_story->GetPrimaryMedias();
    qint64 length = 0;
    // Going backwards keeps the lower indexes valid while entries are removed. Durations of 2000,
    // 500 and 1500 ms add up to a combined slice from 0 to 4000.
    for (int index = m_runLast; index >= m_runFirst; --index) {
        length += list.GetAt(index)->GetDuration();
        list.RemoveAt(index);
    }
    ztc::MediaResource combined;
    combined.type = ztc::MediaType::Audio;
    combined.startTime = 0;
    combined.endTime = length;
    combined.maxEndTime = kCombinedMaxEndTime;
    combined.res = hash.toStdString();
    combined.genRes = combined.res;
    combined.name = stored.fileName().toStdString();
    list.Insert(m_runFirst, combined);
    // The list has shrunk, so the index must point at the new slice; left at the old end of the
    // run, it would step over later slices.
    m_currentIndex = m_runFirst;
    startCombineContinuousAudios();
}

// Handles one video per call. Slices that need no conversion pass straight to the next call;
// otherwise the pass resumes when the converted file has been stored.
void MergeStoryMediaTask::startConvertVideos()
{
    ztc::MediaResourceManager& list = m_story->GetPrimaryMedias();
    ++m_currentIndex;
    if (m_currentIndex >= list.GetCount()) {
        qDebug() << "Finished processing story primary media. cost: " << m_clock.elapsed();
        finish();
        return;
    }
    ztc::MediaResource& slice = *list.GetAt(m_currentIndex);
    if (slice.type != ztc::MediaType::Video) {
        startConvertVideos();
        return;
    }

    // Earlier work is reused only where it is the same whole-file cut; times are rebased after a conversion.
    const ztc::MediaResource* previous = m_previousList.GetAt(m_currentIndex);
    // The comparison goes by position in the list, so a video that has moved finds no match here
    // and takes the steps below.
    if (previous && slice.genRes.empty() && !previous->genRes.empty() && coversWholeFile(slice)
        && previous->startTime == slice.startTime && previous->endTime == slice.endTime && previous->res == slice.res) {
        slice.genRes = previous->genRes;
        startConvertVideos();
        return;
    }

    const ztc::Resource* record = m_courseware->GetResources().GetById(slice.res);
    const QString input = record ? storeOf(m_courseware->GetResources())
                                       .resourceLocalFileName(QString::fromStdString(record->id),
                                                              QString::fromStdString(record->extension))
                                 : QString();
    // Tested before keepWhole(), which does not check that the file was found.
    if (input.isEmpty()) {
        failStep("Failed to convert primay video, a slice has no resource:", QString::fromStdString(slice.res));
        return;
    }
    if (keepWhole(slice, "mp4")) {
        startConvertVideos();
        return;
    }

    qDebug() << "Begin to convert primary video" << input << ":" << slice.startTime << slice.endTime << "...";
    const QString output = tempPath(tempVideoFileName());
    QFile::remove(output);
    if (!m_converter->start(input, output, slice.startTime, slice.endTime))
        failStep("Failed to convert primay video.", input);
}

void MergeStoryMediaTask::startCalcConvertedVideoMD5()
{
    qDebug() << "Finished converting video.";
    storeOutput(tempPath(tempVideoFileName()), "Failed to convert primary video, the converted file is not exist.");
}

void MergeStoryMediaTask::onCalcConvertedVideoMD5Finished(const QString& source, const QString& result)
{
    if (!addStoredPrimary(source, result, "Failed to calc converted video md5."))
        return;
    const QFileInfo stored(result);
    // m_currentIndex still names the slice whose conversion was started, because only the start of
    // the next item moves it.
    ztc::MediaResource& slice = *m_story->GetPrimaryMedias().GetAt(m_currentIndex);
    slice.genRes = stored.completeBaseName().toStdString();
    // The new file holds only the cut, so the times are moved to its start: 3000 to 8000 becomes 0
    // to 5000. The end is changed first, as it needs the old start.
    slice.endTime -= slice.startTime;
    slice.startTime = 0;
    startConvertVideos();
}

// Starts the copy into the resource folder and returns; the result arrives in the finished handler
// connected for the current pass.
void MergeStoryMediaTask::storeOutput(const QString& output, const char* missingLine)
{
    if (!QFile::exists(output)) {
        failStep(missingLine);
        return;
    }
    qDebug() << "Begin to calc md5 of" << output;
    m_fileTransport->copy(output, GlobalSettings::resDir().absolutePath());
}

bool MergeStoryMediaTask::addStoredPrimary(const QString& source, const QString& result, const char* failedLine)
{
    // The temporary file is removed whether or not the copy succeeded.
    QFile::remove(source);
    // An empty result means that the file was not stored. The callers stop on false, as the task
    // has then already failed.
    if (result.isEmpty()) {
        failStep(failedLine);
        return false;
    }
    qDebug() << "Finished calcing md5 of" << source;
    const QFileInfo stored(result);
    // The base name of the stored file becomes the resource id, and the callers put the same id
    // into genRes.
    storeOf(m_courseware->GetPrimaryResources())
        .add(stored.completeBaseName(), stored.fileName(), result, ztc::ResourceLocation::Local);
    return true;
}

void MergeStoryMediaTask::onFailed(int error, const QString& message)
{
    // The engine's own code and message go only to the log; the task reports a general text.
    qCritical() << "Failed to process story primary media. cost: " << m_clock.elapsed() << error << message;
    removeTempFiles();
    fail(ztcb::error_code::kLocalError, tr("Failed to combine media."));
}

// Tries to use the slice's original file unchanged. This needs the whole file and the wanted
// format, with "MP3" and "mp3" taken as equal. On success the original is entered in the primary
// resources under its own id and genRes equals res; on false nothing has been changed and the
// caller goes on to encode.
bool MergeStoryMediaTask::keepWhole(ztc::MediaResource& slice, const char* extension)
{
    const ztc::Resource* record = m_courseware->GetResources().GetById(slice.res);
    if (!record || !coversWholeFile(slice)
        || QString::fromStdString(record->extension).compare(extension, Qt::CaseInsensitive) != 0)
        return false;
    const QString id = QString::fromStdString(record->id);
    const QString file =
        storeOf(m_courseware->GetResources()).resourceLocalFileName(id, QString::fromStdString(record->extension));
    const Resource added = storeOf(m_courseware->GetPrimaryResources())
                               .add(id, QString::fromStdString(record->name), file, ztc::ResourceLocation::Remote);
    // The platform address is carried over to the new entry, but only from a record that is itself
    // marked Remote.
    if (!added.id().isEmpty() && record->location == ztc::ResourceLocation::Remote) {
        if (ztc::Resource* kept = m_courseware->GetPrimaryResources().GetById(record->id))
            kept->url = record->url;
    }
    slice.genRes = slice.res;
    return true;
}

void MergeStoryMediaTask::removeTempFiles() const
{
    for (const QString& name : {tempAudioFileName(), tempVideoFileName()}) {
        // An empty name would resolve to the resource folder itself, so it is skipped.
        if (!name.isEmpty())
            QFile::remove(tempPath(name));
    }
}

QString MergeStoryMediaTask::tempPath(const QString& name) const
{
    return GlobalSettings::resDir().absoluteFilePath(name);
}

// Only reports the failure; the caller has to return by itself, or the pass would carry on.
void MergeStoryMediaTask::failStep(const char* logLine, const QString& detail)
{
    qCritical().noquote() << logLine << detail;
    fail(ztcb::error_code::kLocalError, tr("Failed to combine media."));
}

// Stops the engines before deleting them. terminateImpl() calls this before it removes the
// temporary files, so that no engine is still writing to them, and the cleared pointers let the
// destructor call it again.
void MergeStoryMediaTask::release()
{
    if (m_combiner) {
        m_combiner->stop();
        delete m_combiner;
        m_combiner = nullptr;
    }
    if (m_converter) {
        m_converter->stop();
        delete m_converter;
        m_converter = nullptr;
    }
    delete m_fileTransport;
    m_fileTransport = nullptr;
}
