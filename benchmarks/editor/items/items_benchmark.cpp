/*
 * Times the graphics items of a page: showing it in a scene, dragging an element with snapping and
 * guides, resizing a group against moving it, and repainting a greyed layer with two different
 * effects. Pages are generated as XML in main, and each measuring function opens its own copy
 * through OpenPage and puts it in its own scene. The setup stays outside the timed lambda, and
 * checks throw where the page lacks the items or the snapping that the measurement is about.
 */
#include "benchmarks/support/bench.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/adsorption.h"
#include "editor/items/snapping/guideline.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/util/geometry.h"
#include "model/elements/element_factory_manager.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QGraphicsColorizeEffect>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int kFewElements = 50;
constexpr int kManyElements = 500;
constexpr int kOpens = 20;
constexpr int kDragSteps = 400;
constexpr int kGroupMembers = 100;
constexpr int kGroupSteps = 100;
constexpr int kRepaints = 20;

/// One page whose elements of mixed kinds stand in a grid that fills it, as a crowded page does.
QString pageXml(int elements)
{
    ztc::Courseware courseware(PageManager::elementFactoryManager());
    courseware.SetWidth(1280);
    courseware.SetHeight(720);
    bench::addLargeStory(courseware, {1, 0});
    ztc::Page& page = *courseware.GetStoryAt(0)->GetPageAt(0).page;
    // Picks the columns so that cells come out nearly square on a 16:9 page. For 500 elements the
    // root is 29.8, giving 30 columns and 17 rows with cells of about 42.7 by 42.4; for 50 it
    // gives 10 columns and 5 rows. The number of elements must be at least 1, as the next line
    // divides by the columns.
    const int columns = int(std::ceil(std::sqrt(elements * 16.0 / 9)));
    const int rows = (elements + columns - 1) / columns;
    const double cellWidth = 1280.0 / columns;
    const double cellHeight = 720.0 / rows;
    ztc::ElementList& list = page.GetLayerAt(0)->GetElements();
    for (int index = 0; index < elements; ++index) {
        std::unique_ptr<ztc::Element> element = bench::detail::newElement(courseware, index);
        ztc::PropertyLayout& layout = element->GetLayout();
        // The remainder picks the column and the quotient the row, before the scaling to cell
        // size: with 30 columns, index 31 is column 1 of row 1 and lands at 42, 42.
        layout.x = int(index % columns * cellWidth);
        layout.y = int(index / columns * cellHeight);
        // Filling only 0.7 of the cell leaves gaps between neighbours, so the elements do not
        // overlap.
        layout.width = int(cellWidth * 0.7);
        layout.height = int(cellHeight * 0.7);
        // Children receive the finished box of their parent, so this must follow the assignments
        // above.
        for (ztc::Element* child : element->GetChildren())
            child->GetLayout() = layout;
        element->SetZValue(index);
        list.AddElement(std::move(element));
    }
    return courseware_util::toEditorXml(courseware);
}

// Keeps an opened courseware together with its first page. The page pointer is valid only while
// this object lives, so the functions below declare it before their scene, and the scene is
// destroyed first.
struct OpenPage
{
    explicit OpenPage(const QString& xml)
    {
        if (!courseware_util::openFromXml(courseware, xml))
            throw std::runtime_error("the generated courseware does not open");
        // Items that render pictures on leaving the page store them in the temporary home.
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.storyPageAt(0);
    }

    Courseware courseware;
    Page* page = nullptr;
};

double openSeconds(const QString& xml)
{
    OpenPage open(xml);
    PageGraphicsScene scene;
    double seconds = 0;
    for (int run = 0; run < kOpens; ++run) {
        seconds += bench::cpuSeconds([&] { scene.setPage(open.page); });
        // Leaves the page outside the timing, so that each of the runs starts from a scene without
        // a page.
        scene.setPage(nullptr);
    }
    return seconds;
}

