#pragma once

#include "webapi/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class Courseware;
class Element;

namespace ztc {
class Courseware;
}

namespace ztcb {
class TaskGroup;
class UploadResourcesTask;
struct UploadResource;
struct Request;
struct Response;
} // namespace ztcb

/// Publishes the open courseware. The catalogue fonts that its texts name and this machine lacks come first, so that
/// what it derives of their layout is measured in the player's faces. It then cleans a copy of the document, runs one
/// group of steps over it (element videos converted, story media combined and uploaded, fonts subset, pronunciations
/// fetched, resources uploaded, the platform's packaging and merge), and saves the editor content again when a step
/// changed the document. A template only stores its editor XML as its player content. Deletes itself when it ends.
class PackageCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The step codes, which are the task types of the group's sub-tasks.
    enum Step {
        FunctionStep = 0,
        ConvertVideos = 1,
        CombinePrimaryMedia = 2,
        UploadPrimaryMedia = 3,
        DownloadFonts = 4,
        SubsetFonts = 5,
        UploadResources = 6,
        SaveTemplate = 7,
        FetchPronunciations = 8,
        ServerPackaging = 9,
        ServerMerge = 10,
        SaveEditorContent = 11,
    };

    /// Makes the pronunciation step over the oral elements that need their audio: a task of the given type and parent
    /// that calls `gotten` with each element id's downloaded file before it finishes.
    using PronunciationStepMaker =
        std::function<ztcb::Task*(const QList<Element*>& elements, QObject* parent, int type,
                                  std::function<void(const QHash<int, QString>& files)> gotten)>;
    /// The pronunciation task of exercise editing installs itself here; while none is, the step is left out.
    static inline PronunciationStepMaker pronunciationStep;

    /// The platform's type of a template courseware.
    static constexpr int kTemplateType = 101;

    explicit PackageCoursewareTask(Courseware* courseware, QObject* parent = nullptr);
    ~PackageCoursewareTask() override;

    const QList<int>& plannedSteps() const { return m_plannedSteps; }
    /// The code of the step that runs.
    int currentStep() const { return m_currentStep; }

    QString statusMessage() const override;
    qint64 elapsedMSecs() const override;
    qint64 evaluateTotalMSecs() const override;

    /// "Failed to package." followed by the start of the message; the code goes to the log.
    static QString formatErrorMessage(int error, const QString& message);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void packageTemplateCourseware();
    void onSaveTemplateCourseware(const ztcb::Request& request, const ztcb::Response& response);
    /// Once the lesson's fonts are added.
    void packageCourseware();
    void prepareCopy();
    void onTaskGroupFinished();
    void onTaskGroupFailed(int error, const QString& message);
    void onSaveEditorCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void plan(std::initializer_list<int> steps);
    void addStep(ztcb::Task* task, int priority = 0);

    // The steps, which the next file describes.
    bool transcodeVideoResources();
    bool processPrimaryMedia();
    void uploadPrimaryMedia();
    bool subsetFonts();
    bool processOralPronunciation();
    void uploadResources();
    ztcb::UploadResourcesTask* makeUploadTask(const QString& path, const QList<ztcb::UploadResource>& records,
                                              int type);
    void onMergePrimaryMediaFinished();
    void addSubsetFontsTask(const QMap<QString, QSet<QChar>>& families);
    void onSubsetFontsFinished(const QStringList& files, const QString& error);
    void onOralPronunciationFinished(const QHash<int, QString>& files);

    QPointer<Courseware> m_courseware;
    std::unique_ptr<ztc::Courseware> m_cleanedCourseware;
    QPointer<ztcb::Task> m_fontsTask;
    ztcb::TaskGroup* m_taskGroup = nullptr;
    bool m_contentChanged = false;
    QList<int> m_plannedSteps;
    int m_currentStep = FunctionStep;
    /// The editor XML of the last save, while the platform has yet to answer it.
    QString m_sentContent;
};
