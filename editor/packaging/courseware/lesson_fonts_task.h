#pragma once

#include "webapi/task.h"

#include <QList>
#include <QPointer>

class Courseware;
struct FontInfo;

namespace ztcb {
class DownloadResourcesTask;
}

/// Adds the catalogue fonts that a courseware's texts and tables name and that this process lacks, so that what a save
/// or a package derives from their layout (the letters of each line, a box that follows its lines, a table's picture)
/// is measured in the faces that the player draws them in, and the canvas draws them so from then on. A font already
/// downloaded is added at once (addDownloaded()); the others are downloaded first, as packaging downloads them, where
/// FontSettings::installFonts() finds them at every later start. A download that fails fails the task with its code.
/// GUI thread; deletes itself when it ends.
class LessonFontsTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// Adds those of the courseware's fonts that are downloaded, and answers those still to be downloaded.
    static QList<FontInfo*> addDownloaded(const Courseware& courseware);

    /// `fonts` as addDownloaded() answers them.
    LessonFontsTask(QList<FontInfo*> fonts, QObject* parent, int type);
    ~LessonFontsTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void addFetched();

    const QList<FontInfo*> m_fonts;
    QPointer<ztcb::DownloadResourcesTask> m_download;
};
