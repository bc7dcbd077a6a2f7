#include "benchmarks/support/bench.h"
#include "editor/items/looks/shadow_looks.h"
#include "tests/support/files.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/paths.h"
#include "tests/support/temporary_home.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <stdexcept>

namespace {

constexpr int kPaints = 200;

void loadPictures()
{
    const QDir styles(test_support::toQString(test_support::buildPath("resources/style")));
    const QStringList bundles = styles.entryList({"*.brc"}, QDir::Files);
    for (const QString& bundle : bundles) {
        if (!QResource::registerResource(styles.absoluteFilePath(bundle)))
            throw std::runtime_error("the editor's pictures do not load");
    }
    if (bundles.isEmpty())
        throw std::runtime_error("the editor's pictures are not built");
}

/// Paints a 400 x 300 picture, with the look or without, as a repainting canvas does.
bench::Measurement paints(bool withShadow)
{
    return [withShadow] {
        QGraphicsScene scene(0, 0, 800, 600);
        QPixmap picture(400, 300);
        picture.fill(Qt::darkCyan);
        QGraphicsPixmapItem* item = scene.addPixmap(picture);
        item->setPos(200, 150);
        if (withShadow)
            item->setGraphicsEffect(new ShadowBlackEffect);
        QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
        return bench::wallSeconds([&] {
            for (int paint = 0; paint < kPaints; ++paint) {
                QPainter painter(&target);
                scene.render(&painter);
            }
        });
    };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    loadPictures();

    bench::Report report;
    report.add("effects-shadow-paint", bench::medianRatio(paints(true), paints(false)), 3.0);
    return report.exitCode();
}
