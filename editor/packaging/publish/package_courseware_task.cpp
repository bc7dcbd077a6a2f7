/*
 * Publishes a courseware by running a queue of steps over a cleaned copy, while the document stays
 * open. Missing fonts are fetched first; then the copy is made, the steps are queued in a task
 * group by priority, and the group runs them through to the server's packaging. Steps may plan and
 * add others while the group runs. If they changed the document, it is saved to the server before
 * the task finishes. A template takes a shorter way: a single save, with no copy and no group.
 */
#include "editor/packaging/publish/package_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/packaging/courseware/lesson_fonts_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/publish/merge_courseware_task.h"
#include "editor/packaging/publish/simply_package_courseware_task.h"
#include "editor/packaging/publish/summary_picture.h"
#include "editor/web/transport.h"
#include "model/courseware.h"
#include "model/story_graph.h"
#include "webapi/editor/function_task.h"
#include "webapi/editor/task_group.h"
#include "webapi/failure_text.h"

#include <QDebug>

#include <algorithm>
#include <set>

namespace {

/// The pending-package bit that asks for the fonts to be subset again.
constexpr unsigned kTextsChanged = 2;
/// The fixed seconds of the estimate.
constexpr qint64 kBaseSeconds = 4;
// Where the function steps and the server's steps queue in the group.
constexpr int kUploadResourcesPriority = -100;
// The server's steps come last: packaging needs the addresses that the uploads at -100 bring back,
// and the merge works on what has been packaged.
constexpr int kServerPackagingPriority = -200;
constexpr int kServerMergePriority = -300;

// A weight of 0 gives a step its own text without changing the estimate.
struct StepInfo
{
    const char* text;
    int weightSeconds;
};

/// The progress text and estimated seconds of each step code.
const QMap<int, StepInfo>& stepTable()
{
    // The texts are only marked for translation here; statusMessage() translates them when asked,
    // so the table can be built once and kept.
    static const QMap<int, StepInfo> table{
        {PackageCoursewareTask::FunctionStep, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Package..."), 0}},
        {PackageCoursewareTask::ConvertVideos, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Convert medias..."), 4}},
        {PackageCoursewareTask::CombinePrimaryMedia,
         {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Combine primary medias..."), 8}},
        {PackageCoursewareTask::UploadPrimaryMedia,
         {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Upload primary medias..."), 4}},
        {PackageCoursewareTask::DownloadFonts, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Download fonts..."), 2}},
        {PackageCoursewareTask::SubsetFonts, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Subset fonts..."), 2}},
        {PackageCoursewareTask::UploadResources,
         {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Upload resources..."), 4}},
        {PackageCoursewareTask::SaveTemplate, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Package..."), 1}},
        {PackageCoursewareTask::FetchPronunciations,
         {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Handle pronunciation resources..."), 0}},
        {PackageCoursewareTask::ServerPackaging, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Package..."), 32}},
        {PackageCoursewareTask::ServerMerge, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Merge media..."), 8}},
        {PackageCoursewareTask::SaveEditorContent, {QT_TRANSLATE_NOOP("PackageCoursewareTask", "Package..."), 0}},
    };
    return table;
}

qint64 weightOf(int step)
{
    // A code that is not in the table weighs nothing.
    return stepTable().value(step, {"", 0}).weightSeconds;
}

} // namespace

PackageCoursewareTask::PackageCoursewareTask(Courseware* courseware, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_courseware(courseware)
{}

PackageCoursewareTask::~PackageCoursewareTask() = default;

QString PackageCoursewareTask::statusMessage() const
{
    // A step without an entry shows the text of FunctionStep.
    return tr(stepTable().value(m_currentStep, stepTable().value(FunctionStep)).text);
}

// Adds the weights of the planned steps that sort before the current one, which works only because
// plan() keeps the list sorted. If ConvertVideos and UploadResources come before a running
// ServerPackaging, that is 4 + 4 seconds; with 10 seconds reported by the packaging step itself,
// the result is 18000.
qint64 PackageCoursewareTask::elapsedMSecs() const
{
    qint64 seconds = 0;
    for (const int step : m_plannedSteps) {
        if (step == m_currentStep)
            break;
        seconds += weightOf(step);
    }
    qint64 elapsed = seconds * 1000;
    if (m_currentStep == ServerPackaging && m_taskGroup) {
        // The cast gives null if the group's current sub-task is another one or none, and then
        // only the weights count.
        if (auto* server = qobject_cast<SimplyPackageCoursewareTask*>(m_taskGroup->currentSubTask()))
            elapsed += server->elapsedMSecs();
    }
    return elapsed;
}

// The total is not fixed, since steps are also planned during the run. With only ServerPackaging
// planned it is 4 + 32 seconds, or 36000, and it rises to 40000 when uploadResources() plans its
// upload. A template save comes to 5000.
qint64 PackageCoursewareTask::evaluateTotalMSecs() const
{
    if (m_plannedSteps.isEmpty())
        return kBaseSeconds * 1000;
    qint64 seconds = kBaseSeconds;
    for (const int step : m_plannedSteps)
        seconds += weightOf(step);
    return seconds * 1000;
}

QString PackageCoursewareTask::formatErrorMessage(int error, const QString& message)
{
    return ztcb::failureText(tr("Failed to package."), error, message);
}

void PackageCoursewareTask::startImpl()
{
    if (!m_courseware) {
        fail(ztcb::error_code::kLocalError, formatErrorMessage(ztcb::error_code::kLocalError, {}));
        return;
    }
    if (m_courseware->info().coursewareType == kTemplateType) {
        packageTemplateCourseware();
        return;
    }
    // Cleared so that steps planned by an earlier run do not count in this one.
    m_plannedSteps.clear();
    const QList<FontInfo*> fonts = LessonFontsTask::addDownloaded(*m_courseware);
    if (fonts.isEmpty()) {
        packageCourseware();
        return;
    }
    plan({DownloadFonts});
    m_currentStep = DownloadFonts;
    // Runs by itself ahead of the group: packageCourseware() makes the copy and the group only
    // when these fonts are there.
    m_fontsTask = new LessonFontsTask(fonts, this, DownloadFonts);
    connect(m_fontsTask, &ztcb::Task::finished, this, &PackageCoursewareTask::packageCourseware);
    connect(m_fontsTask, &ztcb::Task::failed, this, &PackageCoursewareTask::onTaskGroupFailed);
    m_fontsTask->start();
}

void PackageCoursewareTask::terminateImpl()
{
    if (m_fontsTask) {
        // Disconnected first, so that ending the fonts task can neither start the packaging nor
        // report a failure.
        disconnect(m_fontsTask, nullptr, this, nullptr);
        m_fontsTask->terminate();
    }
    if (!m_taskGroup)
        return;
    m_taskGroup->terminate();
    delete m_taskGroup;
    // addSubsetFontsTask() and elapsedMSecs() test this pointer, so it must not keep pointing to
    // the deleted group.
    m_taskGroup = nullptr;
}

void PackageCoursewareTask::packageTemplateCourseware()
{
    qDebug() << "Begin to save template...";
    m_plannedSteps = {SaveTemplate};
    m_currentStep = SaveTemplate;
    // Set before the XML is built. Only a successful save resets the flags to 0; after a failed
    // one they stay at 1.
    m_courseware->setPackageFlags(1);
    Transport::singleton->savePlayerCourseware(m_courseware->id(), courseware_util::toEditorXml(*m_courseware),
                                               {this, &PackageCoursewareTask::onSaveTemplateCourseware});
}

void PackageCoursewareTask::onSaveTemplateCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // A courseware closed during the request counts as a failure too, since its flags can no
    // longer be reset.
    if (response.status != 0 || !m_courseware) {
        qCritical().noquote() << "Failed to save template." << response.message;
        fail(ztcb::error_code::kRequestFailed, tr("Failed to save template."));
        return;
    }
    qDebug() << "Finished saving template content.";
    m_courseware->setPackageFlags(0);
    finish();
}

// Reached directly from startImpl() or when the fonts task finishes. In the second case time has
// passed, so the courseware is checked again.
void PackageCoursewareTask::packageCourseware()
{
    if (!m_courseware) {
        fail(ztcb::error_code::kLocalError, formatErrorMessage(ztcb::error_code::kLocalError, {}));
        return;
    }
    // Has to come first: the steps below read the copy, and several keep a plain pointer to it
    // while they run.
    prepareCopy();

    m_currentStep = FunctionStep;
    m_taskGroup = new ztcb::TaskGroup(0, false, 0, 1, this);
    // Sets the code while the signal is being emitted, so status and elapsed time already refer to
    // the new step when it starts.
    connect(
        m_taskGroup, &ztcb::TaskGroup::subTaskAboutToStart, this, [this](int step) { m_currentStep = step; },
        Qt::DirectConnection);
    connect(m_taskGroup, &ztcb::Task::finished, this, &PackageCoursewareTask::onTaskGroupFinished);
    connect(m_taskGroup, &ztcb::Task::failed, this, &PackageCoursewareTask::onTaskGroupFailed);

    // Each of these calls adds its steps or nothing, so the results are not needed here. All of
    // them come before start().
    transcodeVideoResources();
    processPrimaryMedia();
    // Must test the same bit as prepareCopy(), which keeps the old font records only when it is
    // not set. Flags of 3 make new subsets, flags of 1 do not.
    if (m_courseware->packageFlags() & kTextsChanged)
        subsetFonts();
    processOralPronunciation();
    // Deferred in a function step, because the list of files must be read after the earlier steps
    // have added theirs.
    addStep(new ztcb::FunctionTask([this] { uploadResources(); }, m_taskGroup), kUploadResourcesPriority);

    plan({ServerPackaging});
    addStep(new SimplyPackageCoursewareTask(m_courseware, m_cleanedCourseware.get(), m_taskGroup, ServerPackaging),
            kServerPackagingPriority);

    // Only the first story decides on the server's merge. It has to exist in both the copy and the
    // document and have a primary video, and the courseware has to be marked for merging.
    const ztc::Story* first = m_cleanedCourseware->GetStoryAt(0);
    const Story* documentStory = first ? m_courseware->storyById(first->GetId()) : nullptr;
    if (m_courseware->model()->IsMerge() && documentStory && documentStory->hasPrimaryVideo()) {
        plan({ServerMerge});
        addStep(new MergeCoursewareTask(m_courseware, m_taskGroup, ServerMerge), kServerMergePriority);
    }
    m_taskGroup->start();
}

// The order matters. What happens before Clone() changes the open document and so reaches the copy
// as well; what follows it, including the removal of stories, changes the copy alone.
void PackageCoursewareTask::prepareCopy()
{
    // When the texts changed, no type is exempt from the clean, so old font records can go and
    // subsetFonts() makes new ones. Otherwise "font" is the type to keep.
    const QString keptType = (m_courseware->packageFlags() & kTextsChanged) ? QString() : QStringLiteral("font");
    m_courseware->resourceManager()->clean(keptType);
    m_courseware->beginToPackage();
    trigger_util::updateActionData(*m_courseware);

    m_cleanedCourseware = m_courseware->model()->Clone(false);
    preprocess_util::preprocessCourseware(*m_cleanedCourseware, false);
    m_cleanedCourseware->GetResources().Clean(keptType.isEmpty() ? nullptr : "font", false);

    // Stories that nothing leads to from the first are not published.
    if (m_cleanedCourseware->GetStoryCount() > 1) {
        std::vector<int> reachable;
        ztc::util::BreadthFirstSearch(*m_cleanedCourseware, reachable);
        const std::set<int> kept(reachable.begin(), reachable.end());
        // Goes backwards because a removal moves the later stories down by one. With ids 10, 11,
        // 12, 13 and only 10 and 12 reachable, indexes 3 and 1 are removed; going upwards, the
        // story after each removed one would be skipped.
        for (int index = m_cleanedCourseware->GetStoryCount() - 1; index >= 0; --index) {
            if (kept.count(m_cleanedCourseware->GetStoryAt(index)->GetId()) == 0)
                m_cleanedCourseware->RemoveStory(index);
        }
    }
}

void PackageCoursewareTask::onTaskGroupFinished()
{
    // By now the publishing has succeeded, so a courseware closed in the meantime still gives a
    // successful end; only the save is left out.
    if (!m_contentChanged || !m_courseware) {
        finish();
        return;
    }
    m_currentStep = SaveEditorContent;
    qDebug() << "Begin to save editor content...";
    // Kept as a member because the reply handler needs exactly the text that was sent, and the
    // document may have been edited by then.
    m_sentContent = summary_picture::withCurrentId(courseware_util::toEditorXml(*m_courseware));
    Transport::singleton->saveEditorCourseware(m_courseware->id(), m_sentContent, "manual",
                                               {this, &PackageCoursewareTask::onSaveEditorCourseware});
}

// Serves the fonts task and the group alike, so both failures reach the user with the same prefix.
void PackageCoursewareTask::onTaskGroupFailed(int error, const QString& message)
{
    qWarning() << "failed to package: " << message;
    fail(error, formatErrorMessage(error, message));
}

void PackageCoursewareTask::onSaveEditorCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // The courseware is published already, so a failure here only waits for the next save.
    if (response.status != 0)
        qWarning().noquote() << "Failed to save editor content: " << response.message;
    else if (m_courseware) {
        // A reply without a version reads as 0, and the courseware then keeps the one it has.
        m_courseware->markSaved();
        // The next save is made from the version that this one made.
        if (const int made = response.data[QLatin1String("version")].toInt(); made > 0)
            m_courseware->setVersion(made);
        // The platform's latest is this content now, which later saves build on.
        unsent_save::acknowledged(m_courseware->id(), m_sentContent);
    }
    // Reached on success, on a failed save and with the courseware gone.
    finish();
}

void PackageCoursewareTask::plan(std::initializer_list<int> steps)
{
    for (const int step : steps)
        m_plannedSteps.append(step);
    // Sorted by step code and not by time of planning: a step planned late, during the run, still
    // takes its place before those with higher codes, as elapsedMSecs() requires.
    std::sort(m_plannedSteps.begin(), m_plannedSteps.end());
}

void PackageCoursewareTask::addStep(ztcb::Task* task, int priority)
{
    // The priority is set before the group receives the task. The group must exist, so steps can
    // be added only between its creation in packageCourseware() and terminateImpl().
    task->setPriority(priority);
    m_taskGroup->add(task);
}
