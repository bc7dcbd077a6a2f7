// What the canvas costs for a page's size: selecting all its elements with their grips, one step of a drag of all of
// them, and a selection change after many switches of the current layer; what the thumbnails of pages off the
// screen cost against drawing and storing the same pages with Qt alone, and a page of the pass that the editor's window
// makes of a lesson of 1,000 pages against one of 100; and how soon a nudge shows while they are made against when they
// are not.

#include "benchmarks/support/bench.h"
#include "benchmarks/support/editor_window.h"
#include "benchmarks/support/large_courseware.h"
#include "benchmarks/support/lesson_pictures.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "tests/support/qt/application.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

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

/// The editor's courseware of a model, its pictures stored in the temporary home, not in the working folder, and in a
/// folder of their own: the window's lessons name pictures of the same names, whose files they have.
std::unique_ptr<Courseware> openInHome(const ztc::Courseware& model)
{
    auto courseware = std::make_unique<Courseware>();
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    const QString folder = courseware_folders::coursewareResDir() + QStringLiteral("without-files/");
    QDir().mkpath(folder);
    courseware->setResRootDir(folder);
    return courseware;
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
    return openInHome(model);
}

/// A courseware of that many pages as a long lesson has them: grids of texts, pictures, shapes, groups and tables.
std::unique_ptr<Courseware> makeLessonCourseware(int pages)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    bench::addLargeStory(model, {pages, 40});
    return openInHome(model);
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

/// The least of a few runs: what other work on the machine does to a run, as taking the processor's caches or sharing
/// its core, only ever adds to what the run costs.
double leastOf(const bench::Measurement& measure, int runs = 3)
{
    double least = measure();
    for (int run = 1; run < runs; ++run)
        least = std::min(least, measure());
    return least;
}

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

/// Runs the event loop until the thumbnail pass has ended, and looks only every 20 ms: a loop woken more often spends
/// more in the pauses between pages, which cost the editor nothing, than the pages cost.
void finishPass(const PageSnapshotGrab& grab)
{
    constexpr auto kTimeout = std::chrono::minutes(5);
    QEventLoop loop;
    QTimer look;
    const QDeadlineTimer deadline(kTimeout);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (!grab.isRunning() || deadline.hasExpired())
            loop.quit();
    });
    look.start(20);
    loop.exec();
    if (grab.isRunning())
        throw std::runtime_error("the thumbnail pass did not end");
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
        finishPass(grab);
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

/// Stores a lesson of that many pages where the editor's window opens it, with the files of its pictures, as a
/// teacher's lesson has them, and answers its id: a picture, texts, shapes and a group a page.
QString storeWindowLesson(int pages)
{
    constexpr int kElementsPerPage = 10;
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    bench::addLargeStory(model, {pages, kElementsPerPage});
    bench::lesson_pictures::write(model, courseware_folders::coursewareResDir());
    const QString id = QStringLiteral("thumbnails-%1").arg(pages);
    if (!courseware_util::saveContent(id, courseware_util::toEditorXml(model), QStringLiteral("editor.xml"), -1))
        throw std::runtime_error("the generated lesson cannot be stored");
    return id;
}

/// Processor time a page of the thumbnail pass that the editor's window makes as the lesson opens in it, over the
/// whole pass: the window holds the page list with a row a page, and the canvas beside it.
double windowPassSeconds(const QString& lessonId)
{
    bench::EditorWindow window;
    EditorMainView* view = window.view;
    UserSettings::instance()->coursewareId = lessonId;
    view->openCourseware(lessonId, -1);
    const Courseware* lesson = view->currentCoursewareToEdit();
    auto* grab = view->findChild<PageSnapshotGrab*>();
    if (!lesson || !grab || view->editorView()->editingPage() == nullptr)
        throw std::runtime_error("the window shows no page of the lesson");
    const auto pictured = [&] {
        int count = 0;
        for (int page = 0; page < lesson->storyAt(0)->pageCount(); ++page)
            count += lesson->storyAt(0)->findPageAt(page)->snapshotResId().isEmpty() ? 0 : 1;
        return count;
    };
    // The page list asks for the thumbnails of its rows once it has laid them out.
    if (!test_support::spinUntil([&] { return grab->isRunning(); }, std::chrono::seconds(60)))
        throw std::runtime_error("the window made no thumbnail");
    const int before = pictured();
    const double seconds = bench::cpuSeconds([&] { finishPass(*grab); });
    const int after = pictured();
    if (after != lesson->storyAt(0)->pageCount() || after - before < after / 2)
        throw std::runtime_error("the pass left pages of the lesson without a thumbnail");
    return seconds / (after - before);
}

/// Presses an arrow key on the canvas from another thread at uneven moments, as input arrives, and times each press
/// until its window has painted and flushed the canvas after it. The canvas's thread runs its event loop meanwhile.
class Nudger : public QObject
{
public:
    explicit Nudger(QAbstractScrollArea* view)
        : m_view(view)
    {
        m_view->viewport()->installEventFilter(this);
        m_view->window()->installEventFilter(this);
    }

