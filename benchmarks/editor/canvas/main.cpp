// What the canvas costs for a page's size: selecting all its elements with their grips, one step of a drag of all of
// them, and a selection change after many switches of the current layer.

#include "benchmarks/support/bench.h"
#include "editor/canvas/page_edit.h"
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
#include "editor/undo/undo_stack.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTest>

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

/// A courseware of one page with that many small rectangles on its base layer and a second, empty layer.
std::unique_ptr<Courseware> makeCourseware(int elements)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    ztc::PagePtr page = model.GetPageManager().NewPage(11);
    page->SetWidth(1280);
    page->SetHeight(720);
    page->NewLayer(0, 201);
    page->NewLayer(1, 202);
    story.Insert(-1, page);
    for (int i = 0; i < elements; ++i) {
        auto rect = std::make_unique<ztc::ElementRect>(1000 + i);
        ztc::PropertyLayout& layout = rect->GetLayout();
        layout.x = 20 + (i % kColumns) * 48;
        layout.y = 20 + (i / kColumns) * 32;
        layout.width = 40;
        layout.height = 24;
        page->GetLayerAt(0)->GetElements().AddElement(std::move(rect));
    }
    auto courseware = std::make_unique<Courseware>();
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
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

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    bench::Report report;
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
