/*
 * Times the building of effect managers, the filling of the effect list and the painting of a
 * shadow, each against a cheaper or smaller counterpart. The first two start from pageWithEffects,
 * which writes a model to XML and opens it as an editor courseware. Each measurement is a closure
 * that prepares its objects untimed, times one step and, for managers and lists, checks the
 * resulting group count before returning the seconds. The pictures are registered after the
 * application is made and before anything is measured.
 */
#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/effects/list/effect_list_view.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/items/looks/shadow_looks.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "model/page.h"
#include "model/story.h"
#include "tests/model/document_builder.h"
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

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPaints = 200;
constexpr int kManyEffects = 2000;
constexpr int kFewEffects = 200;
constexpr int kManySelected = 500;
constexpr int kFewSelected = 50;
constexpr int kEffectsPerElement = 2;
// Evens out the work of both sides: 10 runs of 200 effects equal one of 2000, and 10 runs of 50
// elements equal one of 500. With a constant cost per effect both sides take about as long; with a
// quadratic cost the large side takes ten times as long, 2000 * 2000 against 10 * 200 * 200.
constexpr int kSmallRuns = 10;
constexpr std::int64_t kEffectSpacingMs = 10;

void loadPictures()
{
    const QDir styles(test_support::toQString(test_support::buildPath("resources/style")));
    const QStringList bundles = styles.entryList({"*.brc"}, QDir::Files);
    for (const QString& bundle : bundles) {
        if (!QResource::registerResource(styles.absoluteFilePath(bundle)))
            throw std::runtime_error("the editor's pictures do not load");
    }
    // An empty or absent directory skips the loop above without an error, so it needs a check of
    // its own.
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
        // The item takes ownership of the effect and the scene owns the item, so both go when the
        // closure returns.
        if (withShadow)
            item->setGraphicsEffect(new ShadowBlackEffect);
        QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
        return bench::wallSeconds([&] {
            for (int paint = 0; paint < kPaints; ++paint) {
                // The painter ends with each pass, which frees the image for the next one, as a
                // paint device takes one painter at a time.
                QPainter painter(&target);
                scene.render(&painter);
            }
        });
    };
}

/// An open courseware of one page whose rectangles have two fades each, every fade in a group of its own at its own
/// time.
std::unique_ptr<Courseware> pageWithEffects(int effects)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Page& page = builder::AddPage(*model.AddStory(1), 11);
    // One spacing more than the effects need, so that the last one starts before the page ends:
    // 2000 effects give 20010, and the last start is 19990.
    const std::int64_t duration = effects * kEffectSpacingMs + kEffectSpacingMs;
    page.SetStartTime(0);
    page.SetEndTime(duration);
    page.GetMediaResources().AddPlaceholder(duration);
    int id = 1000;
    // The number of effects must be a multiple of kEffectsPerElement. An odd number would add one
    // fade too many and fail the group check below.
    for (int e = 0; e < effects; e += kEffectsPerElement) {
        // Rectangles and fades draw on one counter, so no id repeats: rectangle 1001 has fades
        // 1002 and 1003, and the next rectangle is 1004.
        auto& rect = builder::Add<ztc::ElementRect>(page, ++id);
        for (int k = 0; k < kEffectsPerElement; ++k) {
            auto fade = std::make_unique<ztc::Effect>(++id);
            fade->effectValue = ztc::EffectActionType::FadeIn;
            fade->duration = 500;
            // The fade's own id serves as its group id, which makes the number of groups equal the
            // number of effects.
            fade->groupId = id;
            fade->startTime = (e + k) * kEffectSpacingMs;
            rect.GetEffects().Add(std::move(fade));
        }
    }
    auto courseware = std::make_unique<Courseware>();
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    if (courseware->storyAt(0)->findPageAt(0)->effectManager()->groupCount() != effects)
        throw std::runtime_error("the page has not every group");
    return courseware;
}

/// Builds the effect managers of `runs` pages of that many effects.
bench::Measurement managers(int effects, int runs)
{
    return [effects, runs] {
        // Declared before the managers and so destroyed after them, since each manager is built on
        // a page that these coursewares own. At least one run is needed, because the check below
        // reads the last manager.
        std::vector<std::unique_ptr<Courseware>> coursewares;
        for (int run = 0; run < runs; ++run)
            coursewares.push_back(pageWithEffects(effects));
        std::vector<std::unique_ptr<EffectManager>> built;
        const double seconds = bench::cpuSeconds([&] {
            // pageWithEffects has already read a manager from each page, so these are further
            // ones, and opening the page is not part of the time.
            for (const std::unique_ptr<Courseware>& courseware : coursewares)
                built.push_back(std::make_unique<EffectManager>(courseware->storyAt(0)->findPageAt(0)));
        });
        if (built.back()->groupCount() != effects)
            throw std::runtime_error("the manager has not every group");
        return seconds;
    };
}

/// Shows the effects of that many selected elements in the Effect tab, `runs` times on fresh tabs.
bench::Measurement tabs(int elements, int runs)
{
    return [elements, runs] {
        // All the tabs share this one courseware, which is declared first and so outlives them.
        const std::unique_ptr<Courseware> courseware = pageWithEffects(elements * kEffectsPerElement);
        Layer* layer = courseware->storyAt(0)->findPageAt(0)->baseLayer();
        const QList<Element*> selected = layer->elementManager()->elements();
        std::vector<std::unique_ptr<EffectListWidget>> built;
        for (int run = 0; run < runs; ++run) {
            // Creating, sizing and assigning the layer happen before the clock starts, which
            // leaves only the reaction to the selection in the measured time.
            built.push_back(std::make_unique<EffectListWidget>());
            built.back()->resize(320, 720);
            built.back()->setLayer(layer);
        }
        const double seconds = bench::wallSeconds([&] {
            for (const std::unique_ptr<EffectListWidget>& tab : built)
                tab->setElements(selected);
        });
        if (built.back()->timelineList()->groupItems().size() != elements * kEffectsPerElement)
            throw std::runtime_error("the tab shows not every group");
        return seconds;
    };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    loadPictures();

    bench::Report report;
    report.add("effects-page-growth", bench::medianRatio(managers(kManyEffects, 1), managers(kFewEffects, kSmallRuns)),
               1.5);
    report.add("effects-list-growth", bench::medianRatio(tabs(kManySelected, 1), tabs(kFewSelected, kSmallRuns)), 1.5);
    report.add("effects-shadow-paint", bench::medianRatio(paints(true), paints(false)), 3.0);
    return report.exitCode();
}