    /// The median of the seconds from a press to the window's paint that shows it, over `presses` presses that follow
    /// each other after pauses of `pauses` milliseconds, while `busy` holds at each. A press takes about a millisecond,
    /// and one that meets the machine's other work, as another program's turn on the processor or on the display, can
    /// take several: a mean would tell of the few that did.
    double medianSeconds(int presses, std::pair<int, int> pauses, const std::function<bool()>& busy)
    {
        std::atomic<bool> done{false};
        std::vector<double> delays;
        std::thread presser([&] {
            std::mt19937 random(presses);
            std::uniform_int_distribution<int> pause(pauses.first, pauses.second);
            for (int press = 0; press < presses; ++press) {
                std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
                std::unique_lock lock(m_mutex);
                m_pressedAt = std::chrono::steady_clock::now();
                m_shown = false;
                QCoreApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
                QCoreApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
                m_changed.wait(lock, [&] { return m_shown; });
                delays.push_back(std::chrono::duration<double>(m_shownAt - m_pressedAt).count());
            }
            done = true;
            // Wakes the event loop, which may wait for events that no longer come.
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        });
        bool stayedBusy = true;
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            stayedBusy = stayedBusy && (done || busy());
        }
        presser.join();
        if (!stayedBusy)
            throw std::runtime_error("the nudges outlasted the work they were to meet");
        std::sort(delays.begin(), delays.end());
        return delays[delays.size() / 2];
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view->viewport() && event->type() == QEvent::Paint) {
            m_painted = true;
        } else if (watched == m_view->window() && event->type() == QEvent::UpdateRequest) {
            // The window paints what changed and shows it on this event: it is timed once that is done.
            m_painted = false;
            static_cast<QObject*>(m_view->window())->event(event);
            const std::lock_guard lock(m_mutex);
            if (m_painted && !m_shown) {
                m_shownAt = std::chrono::steady_clock::now();
                m_shown = true;
                m_changed.notify_one();
            }
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractScrollArea* m_view;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_pressedAt;
    std::chrono::steady_clock::time_point m_shownAt;
    bool m_shown = true;
    bool m_painted = false;
};

/// How much longer a 1 px nudge of an element takes to show while the thumbnails of a long lesson are made than once
/// they are, for nudges in a series or each alone.
double nudgeDuringPassRatio(std::pair<int, int> pauses, int presses)
{
    constexpr int kLessonPages = 40;
    Canvas canvas(50);
    canvas.base()->selectionModel()->selectElement(canvas.base()->elementManager()->elements().value(0), true);
    Canvas::settle();
    const std::unique_ptr<Courseware> lesson = makeLessonCourseware(kLessonPages);
    QList<int> pages;
    for (int index = 0; index < kLessonPages; ++index)
        pages.append(int(lesson->storyAt(0)->findPageAt(index)->id()));
    PageSnapshotGrab grab(lesson.get(), &canvas.window);
    Nudger nudger(canvas.edit->view());
    grab.grab(pages);
    const double during = nudger.medianSeconds(presses, pauses, [&] { return grab.isRunning(); });
    if (!test_support::spinUntil([&] { return !grab.isRunning(); }, std::chrono::minutes(5)))
        throw std::runtime_error("the thumbnail pass did not end");
    const double after = nudger.medianSeconds(presses, pauses, [] { return true; });
    return during / after;
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    bench::Report report;
    report.add("canvas-thumbnail-pass", bench::medianRatio(thumbnailPassSeconds, bareThumbnailSeconds, 3), 1.2);
    const QString largeLesson = storeWindowLesson(1000);
    const QString smallLesson = storeWindowLesson(100);
    report.add("canvas-thumbnail-pass-1000-pages",
               bench::medianRatio([&] { return windowPassSeconds(largeLesson); },
                                  [&] { return windowPassSeconds(smallLesson); }, 3),
               1.1);
    // Nudges in a series come faster than the pass waits for input to rest; one alone comes after it has gone on.
    constexpr std::pair<int, int> kSeriesPauses(5, 60);
    constexpr std::pair<int, int> kAlonePauses(PageSnapshotGrab::kInputQuietMs + 20,
                                               PageSnapshotGrab::kInputQuietMs + 250);
    report.add("canvas-nudge-during-thumbnails", bench::median([&] { return nudgeDuringPassRatio(kSeriesPauses, 30); }),
               1.25);
    report.add("canvas-lone-nudge-during-thumbnails",
               bench::median([&] { return nudgeDuringPassRatio(kAlonePauses, 15); }), 1.25);
    report.add("canvas-select-all",
               bench::medianRatio([] { return leastOf([] { return selectAllSeconds(500); }); },
                                  [] { return leastOf([] { return selectAllSeconds(50); }); }, kRuns),
               12.0);
    report.add("canvas-drag",
               bench::medianRatio([] { return leastOf([] { return dragStepSeconds(500); }); },
                                  [] { return leastOf([] { return dragStepSeconds(50); }); }, kRuns),
               12.0);
    report.add("canvas-layer-switch",
               bench::medianRatio([] { return selectionAfterSwitchesSeconds(kLayerSwitches); },
                                  [] { return selectionAfterSwitchesSeconds(1); }),
               1.2);
    return report.exitCode();
}
