#pragma once

#include "editor/services/fonts/font_subset.h"
#include "webapi/task.h"

#include <QThread>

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
    void onSubsetFinished(const QStringList& files, const QString& error);
    void stopWorker();

    QThread m_thread;
    SubsetFontsWorker* m_worker = nullptr; ///< Lives on m_thread, and is deleted there.
    font_subset::FontFamilies m_families;
};
