#pragma once

#include "model/media_resource_manager.h"
#include "webapi/task.h"

#include <QElapsedTimer>
#include <QString>

class FileTransport;

namespace ztc {
class Courseware;
class Story;
} // namespace ztc

namespace ztcm {
class MediaCombiner;
class MediaConverter;
} // namespace ztcm

/// Turns the primary media of one story into publishable files: each run of audio and blank slices becomes one MP3,
/// each video slice an MP4 of its cut, and slices that already cover a whole MP3 or MP4 stay as they are. Results are
/// stored under their content hash among the primary resources. The story's list changes in place, so it runs on a
/// copy of the courseware, one such task at a time.
class MergeStoryMediaTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The length given to a combined audio slice, in milliseconds: the slice is the whole file.
    static constexpr qint64 kCombinedMaxEndTime = 100000000;

    MergeStoryMediaTask(ztc::Courseware* courseware, ztc::Story* story, bool autoDelete, QObject* parent = nullptr,
                        int type = 0);
    ~MergeStoryMediaTask() override;

    ztc::Story* story() const { return m_story; }
    /// The temporary files, in the resource folder; empty when the courseware's id makes no plain file name.
    QString tempAudioFileName() const;
    QString tempVideoFileName() const;

    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void startCombineContinuousAudios();
    void startCalcCombinedAudioMD5();
    void onCalcCombinedAudioMD5Finished(const QString& source, const QString& result);
    void startConvertVideos();
    void startCalcConvertedVideoMD5();
    void onCalcConvertedVideoMD5Finished(const QString& source, const QString& result);
    void onFailed(int error, const QString& message);

    /// A slice that covers the whole of a file of this extension is published as it is.
    bool keepWhole(ztc::MediaResource& slice, const char* extension);
    QString tempPath(const QString& name) const;
    /// Also the partial output of a job that was stopped.
    void removeTempFiles() const;
    void failStep(const char* logLine, const QString& detail = {});
    /// Copies a step's output into the resource folder, where the copy is named by its digest; fails the step when
    /// the output is missing.
    void storeOutput(const QString& output, const char* missingLine);
    /// Records the digest-named copy among the primary resources, after the temporary output is removed; false, with
    /// the step failed, when the copy failed.
    bool addStoredPrimary(const QString& source, const QString& result, const char* failedLine);
    void release();

    ztc::Courseware* m_courseware;
    ztc::Story* m_story;
    ztc::MediaResourceManager m_previousList;
    ztcm::MediaCombiner* m_combiner;
    ztcm::MediaConverter* m_converter;
    FileTransport* m_fileTransport;
    int m_currentIndex = -1;
    int m_runFirst = 0;
    int m_runLast = 0;
    QElapsedTimer m_clock;
};
