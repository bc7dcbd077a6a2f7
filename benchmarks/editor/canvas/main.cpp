// What the canvas costs for a page's size: selecting all its elements with their grips, one step of a drag of all of
// them, and a selection change after many switches of the current layer; and what the thumbnails of pages off the
// screen cost against drawing and storing the same pages with Qt alone.

#include "benchmarks/support/bench.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kScalePercent = 50;
constexpr int kColumns = 25;
// The drag goes out and back along the same path, so that many steps stay on the page.
constexpr int kDragLegSteps = 60;
constexpr int kDragSteps = 4 * kDragLegSteps;
// Runs of each figure whose median is reported; a busy machine disturbs the short ones.
constexpr int kRuns = 9;
constexpr int kLayerSwitches = 50;
constexpr QSize kPageSize(1280, 720);
// Pages of the thumbnail pass, and the elements on each.
constexpr int kThumbnailPages = 12;
constexpr int kThumbnailElements = 50;

QRect elementRect(int index)
{
    return {20 + (index % kColumns) * 48, 20 + (index / kColumns) * 32, 40, 24};
}

/// A courseware of that many pages, each with that many small rectangles on its base layer and a second, empty layer.
/// The first page is 11, its layers 201 and 202; the next pages and layers follow.
std::unique_ptr<Courseware> makeCourseware(int elements, int pages = 1)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    ztc::Story& story = *model.AddStory(1);
    for (int number = 0; number < pages; ++number) {
        ztc::PagePtr page = model.GetPageManager().NewPage(11 + number);
        page->SetWidth(kPageSize.width());
        page->SetHeight(kPageSize.height());
        page->NewLayer(0, 201 + 2 * number);
        page->NewLayer(1, 202 + 2 * number);
        story.Insert(-1, page);
        for (int i = 0; i < elements; ++i) {
            auto rect = std::make_unique<ztc::ElementRect>(1000 + number * elements + i);
            ztc::PropertyLayout& layout = rect->GetLayout();
            const QRect place = elementRect(i);
            layout.x = place.x();
            layout.y = place.y();
            layout.width = place.width();
            layout.height = place.height();
            page->GetLayerAt(0)->GetElements().AddElement(std::move(rect));
        }
    }
    auto courseware = std::make_unique<Courseware>();
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    // The pictures that it stores go to the temporary home, not to the working folder.
    const QString folder = courseware_folders::coursewareResDir();
    QDir().mkpath(folder);
    courseware->setResRootDir(folder);
    return courseware;
}

