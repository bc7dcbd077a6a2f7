/*
 * Measures what the player's ticks cost, paint included, beside painting the same pictures
 * directly with QPainter. A generated page holds 200 pictures that fade and move during the first
 * half of its time and then rest. One stage plays that page from a moving and from a still
 * position, while a plain widget draws the same grid at the same scale, and each side does 40
 * steps a run. The stage has to come first, since the widget takes its scale from it.
 */
#include "benchmarks/player/figures.h"
#include "benchmarks/player/stage.h"
#include "model/elements/all_elements.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/runtime/page_manager.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <array>
#include <vector>

namespace {

constexpr int kPictureCount = 200;
constexpr int kColumns = 20;
constexpr int kSide = 64;
constexpr int kKinds = 10; ///< Distinct pictures, each on every tenth element.
constexpr QPoint kMove{40, 20};
constexpr qint64 kPageMs = 20'000;
constexpr int kEffectMs = 10'000;
constexpr int kTicksPerRun = 40;
constexpr qint64 kMovingFrom = 1'000;
// One second after the effects end, so that nothing on the page changes during these ticks.
constexpr qint64 kStillFrom = kEffectMs + 1'000;

QPoint placeOf(int index)
{
    // Fills the grid row by row; the division drops the remainder before the multiplication. Index
    // 23 is column 3 of row 1, at (192, 64).
    return {index % kColumns * kSide, index / kColumns * kSide};
}

QByteArray pictureFile(int kind)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Spreads the hues evenly over the circle: kind 3 of 10 gets 108.
    painter.setBrush(QColor::fromHsv(kind * 360 / kKinds, 200, 230));
    painter.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
    // The painter must let go of the image before it is saved.
    painter.end();
    QBuffer png;
    image.save(&png, "PNG");
    return png.data();
}

