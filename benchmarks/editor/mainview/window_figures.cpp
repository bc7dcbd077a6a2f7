// What the editor window costs when a courseware opens in it and when an element is dragged, by the courseware's size.

#include "benchmarks/editor/mainview/figures.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>
#include <QMenuBar>

#include <stdexcept>

namespace {

constexpr int kElementsPerPage = 40;
constexpr int kDragSteps = 200;
/// Rounds of the event loop after an open, for the work that the lists put off until it runs.
constexpr int kSettleRounds = 5;

/// Stores a local courseware of that many pages where the main view opens it, and answers its id.
QString storeCourseware(int pages)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    bench::addLargeStory(model, {pages, kElementsPerPage});
    const QString id = QStringLiteral("window-%1").arg(pages);
    if (!courseware_util::saveContent(id, courseware_util::toEditorXml(model), QStringLiteral("editor.xml"), -1))
        throw std::runtime_error("the generated courseware cannot be stored");
    return id;
}

/// The main view in a window of the editor's size, with its menus.
struct Window
{
    Window()
    {
        frame.resize(1440, 900);
        view = new EditorMainView(&frame);
        view->resize(frame.size());
        view->setupMenuBar(&menuBar);
        frame.show();
        QApplication::processEvents();
    }

    /// Opens the courseware and lets the window settle on its first page.
    void open(const QString& id)
    {
        UserSettings::instance()->coursewareId = id;
        view->openCourseware(id, -1);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (view->editorView()->editingPage() == nullptr)
            throw std::runtime_error("the window shows no page of the opened courseware");
    }

    undo_stack::Scoped undo;
    QWidget frame;
    QMenuBar menuBar;
    EditorMainView* view;
};

double openSeconds(const QString& id)
{
    Window window;
    return bench::cpuSeconds([&] { window.open(id); });
}

/// Steps of a drag of the first page's first element, each followed by what the window does about it.
double dragSeconds(const QString& id)
{
    Window window;
    window.open(id);
    // The bench writes the element as a drag's steps do, so it takes the page from the courseware, not the view.
    Page& page = *window.view->currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
    if (&page != window.view->editorView()->editingPage())
        throw std::runtime_error("the window does not show the first page");
    Element* element = page.layerAt(0)->elements().value(0);
    if (!element)
        throw std::runtime_error("the first page has no element to drag");
    for (int round = 0; round < kSettleRounds; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QPoint start(element->x(), element->y());
    const double seconds = bench::cpuSeconds([&] {
        for (int step = 1; step <= kDragSteps; ++step) {
            element->setPos(start.x() + step, start.y() + step);
            QApplication::processEvents();
        }
    });
    if (!window.view->isCoursewareModified())
        throw std::runtime_error("the drag did not reach the courseware");
    return seconds;
}

} // namespace

void measureWindow(bench::Report& report)
{
    const QString large = storeCourseware(500);
    const QString small = storeCourseware(50);
    report.add("window-open-growth",
               bench::medianRatio([&] { return openSeconds(large); }, [&] { return openSeconds(small); }), 12.0);
    const QString tiny = storeCourseware(5);
    report.add("window-edit", bench::medianRatio([&] { return dragSeconds(large); }, [&] { return dragSeconds(tiny); }),
               1.5);
}
