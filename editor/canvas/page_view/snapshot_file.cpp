#include "editor/canvas/page_view/snapshot_file.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/util/files.h"
#include "editor/services/util/images.h"

#include <QFile>
#include <QtGlobal>

namespace snapshot_file {

namespace {

// The quality at which `util::calcImageCompressQuality` leaves a picture as it is.
constexpr int kFullQuality = 100;
// A PNG is lossless at every quality: Qt's default compression takes a fraction of the bytes of quality 100, which
// stores the pixels uncompressed, for the same picture at full quality.
constexpr int kDefaultCompression = -1;

} // namespace

Names temporaryNames()
{
    return {util::snapshotTempFileName("png"), util::snapshotTempFileName("png")};
}

QImage thumbnail(const QImage& picture, const QSize& size)
{
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<Written> write(const QImage& picture, const Names& names)
{
    if (!picture.save(names.png, "PNG", kDefaultCompression))
        return std::nullopt;
    Written written{names.png, {}, {names.png}};
    const int quality = util::calcImageCompressQuality(names.png);
    if (quality < kFullQuality) {
        if (util::compressImage(names.png, quality, names.compressed, "png")) {
            written.file = names.compressed;
            written.temporary.append(names.compressed);
        } else {
            qWarning("Failed to compress element pixmap.");
        }
    }
    written.content = FileTransportWorker::calcFileID(written.file);
    return written;
}

void storeSnapshot(Page& page, const Written& written)
{
    Courseware& courseware = *page.courseware();
    // Named by its content, as a stored file is: the same page gives the same record at every save, also after a save
    // in between has dropped it, where the temporary file's name would give it a new name each time.
    const QString id = courseware.resourceManager()
                           ->add(written.content, written.content, written.file, ztc::ResourceLocation::Local)
                           .id();
    const QString old = page.snapshotResId();
    if (old != id) {
        page.setSnapshotResId(id);
        if (!old.isEmpty())
            courseware_util::removeResourceLocalFile(courseware, old);
    } else {
        // A change that leaves the picture as it was: the thumbnail the page has pictures it as it is now, which those
        // who follow thumbnails hear as of a new one.
        courseware.announcePageSnapshotChanged(&page);
    }
    discard(written);
}

void discard(const Written& written)
{
    for (const QString& file : written.temporary)
        QFile::remove(file);
}

bool restoreSnapshot(Page& page, const QByteArray& png, const QString& id)
{
    const QString name = temporaryNames().png;
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
        QFile::remove(name);
        return false;
    }
    file.close();
    storeSnapshot(page, {name, id, {name}});
    return page.snapshotResId() == id;
}

void dropSnapshot(Page& page)
{
    const QString old = page.snapshotResId();
    if (old.isEmpty())
        return;
    page.setSnapshotResId({});
    courseware_util::removeResourceLocalFile(*page.courseware(), old);
}

} // namespace snapshot_file
