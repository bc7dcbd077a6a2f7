#include "benchmarks/player/figures.h"
#include "benchmarks/player/stage.h"
#include "model/elements/element_pic.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/runtime/page_manager.h"

#include <QDir>
#include <QPainter>

namespace {

constexpr int kPictureCount = 200;
constexpr int kColumns = 20;
constexpr QSize kPictureSize(120, 90);
constexpr QSize kPageSize(1280, 720);
constexpr QPoint kMove(100, 60);
constexpr int kTicks = 100;
constexpr int kTickMs = ztcp::Timeline::kDefaultIntervalMs;
/// The effects run for this long, and the page then stands still for as long again.
constexpr int kEffectMs = 10000;
constexpr int kMidEffectMs = 4000;

QPoint placeOf(int index)
{
    return {index % kColumns * 55, index / kColumns * 62};
}

QImage pictureOf(int index)
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(index * 7 % 360, 200, 220));
    return picture;
}

void addEffect(ztc::Element& element, ztc::EffectType type, ztc::EffectActionType value)
{
    auto effect = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
    effect->type = type;
    effect->effectValue = value;
    effect->startTime = 0;
    effect->duration = kEffectMs;
    effect->AddPoint(kMove.x(), kMove.y());
    element.GetEffects().Add(std::move(effect));
}

QString movingPictures(const QDir& folder)
{
    ztc::Courseware courseware(ztcp::PageManager::elementFactoryManager());
    courseware.SetWidth(kPageSize.width());
    courseware.SetHeight(kPageSize.height());
    const ztc::PagePtr page = courseware.GetPageManager().NewPage(0);
    page->SetWidth(kPageSize.width());
    page->SetHeight(kPageSize.height());
    page->NewLayer(0, 0);
    ztc::Story* story = courseware.AddStory(0);
    story->Insert(-1, page);
    story->SetPageTime(0, 0, 2 * kEffectMs);

    for (int index = 0; index < kPictureCount; ++index) {
        const std::string id = "picture" + std::to_string(index);
        RESOURCE
        pictureOf(index).save(folder.filePath(QString::fromStdString(id + ".png")));

        auto picture = std::make_unique<ztc::ElementPic>();
        picture->SetResId(id);
        ztc::PropertyLayout& layout = picture->GetLayout();
        layout.x = placeOf(index).x();
        layout.y = placeOf(index).y();
        layout.width = kPictureSize.width();
        layout.height = kPictureSize.height();
        addEffect(*picture, ztc::EffectType::Enter, ztc::EffectActionType::FadeIn);
        addEffect(*picture, ztc::EffectType::Emphasis, ztc::EffectActionType::Move);
        page->GetLayerAt(0)->GetElements().AddElement(std::move(picture));
    }
    return bench::publish(courseware);
}

double plainPainting()
{
    std::vector<QPixmap> pictures;
    for (int index = 0; index < kPictureCount; ++index)
        pictures.push_back(QPixmap::fromImage(pictureOf(index)));
    QImage canvas(kPageSize, QImage::Format_RGB32);

    return bench::cpuSeconds([&] {
        for (int tick = 0; tick < kTicks; ++tick) {
            const double progress = double(kMidEffectMs + tick * kTickMs) / kEffectMs;
            QPainter painter(&canvas);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.fillRect(canvas.rect(), Qt::white);
            painter.setOpacity(progress);
            for (int index = 0; index < kPictureCount; ++index)
                painter.drawPixmap(placeOf(index) + kMove * progress, pictures[index]);
        }
    });
}

/// Ticks from that time on, each with whatever paint it asks for.
bench::Measurement ticksFrom(bench::Stage& stage, qint64 start)
{
    return [&stage, start] {
        stage.player.setPosition(start);
        stage.player.play();
        stage.tick();
        test_support::drainEvents();
        const double seconds = bench::cpuSeconds([&] {
            for (int tick = 0; tick < kTicks; ++tick) {
                stage.tick();
                // Twice: the scene first collects its changes, and then the window paints them. No timer gets a turn.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::sendPostedEvents();
            }
        });
        stage.player.stop();
        return seconds;
    };
}

} // namespace

void measureScene(bench::Report& report)
{
    bench::Stage stage;
    ztcp::CoursewareLoader* loader = stage.player.coursewareLoader();
    if (!loader->prepareCoursewareDirs())
        throw std::runtime_error("the cache folder cannot be made");
    stage.open(movingPictures(loader->coursewareResDir()));

    report.add("player-tick", bench::medianRatio(ticksFrom(stage, kMidEffectMs), plainPainting), 2.0);
    report.add("player-idle", bench::medianRatio(ticksFrom(stage, kEffectMs + 1000), plainPainting), 0.2);
}