/// One page of pictures that all fade in and move for `kEffectMs`, and are still after that.
QString pictureCourseware(const QString& resDir)
{
    ztc::Courseware courseware(ztcp::PageManager::elementFactoryManager());
    QDir().mkpath(resDir);
    for (int kind = 0; kind < kKinds; ++kind) {
        const QByteArray bytes = pictureFile(kind);
        const std::string id = "picture" + std::to_string(kind);
        courseware.GetResources().Add(id, "png", id, id + ".png", bytes.size(), {}, "normalPage",
                                      ztc::ResourceLocation::Local);
        // The name has to match the one registered with the resource above, and the file must
        // exist before the stage opens the courseware.
        QFile file(QDir(resDir).filePath(QString::fromStdString(id + ".png")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("the pictures cannot be written");
    }

    ztc::Story& story = *courseware.AddStory(0);
    story.SetStart(true);
    const ztc::PagePtr page = courseware.GetPageManager().NewPage(0);
    page->SetNumber(1);
    page->SetWidth(courseware.GetWidth());
    page->SetHeight(courseware.GetHeight());
    page->SetBackgroundColor("#ffffffff");
    page->GetMediaResources().AddPlaceholder(kPageMs);
    story.Insert(0, page);
    story.SetPageTime(0, 0, kPageMs);

    ztc::ElementList& elements = page->NewLayer(0, 0)->GetElements();
    for (int index = 0; index < kPictureCount; ++index) {
        auto picture = std::make_unique<ztc::ElementPic>();
        // Pictures repeat every ten elements: 0, 10 and 20 share `picture0`, as they do in the
        // plain painting.
        picture->SetResId("picture" + std::to_string(index % kKinds));
        ztc::PropertyLayout& layout = picture->GetLayout();
        layout.x = placeOf(index).x();
        layout.y = placeOf(index).y();
        layout.width = kSide;
        layout.height = kSide;
        // The index doubles as the z value, which makes 0 unique to the first picture;
        // `firstPicture` finds it by that.
        picture->SetZValue(index);
        // Both effects start at 0 and last equally long, so every picture fades and moves at once.
        // Only the move takes a point, its offset of (40, 20).
        for (const auto value : {ztc::EffectActionType::FadeIn, ztc::EffectActionType::Move}) {
            ztc::Effect& effect = *picture->GetEffects().Add(std::make_unique<ztc::Effect>());
            effect.effectValue = value;
            effect.type = value == ztc::EffectActionType::Move ? ztc::EffectType::Emphasis : ztc::EffectType::Enter;
            effect.startTime = 0;
            effect.duration = kEffectMs;
            if (value == ztc::EffectActionType::Move)
                effect.AddPoint(kMove.x(), kMove.y());
        }
        elements.AddElement(std::move(picture));
    }
    story.UpdatePrimaryMediasFromPages();
    return bench::publish(courseware);
}

void settle()
{
    // Twice: the scene announces its changes through the event loop, and the view then asks for its paint.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

/// What the player's ticks are measured against: the same pictures, moved and faded by hand.
class PlainPainting : public QWidget
{
public:
    /// At the scale at which the player shows its page.
    explicit PlainPainting(double scale)
        : m_scale(scale)
    {
        // Decoded once here, so that the timed frames only draw.
        for (int kind = 0; kind < kKinds; ++kind)
            m_pictures[kind].loadFromData(pictureFile(kind), "PNG");
        resize(1280, 720);
        if (!test_support::showAndActivate(*this))
            throw std::runtime_error("the window does not show");
    }

    // `update` merely asks for a paint; `settle` runs the event loop so that the paint happens
    // within the step and is timed with it.
    void step(double progress)
    {
        m_progress = progress;
        update();
        settle();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.fillRect(rect(), Qt::white);
        painter.scale(m_scale, m_scale);
        // Follows the player's effects by hand: at a progress of 0.5 the pictures are offset by
        // (20, 10) and half opaque.
        const QPointF offset = QPointF(kMove) * m_progress;
        painter.setOpacity(m_progress);
        for (int index = 0; index < kPictureCount; ++index)
            painter.drawPixmap(QPointF(placeOf(index)) + offset, m_pictures[index % kKinds]);
    }

private:
    const double m_scale;
    std::array<QPixmap, kKinds> m_pictures;
    double m_progress = 0;
};

// A stage that opens the picture page and holds it paused. The base class is built first, so its
// player and window are there when the constructor writes the pictures into the loader's directory
// and opens the page.
class PictureStage : public bench::Stage
{
public:
    PictureStage()
    {
        open(pictureCourseware(player.coursewareLoader()->coursewareResDir()));
        // The clock's own timer stays out of the way: the ticks come from the benchmark alone.
        player.pause(ztcp::PauseReasonUser);
        settle();
        m_view = window.findChild<ztcp::PageView*>();
        if (!m_view)
            throw std::runtime_error("the page view is missing");
    }

    // The horizontal factor of the view's transform, which the plain painting uses for both
    // directions.
    double scale() const { return m_view->graphicsView()->transform().m11(); }

    /// Ticks from `from` on, each with its paint.
    double ticksFrom(qint64 from)
    {
        // The jump and the repaint it causes are settled before the clock starts, so that only the
        // ticks count.
        player.setPosition(from);
        settle();
        const QPointF before = firstPicture().pos();
        const double seconds = bench::cpuSeconds([this] {
            for (int tick = 0; tick < kTicksPerRun; ++tick) {
                this->tick();
                settle();
            }
        });
        // Guards against a good figure from a page that stands still. Starting at 1000 the
        // position must have changed; starting at 11000 the effects are over and the check does
        // not apply.
        if (from < kEffectMs && firstPicture().pos() == before)
            throw std::runtime_error("the pictures do not move");
        // Grabbed after the timing, under a name that tells the runs apart, such as
        // `bench_pictures_1000`.
        test_support::grab(window, QStringLiteral("bench_pictures_%1").arg(from));
        return seconds;
    }

private:
    ztcp::ElementItem& firstPicture() const
    {
        for (QGraphicsItem* item : m_view->scene()->items()) {
            if (auto* picture = qgraphicsitem_cast<ztcp::ElementItem*>(item); picture && picture->zValue() == 0)
                return *picture;
        }
        throw std::runtime_error("the first picture is missing");
    }

    ztcp::PageView* m_view = nullptr;
};

bench::Measurement plainFrames(PlainPainting& painting)
{
    return [&painting] {
        return bench::cpuSeconds([&painting] {
            // Progress runs from 1/40 to 1, so no frame is drawn at zero opacity. The 1.0 keeps
            // the division from being one of integers.
            for (int frame = 0; frame < kTicksPerRun; ++frame)
                painting.step((frame + 1.0) / kTicksPerRun);
        });
    };
}

} // namespace

void measureScene(bench::Report& report)
{
    PictureStage stage;
    PlainPainting painting(stage.scale());
    const auto moving = [&] { return stage.ticksFrom(kMovingFrom); };
    const auto still = [&] { return stage.ticksFrom(kStillFrom); };
    report.add("player-tick", bench::medianRatio(moving, plainFrames(painting), 9), 2.0);
    // The still page is held against the same moving frames, not against an idle widget: 0.2 means
    // a fifth of the cost of repainting everything.
    report.add("player-idle", bench::medianRatio(still, plainFrames(painting), 9), 0.2);
}