/// Drags the first element to and fro across its row, snapping each step and recomputing the guides, as the
/// transform frame does on every mouse move.
double dragSeconds(const QString& xml)
{
    OpenPage open(xml);
    PageGraphicsScene scene;
    scene.setPage(open.page);
    LayerItem* layerItem = scene.currentLayerItem();
    ElementItem* item = nullptr;
    // Stops at the first rectangle that has an item. Without a current layer item nothing is
    // found, and the check below throws.
    for (const Element* element : open.page->layerAt(0)->elements()) {
        if (element->isType("rect") && layerItem)
            item = layerItem->elementItem(element->id());
        if (item)
            break;
    }
    if (!item)
        throw std::runtime_error("no rectangle of the page has an item");
    const QRectF start = item->element()->sceneRect();
    scene.guideline().setTargets({item});
    int snapped = 0;
    const double seconds = bench::cpuSeconds([&] {
        for (int step = 0; step < kDragSteps; ++step) {
            // Each step is offset from the fixed start, not from the last position, so snapping
            // shifts do not add up. The offsets wrap: x runs from 0 to 338.3 every 200 steps and y
            // from 0 to 44.1 every 50, so step 250 proposes 85 to the right and 0 down.
            const QRectF proposed = start.translated(step % 200 * 1.7, step % 50 * 0.9);
            QPointF target = Adsorption::adsorptionPoint({item}, proposed);
            // The snapping reports that it found nothing through a special point, compared with a
            // tolerance. The element then goes to the proposed place unsnapped.
            if (util::isPointEqual(target, Constants::kInvalidAdsorptionPoint, 0.5))
                target = proposed.topLeft();
            else
                ++snapped;
            // Moves by the difference between the target and the present corner, because the
            // item's position need not equal that corner. A corner at 10, 10 with a target of 13,
            // 12 shifts the position by 3, 2.
            item->move(item->pos() + target - item->element()->sceneRect().topLeft());
            // Comes after the move so that the guides are worked out for the new place.
            scene.guideline().update();
        }
    });
    // A drag that never snaps would leave part of the intended work out of the time.
    if (snapped == 0)
        throw std::runtime_error("no step snapped");
    scene.guideline().clean();
    return seconds;
}

/// A page with one group of many rectangles in a grid.
QString groupXml()
{
    ztc::Courseware courseware(PageManager::elementFactoryManager());
    courseware.SetWidth(1280);
    courseware.SetHeight(720);
    bench::addLargeStory(courseware, {1, 0});
    ztc::Page& page = *courseware.GetStoryAt(0)->GetPageAt(0).page;
    std::unique_ptr<ztc::Element> group = PageManager::elementFactoryManager()->CreateElement("group", 1);
    ztc::PropertyLayout& box = group->GetLayout();
    box.x = 100;
    box.y = 100;
    box.width = 1000;
    box.height = 500;
    constexpr int kColumns = 10;
    for (int index = 0; index < kGroupMembers; ++index) {
        std::unique_ptr<ztc::Element> rect = PageManager::elementFactoryManager()->CreateElement("rect", 2 + index);
        ztc::PropertyLayout& layout = rect->GetLayout();
        // Places ten members in a row, both relative to the group and, below, on the page. Index
        // 57 gets local 700, 250 and page position 800, 350. The last member ends at 980, 490,
        // inside the group's 1000 by 500.
        layout.localX = index % kColumns * 100;
        layout.localY = index / kColumns * 50;
        layout.x = box.x + layout.localX;
        layout.y = box.y + layout.localY;
        layout.width = 80;
        layout.height = 40;
        group->AddChild(std::move(rect));
    }
    page.GetLayerAt(0)->GetElements().AddElement(std::move(group));
    return courseware_util::toEditorXml(courseware);
}

