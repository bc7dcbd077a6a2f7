#include "benchmarks/support/bench.h"
#include "editor/document/resources/resource_library.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/style/style_manager.h"
#include "model/libraries/resource_dir.h"
#include "model/libraries/resource_library.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/paths.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QResource>

#include <stdexcept>

namespace {

constexpr int kPictures = 100;
constexpr QSize kPictureSize(4000, 3000);
constexpr int kManyRecords = 10000;
constexpr int kFewRecords = 1000;
constexpr int kFewRuns = 10;

/// The editor's pictures and style sheet, which give the grid's items their size.
void loadStyle()
{
    const QDir styles(test_support::toQString(test_support::buildPath("resources/style")));
    const QStringList bundles = styles.entryList({"*.brc"}, QDir::Files);
    for (const QString& bundle : bundles) {
        if (!QResource::registerResource(styles.absoluteFilePath(bundle)))
            throw std::runtime_error("the editor's pictures do not load");
    }
    qApp->setStyleSheet(StyleManager::styleSheet());
    if (qApp->styleSheet().isEmpty())
        throw std::runtime_error("the editor's style sheet is not built");
}

/// A photograph-like picture: soft gradients under fine noise, which compresses to a few megabytes.
QImage photograph()
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPictureSize.width(), kPictureSize.height());
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(0.5, QColor(200, 180, 120));
    gradient.setColorAt(1, QColor(30, 120, 60));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3) {
            const int noise = int(random.bounded(24)) - 12;
            const QColor c(line[x]);
            line[x] = qRgb(qBound(0, c.red() + noise, 255), qBound(0, c.green() + noise, 255),
                           qBound(0, c.blue() + noise, 255));
        }
    }
    return image;
}

/// A folder of 100 pictures, JPEG and PNG in turn, each in a file of its own.
ztc::ResourceDir& pictureFolder(ResourceLibrary& library, QStringList& files)
{
    const QImage picture = photograph();
    const QString jpeg = test_support::scratchPath("photo.jpg");
    const QString png = test_support::scratchPath("photo.png");
    if (!picture.save(jpeg, "JPEG", 95) || !picture.save(png, "PNG", 0))
        throw std::runtime_error("the pictures cannot be written");
    qInfo().noquote() << "pictures of" << QFileInfo(jpeg).size() << "and" << QFileInfo(png).size() << "bytes";
    ztc::ResourceDir& dir = *library.value()->GetDir().AddSub("Photos");
    for (int i = 0; i < kPictures; ++i) {
        const QString suffix = i % 2 ? "png" : "jpg";
        const QString id = QStringLiteral("photo%1").arg(i);
        const QString path = library.resourceLocalFileName(id, suffix);
        QFile::copy(i % 2 ? png : jpeg, path);
        ztc::Resource* resource = library.value()->Add(id.toStdString());
        resource->extension = suffix.toStdString();
        resource->name = id.toStdString();
        resource->size = int(QFileInfo(path).size());
        dir.AddFile(resource->id, {}, {});
        files.append(path);
    }
    return dir;
}

/// Showing the folder in the grid, which builds an item for each entry and reads its picture.
bench::Measurement showing(ResourceListView& grid, ztc::ResourceDir& dir)
{
    return [&grid, &dir] {
        return bench::wallSeconds([&] {
            grid.setDir(&dir);
            grid.setDir(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    };
}

/// Reading the same files at the size that an item shows them.
bench::Measurement reading(const QStringList& files, const QSize& room)
{
    return [files, room] {
        return bench::wallSeconds([&] {
            for (const QString& path : files) {
                QImageReader reader(path);
                reader.setScaledSize(reader.size().scaled(room, Qt::KeepAspectRatio));
                if (reader.read().isNull())
                    throw std::runtime_error("a picture does not read: " + path.toStdString() + ": "
                                             + reader.errorString().toStdString());
            }
        });
    };
}

/// The push's clean-up of a library of `records` entries in ten folders, half of whose resources nothing uses; per
/// entry, over `runs` runs. The clean-up meets a library that was read long before, so none of it is in the
/// processor's caches then; cleaned just after it was built, the library of few entries would still be there and that
/// of many would not. It runs on one thread, whose processor time leaves out what other programs take of the machine.
bench::Measurement cleaning(int records, int runs)
{
    return [records, runs] {
        bench::OtherWork otherWork;
        double seconds = 0;
        for (int run = 0; run < runs; ++run) {
            ztc::ResourceLibrary library;
            for (int i = 0; i < records; ++i) {
                const std::string id = "res" + std::to_string(i);
                library.Add(id)->extension = "png";
                library.Add(id + "_unused")->extension = "png";
                ztc::ResourceDir* dir = library.GetDir().AddSub("dir" + std::to_string(i % 10));
                dir->AddFile(id, i % 3 == 0 ? id : std::string(), {});
            }
            otherWork.run();
            seconds += bench::cpuSeconds([&] { library.Clean(); });
            if (library.GetCount() != records)
                throw std::runtime_error("the clean-up kept the wrong resources");
        }
        return seconds / runs / records;
    };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    loadStyle();

    ResourceLibrary library;
    library.setRootDir(GlobalSettings::resDir().absolutePath());
    QStringList files;
    ztc::ResourceDir& dir = pictureFolder(library, files);
    ResourceListView grid(&library);
    grid.resize(960, 560);
    grid.show();
    // The room that an item gives its picture, as the grid lays it out.
    grid.setDir(&dir);
    const QSize room = grid.items().first()->findChild<QLabel*>("img")->size();
    if (room.isEmpty())
        throw std::runtime_error("the grid's items give their pictures no room");
    grid.setDir(nullptr);

    bench::Report report;
    report.add("reslib-show", bench::medianRatio(showing(grid, dir), reading(files, room), 3), 2.0);
    report.add("reslib-clean-growth", bench::medianRatio(cleaning(kManyRecords, 1), cleaning(kFewRecords, kFewRuns)),
               1.5);
    return report.exitCode();
}
