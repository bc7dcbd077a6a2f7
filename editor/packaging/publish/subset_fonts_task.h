#pragma once

#include "editor/services/fonts/font_subset.h"
#include "media/mailbox.h"
#include "media/worker_thread.h"
#include "webapi/task.h"

#include <memory>

/// Runs font_subset::packageFonts() on the thread that it is moved to.
class SubsetFontsWorker : public QObject
{
    Q_OBJECT

public slots:
    void subset(const font_subset::FontFamilies& families);

signals:
    void finished(const QStringList& files, const QString& error);
};

/// The packaging step that writes a courseware's fonts. It deletes itself when it has ended. Terminating it waits for
/// the fonts that are being written.
class SubsetFontsTask : public ztcb::Task
{
    Q_OBJECT

public:
    SubsetFontsTask(const font_subset::FontFamilies& families, QObject* parent, int type);
    ~SubsetFontsTask() override;

    qint64 evaluateTotalMSecs() const override;

signals:
    void operate(const font_subset::FontFamilies& families);
    /// Comes before the task ends, also when some font failed; not for a task without families.
    void subsetFinished(const QStringList& files, const QString& error);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    struct Subset
    {
        QStringList files;
        QString error;
    };
    /// The worker on its thread, with the families on their way to it.
    struct Worker
    {
        explicit Worker(SubsetFontsTask& task);
        ~Worker() { thread.stop(); }

        ztcm::WorkerThread<SubsetFontsWorker> thread;
        ztcm::Mailbox<font_subset::FontFamilies> families;
    };

    void onSubsetFinished(const QStringList& files, const QString& error);
    void stopWorker();

    font_subset::FontFamilies m_families;
    /// What crosses the threads goes in mailboxes, which the thread sanitizer sees, rather than inside Qt's events.
    ztcm::Mailbox<Subset> m_subsets;
    std::unique_ptr<Worker> m_worker;
};
