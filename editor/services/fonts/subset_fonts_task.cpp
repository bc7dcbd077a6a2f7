/*
 * Runs the font packaging on a thread of its own, so the caller's thread stays free. The task
 * sends the families to a worker by a queued signal and finishes or fails when the worker reports
 * back. Terminating and destroying both go through stopWorker().
 */
#include "editor/services/fonts/subset_fonts_task.h"

#include "editor/services/fonts/font_settings.h"

#include <QDebug>

#include <utility>

void SubsetFontsWorker::subset(const font_subset::FontFamilies& families)
{
    QString error;
    const QStringList files = font_subset::packageFonts(families, &error);
    emit finished(files, error);
}

SubsetFontsTask::SubsetFontsTask(const font_subset::FontFamilies& families, QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_families(families)
{
    // A queued signal stores its arguments, so Qt must know their type by the name that the signal
    // uses.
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
    if (m_families.isEmpty())
        return onSubsetFinished({}, {});

    if (!m_worker) {
        m_worker = new SubsetFontsWorker;
        m_worker->moveToThread(&m_thread);
        connect(this, &SubsetFontsTask::operate, m_worker, &SubsetFontsWorker::subset);
        // Connected before onSubsetFinished(), as slots run in the order of connection and
        // listeners must get the files before the task ends.
        connect(m_worker, &SubsetFontsWorker::finished, this, &SubsetFontsTask::subsetFinished);
        connect(m_worker, &SubsetFontsWorker::finished, this, &SubsetFontsTask::onSubsetFinished);
    }
    m_thread.start();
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
    // Clearing the pointer lets the destructor call this again after a termination. quit() does
    // not interrupt a running subset(), so wait() blocks until it returns.
    if (m_worker)
        std::exchange(m_worker, nullptr)->deleteLater();
    m_thread.quit();
    m_thread.wait();
}
