// What the settings panel costs as the page grows: rebuilding the Format tab for a selection, and stepping the opacity
// slider over many selected elements, each step one undo command.

#include "base/widgets/slider.h"
#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <stdexcept>

namespace {

constexpr int kSelected = 40;
constexpr int kSelections = 20;
constexpr int kSliderSteps = 200;

/// A page of rectangles shown in a settings panel whose commands go to the editor's stack.
struct Panel
{
    explicit Panel(int elements)
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        for (int index = 0; index < elements; ++index)
            all.append(layer->elementManager()->addElement(QStringLiteral("rect"), 0, {index % 100, index / 100}));
        QObject::connect(&host, &PageSettingsWidget::undoCommandYielded, &host, &undo_stack::pushYielded);
        host.setLayer(layer);
    }

    void select(const QList<Element*>& elements) { layer->selectionModel()->selectElements(elements, true); }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    undo_stack::Scoped undo;
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    QList<Element*> all;
    PageSettingsWidget host;
};

/// Rebuilding the Format tab for the same selection, and for none, on a page of `elements`.
double selectSeconds(int elements)
{
    Panel panel(elements);
    return bench::cpuSeconds([&] {
        for (int round = 0; round < kSelections; ++round) {
            panel.select(panel.all.mid(0, kSelected));
            panel.settle();
            panel.select({});
            panel.settle();
        }
    });
}

/// Slider steps over `selected` elements, per element.
double sliderSecondsPerElement(int selected)
{
    Panel panel(selected);
    panel.select(panel.all);
    auto* slider = panel.host.elementFormatPanel()->findChild<ztcb::Slider*>(QStringLiteral("opacity_"));
    if (!slider)
        throw std::runtime_error("the Format tab shows no opacity slider");
    const double seconds = bench::cpuSeconds([&] {
        for (int step = 0; step < kSliderSteps; ++step)
            slider->setValue(step % 100);
    });
    return seconds / selected;
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    bench::Report report;
    report.add("panels-select",
               bench::medianRatio([] { return selectSeconds(2000); }, [] { return selectSeconds(kSelected); }), 1.5);
    report.add(
        "panels-slider",
        bench::medianRatio([] { return sliderSecondsPerElement(400); }, [] { return sliderSecondsPerElement(40); }),
        1.5);
    return report.exitCode();
}
