/*
 * Subsets fonts on a worker thread and ends the task on the result. The families travel to the
 * worker through one mailbox and the files and error come back through m_subsets, whose handler
 * announces them and then finishes or fails. The worker is made on the first start that has
 * families and lives until the task is terminated or destroyed.
 */
#include "editor/packaging/publish/subset_fonts_task.h"

#include "editor/services/fonts/font_settings.h"

#include <QDebug>

void SubsetFontsWorker::subset(const font_subset::FontFamilies& families)
{
    QString error;
    const QStringList files = font_subset::packageFonts(families, &error);
    emit finished(files, error);
}

SubsetFontsTask::Worker::Worker(SubsetFontsTask& task)
    : thread(std::make_unique<SubsetFontsWorker>())
    , families(thread.get(), [this](const font_subset::FontFamilies& wanted) { thread->subset(wanted); })
{
    // Before the thread starts, which calls them.
    connect(
        &task, &SubsetFontsTask::operate, thread.get(),
        [this](const font_subset::FontFamilies& wanted) { families.post(wanted); }, Qt::DirectConnection);
    // A direct connection runs this in the thread that emits finished, so it only posts; ending
    // the task is left to the handler of m_subsets.
    connect(
        thread.get(), &SubsetFontsWorker::finished, thread.get(),
        [&task](const QStringList& files, const QString& error) {
            task.m_subsets.post({files, error});
        },
        Qt::DirectConnection);
    thread.start();
}

SubsetFontsTask::SubsetFontsTask(const font_subset::FontFamilies& families, QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_families(families)
    , m_subsets(this, [this](const Subset& subset) {
        // Emitted first because the next call ends the task.
        emit subsetFinished(subset.files, subset.error);
        onSubsetFinished(subset.files, subset.error);
    })
{
    qRegisterMetaType<font_subset::FontFamilies>("font_subset::FontFamilies");
    // The catalogue registers fonts as it loads, which the worker thread must not be the one to do.
    FontSettings::instance();
}

SubsetFontsTask::~SubsetFontsTask()
{
    stopWorker();
}

qint64 SubsetFontsTask::evaluateTotalMSecs() const
{
    return font_subset::evaluateCostTotalMSecs(m_families);
}

void SubsetFontsTask::startImpl()
{
    qDebug("Begin to subset fonts...");
    // Nothing to write counts as success, without starting a thread.
    if (m_families.isEmpty())
        return onSubsetFinished({}, {});

    if (!m_worker)
        m_worker = std::make_unique<Worker>(*this);
    emit operate(m_families);
}

void SubsetFontsTask::terminateImpl()
{
    stopWorker();
}

void SubsetFontsTask::onSubsetFinished(const QStringList&, const QString& error)
{
    qDebug() << "Finished subseting fonts, cost: " << elapsedMSecs();
    if (error.isEmpty())
        finish();
    else
        fail(ztcb::error_code::kLocalError, error);
}

void SubsetFontsTask::stopWorker()
{
    // ~Worker stops the thread before the mailbox and the thread object are destroyed. Without a
    // worker this does nothing.
    m_worker.reset();
}