/// Steps of a drag of the group: resizes of its element, or moves of its item.
double groupStepSeconds(const QString& xml, bool resize)
{
    OpenPage open(xml);
    PageGraphicsScene scene;
    scene.setPage(open.page);
    Element* group = open.page->layerAt(0)->elements().value(0);
    ElementItem* item = group ? scene.currentLayerItem()->elementItem(group->id()) : nullptr;
    // Both kinds of step are meant to carry all the members, so a group whose item lacks some of
    // them is refused.
    if (!item || item->children().size() != kGroupMembers)
        throw std::runtime_error("the group has no item with its members");
    const QPointF start = item->pos();
    return bench::cpuSeconds([&] {
        for (int step = 0; step < kGroupSteps; ++step) {
            // Runs from 0 to 19 and starts over, so two steps in a row always differ. Sizes go
            // from 1000 by 500 to 1133 by 557, and moves cover the same offsets from the fixed
            // start.
            const int offset = step % 20;
            if (resize)
                group->setSize(1000 + offset * 7, 500 + offset * 3);
            else
                item->move(start + QPointF(offset * 7, offset * 3));
        }
    });
}

double groupResizeSeconds(const QString& xml)
{
    return groupStepSeconds(xml, true);
}

double groupMoveSeconds(const QString& xml)
{
    return groupStepSeconds(xml, false);
}

/// Repaints the page while its only layer is greyed, as the canvas does over a layer that is not current, with the
/// layer's own effect or, for `qtEffect`, with Qt's colourising effect in its place.
double grayRepaintSeconds(const QString& xml, bool qtEffect)
{
    OpenPage open(xml);
    // The second layer exists so that it can be made current, which leaves the lower one greyed.
    // It is added before the scene receives the page.
    Layer* upper = open.page->newLayer(open.page->layerAt(0)->id());
    PageGraphicsScene scene;
    scene.setPage(open.page);
    open.page->selectionModel()->setCurrentLayer(upper);
    LayerItem* grayed = scene.layerItem(open.page->layerAt(0));
    if (!grayed || !grayed->isGrayed())
        throw std::runtime_error("the lower layer is not greyed");
    if (qtEffect) {
        auto* effect = new QGraphicsColorizeEffect;
        // The colour has to be read before the next call, since setting a new effect deletes the
        // one it replaces.
        effect->setColor(grayed->graphicsEffect()->property("color").value<QColor>());
        grayed->setGraphicsEffect(effect);
    }
    QImage image(scene.contentBoundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] {
        QPainter painter(&image);
        scene.render(&painter, image.rect(), scene.contentBoundingRect());
    };
    // One repaint goes untimed, so that work done only on the first painting does not count.
    repaint();
    return bench::cpuSeconds([&] {
        for (int run = 0; run < kRepaints; ++run)
            repaint();
    });
}

bench::Measurement on(const QString& xml, double (*measure)(const QString&))
{
    return [=] { return measure(xml); };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    const QString many = pageXml(kManyElements);
    const QString few = pageXml(kFewElements);

    bench::Report report;
    // Both sides do the same number of opens, and below of drag steps, with 500 elements against
    // 50. Time proportional to the elements therefore makes the large page take ten times as long,
    // and quadratic time a hundred times.
    report.add("items-open", bench::medianRatio(on(many, openSeconds), on(few, openSeconds)), 12.0);
    report.add("items-drag", bench::medianRatio(on(many, dragSeconds), on(few, dragSeconds)), 12.0);
    report.add("items-gray-repaint",
               bench::medianRatio([&] { return grayRepaintSeconds(many, false); },
                                  [&] { return grayRepaintSeconds(many, true); }),
               0.5);
    const QString group = groupXml();
    // Both measurements use the same group and the same number of steps, so they differ only in
    // resizing the element or moving its item.
    report.add("items-group-resize", bench::medianRatio(on(group, groupResizeSeconds), on(group, groupMoveSeconds)),
               3.0);
    return report.exitCode();
}