/// A page editor in a window, showing the one page.
struct Canvas
{
    explicit Canvas(int elements)
        : courseware(makeCourseware(elements))
    {
        window.resize(700, 420);
        edit = new PageEdit(false, Qt::AlignCenter, &window);
        edit->resize(window.size());
        QObject::connect(edit, &PageEdit::undoCommandYielded, &undo.stack(),
                         [this](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        if (!test_support::showAndActivate(window))
            throw std::runtime_error("the window does not show");
        edit->setPage(page());
        edit->setScale(kScalePercent);
        settle();
    }

    // The window deletes the editor with its scene; leaving the page would render every element for saving.

    Page* page() const { return courseware->pageById(11); }
    Layer* base() const { return page()->layerById(201); }
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPoint viewPos(const QPointF& pagePos) const { return edit->view()->mapFromScene(pagePos); }

    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware;
    QWidget window;
    PageEdit* edit;
};

double selectAllSeconds(int elements)
{
    Canvas canvas(elements);
    LayerSelectionModel* selection = canvas.base()->selectionModel();
    const double seconds = bench::cpuSeconds([&] {
        selection->selectAllElements();
        Canvas::settle();
    });
    if (!canvas.edit->view()->areMultiGripsShown())
        throw std::runtime_error("selecting all showed no grips");
    return seconds;
}

double dragStepSeconds(int elements)
{
    Canvas canvas(elements);
    canvas.base()->selectionModel()->selectAllElements();
    Canvas::settle();
    QWidget* viewport = canvas.edit->view()->viewport();
    const QPointF from(40, 32);
    QTest::mousePress(viewport, Qt::LeftButton, {}, canvas.viewPos(from));
    const auto moveTo = [&](const QPointF& pagePos) {
        const QPoint pos = canvas.viewPos(pagePos);
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    };
    // The first step begins the transform; the ones measured only move.
    moveTo(from + QPointF(4, 4));
    const double seconds = bench::cpuSeconds([&] {
        for (int step = 2; step <= kDragSteps + 1; ++step) {
            const int leg = step % (2 * kDragLegSteps);
            const int distance = leg <= kDragLegSteps ? leg : 2 * kDragLegSteps - leg;
            moveTo(from + QPointF(4.0 * (distance + 1), 4.0 * (distance + 1)));
        }
    });
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, canvas.viewPos(from + QPointF(24, 24)));
    if (canvas.undo.stack().count() != 1)
        throw std::runtime_error("the drag made no undo step");
    return seconds / kDragSteps;
}

double selectionAfterSwitchesSeconds(int switches)
{
    Canvas canvas(50);
    PageSelectionModel* pageSelection = canvas.page()->selectionModel();
    Layer* upper = canvas.page()->layerById(202);
    for (int i = 0; i < switches; ++i) {
        pageSelection->setCurrentLayer(upper);
        pageSelection->setCurrentLayer(canvas.base());
    }
    Canvas::settle();
    Element* element = canvas.base()->elementManager()->elements().value(0);
    LayerSelectionModel* selection = canvas.base()->selectionModel();
    return bench::cpuSeconds([&] {
        for (int round = 0; round < 200; ++round) {
            selection->selectElement(element, true);
            selection->unselectAllElements();
        }
        Canvas::settle();
    });
}

/// Processor time a page of the thumbnail maker's pass over pages without thumbnails; its pauses between pages cost
/// none.
double thumbnailPassSeconds()
{
    const std::unique_ptr<Courseware> courseware = makeCourseware(kThumbnailElements, kThumbnailPages);
    QList<int> pages;
    for (int number = 0; number < kThumbnailPages; ++number)
        pages.append(11 + number);
    PageSnapshotGrab grab(courseware.get());
    const double seconds = bench::cpuSeconds([&] {
        grab.grab(pages);
        if (!test_support::spinUntil([&] { return !grab.isRunning(); }, std::chrono::minutes(2)))
            throw std::runtime_error("the thumbnail pass did not end");
    });
    for (int page : pages) {
        if (courseware->pageById(page)->snapshotResId().isEmpty())
            throw std::runtime_error("a page has no thumbnail");
    }
    return seconds / kThumbnailPages;
}

/// The same pages drawn with Qt alone: a scene of the rectangles rendered into a picture, scaled to the thumbnail's
/// size and stored as PNG.
double bareThumbnailSeconds()
{
    const QTemporaryDir folder;
    const QSize thumbnail = makeCourseware(0)->snapshotSize();
    const double seconds = bench::cpuSeconds([&] {
        for (int number = 0; number < kThumbnailPages; ++number) {
            QGraphicsScene scene(QRect(QPoint(), kPageSize));
            scene.addRect(scene.sceneRect(), Qt::NoPen, Qt::white);
            for (int i = 0; i < kThumbnailElements; ++i)
                scene.addRect(elementRect(i), QPen(Qt::black), QColor(0x4e, 0x8c, 0xe0));
            QImage page(kPageSize, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter);
            painter.end();
            const QImage scaled = page.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!scaled.save(folder.filePath(QString::number(number) + ".png"), "PNG"))
                throw std::runtime_error("the bare thumbnail was not stored");
            QApplication::processEvents();
        }
    });
    return seconds / kThumbnailPages;
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    bench::Report report;
    report.add("canvas-thumbnail-pass", bench::medianRatio(thumbnailPassSeconds, bareThumbnailSeconds, 3), 3.0);
    report.add("canvas-select-all",
               bench::medianRatio([] { return selectAllSeconds(500); }, [] { return selectAllSeconds(50); }, kRuns),
               12.0);
    report.add("canvas-drag",
               bench::medianRatio([] { return dragStepSeconds(500); }, [] { return dragStepSeconds(50); }, kRuns),
               12.0);
    report.add("canvas-layer-switch",
               bench::medianRatio([] { return selectionAfterSwitchesSeconds(kLayerSwitches); },
                                  [] { return selectionAfterSwitchesSeconds(1); }),
               1.2);
    return report.exitCode();
}
