/*
 * Stores a list of files in the resource folder, one after another on its own thread, and records
 * where each one went. The paths are first sorted by suffix, then pictures, audio files and videos
 * are handled in that order. Pictures pass through a conversion before the copy, and videos may
 * get a poster picture after it. The tables are written without a lock, so other threads may read
 * them only after importFinished has arrived. A cancelled run ends without that signal.
 */
#include "editor/packaging/import/import_files_thread.h"

#include "base/util.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/util/files.h"
#include "editor/services/util/images.h"
#include "media/media_player.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>

ImportFilesThread::ImportFilesThread(const QList<QString>& files, bool takeSnapshots, QObject* parent)
    : QThread(parent)
    , m_files(files)
    , m_takeSnapshots(takeSnapshots)
{}

void ImportFilesThread::run()
{
    QList<QString> pictures;
    QList<QString> audios;
    QList<QString> videos;
    // A path whose suffix fits none of the three kinds lands in no list, so it is passed over and
    // gets no entry in the tables.
    for (const QString& path : m_files) {
        const QString suffix = QFileInfo(path).suffix();
        if (ztcb::util::isImageSuffix(suffix))
            pictures.append(path);
        else if (ztcb::util::isAudioSuffix(suffix))
            audios.append(path);
        else if (ztcb::util::isVideoSuffix(suffix))
            videos.append(path);
    }

    const QString folder = GlobalSettings::resDir().absolutePath();
    for (const QString& path : pictures) {
        // Checked between files only, so no copy is broken off halfway. Entries made before the
        // cancel stay in the tables.
        if (m_cancelled)
            return;
        importPicture(path, folder);
        QThread::yieldCurrentThread();
    }
    for (const QString& path : audios) {
        if (m_cancelled)
            return;
        const QString stored = FileTransportWorker::copyTo(path, folder);
        if (!stored.isEmpty())
            m_newFileNames.insert(path, stored);
        QThread::yieldCurrentThread();
    }
    for (const QString& path : videos) {
        if (m_cancelled)
            return;
        importVideo(path, folder);
        QThread::yieldCurrentThread();
    }
    // Catches a cancel that came during the last file, after the loops had made their last check.
    if (!m_cancelled)
        emit importFinished();
}

void ImportFilesThread::importPicture(const QString& path, const QString& folder)
{
    QStringList converted;
    util::convertImageFiles({path}, converted, "png", "gif,jpg,jpeg");
    if (converted.isEmpty())
        return;
    // The table is keyed by the path given, not by the converted file, because the task looks its
    // results up by that path.
    const QString stored = FileTransportWorker::copyTo(converted.first(), folder);
    if (!stored.isEmpty())
        m_newFileNames.insert(path, stored);
}

void ImportFilesThread::importVideo(const QString& path, const QString& folder)
{
    const QString stored = FileTransportWorker::copyTo(path, folder);
    if (stored.isEmpty())
        return;
    m_newFileNames.insert(path, stored);
    // The frame is taken from the stored copy, and only once the copy exists. The entry is made
    // even when no poster came out, with an empty text.
    if (m_takeSnapshots)
        m_snapshots.insert(path, storeSnapshot(stored, folder));
}

QString ImportFilesThread::storeSnapshot(const QString& video, const QString& folder) const
{
    QString picture;
    {
        // A player of this thread's own, so that nothing of it reaches the GUI thread.
        ztcm::MediaPlayer player;
        if (!player.open(video))
            return {};
        const QPixmap frame = player.grab(0, -1, -1);
        picture = util::snapshotTempFileName("png");
        if (frame.isNull() || !frame.save(picture, "PNG", util::kFullQuality))
            return {};
    }

    // The uncompressed frame is the fallback: it is stored when its quality is already full, and
    // also when the compression fails.
    QString chosen = picture;
    QString compressed;
    const int quality = util::calcImageCompressQuality(picture);
    if (quality < util::kFullQuality) {
        compressed = util::snapshotTempFileName("png");
        if (util::compressImage(picture, quality, compressed, "png"))
            chosen = compressed;
        else
            qWarning("Failed to compress element pixmap.");
    }
    const QString stored = FileTransportWorker::copyTo(chosen, folder);
    // Both temporary pictures are removed only after the copy has read the chosen one, and also
    // when that copy failed and the result is empty.
    QFile::remove(picture);
    if (!compressed.isEmpty())
        QFile::remove(compressed);
    return stored;
}
