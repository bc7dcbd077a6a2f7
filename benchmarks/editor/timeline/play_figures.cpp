// The GUI thread's processor time while the timeline plays 10 s of a page at the finest zoom, with one clip of ten
// minutes beside one of ten seconds: the cursor's repaints must not walk the whole waveform or the whole ruler.

#include "benchmarks/editor/timeline/figures.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/media/audio_level_cache.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/timeline/ruler/time_scale_slider.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/view/timeline_edit_view.h"
#include "media/media_engine.h"
#include "tests/model/document_builder.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>

#include <stdexcept>
#include <time.h>

namespace {

constexpr qint64 kPlayedMs = 10'000;
constexpr qint64 kLongClipMs = 600'000;
constexpr double kLimit = 1.5;
/// 200 levels a second, as the editor reads them.
constexpr int kLevelIntervalMs = 5;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void spinUntil(const std::function<bool()>& done, const char* what)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 120'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents); // idles, so that waiting costs no time
    if (!done())
        throw std::runtime_error(what);
}

/// A courseware of one page whose primary media is one mono tone of `ms`.
struct TimelineOfOneClip
{
    TimelineOfOneClip(const std::string& name, qint64 ms)
    {
        ztc::Courseware model(PageManager::elementFactoryManager());
        ztc::Page& page = builder::AddPage(*model.AddStory(1), 1);
        ztc::MediaResource slice = builder::Slice(name, 0, ms);
        page.GetMediaResources().Add(slice);
        if (!courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)))
            throw std::runtime_error("the generated courseware does not open");
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        courseware.setId(QStringLiteral("bench"));
        const auto tone =
            test_support::makeTone(test_support::scratchDir() / (name + ".wav"), {double(ms) / 1000, 440, 8000, 1});
        courseware.resourceManager()->add(QString::fromStdString(name), QString::fromStdString(name),
                                          QString::fromStdString(tone.string()), ztc::ResourceLocation::Local);

        window.resize(1280, 240);
        view = new TimelineEditView(&pageView, &window);
        view->setGeometry(0, 0, 1280, 240);
        view->scaleSlider()->setValue(view->scaleSlider()->maximum()); // the finest step
        window.show();
        Story* story = courseware.storyAt(0);
        view->setStory(story);
        view->setPage(story->findPageAt(0));
        MediaEditViewItem* item = view->mediaView()->items().value(0);
        if (!item)
            throw std::runtime_error("the timeline shows no clip");
        spinUntil([item] { return !item->audioLevel().levels.isEmpty(); }, "the waveform was not read");
    }

    /// The GUI thread's seconds while the page plays from the start for 10 s.
    double playSeconds()
    {
        // Each run starts with the page's beginning in sight, as the first does.
        view->setCurrentTime(0);
        view->scrollArea()->horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        const double start = threadCpuSeconds();
        view->play();
        spinUntil([this] { return view->currentTime() >= kPlayedMs; }, "the timeline did not play");
        const double spent = threadCpuSeconds() - start;
        view->stop();
        QApplication::processEvents();
        return spent;
    }

    Courseware courseware;
    QWidget window;
    PageView pageView{true, &window};
    TimelineEditView* view = nullptr;
};

} // namespace

void measureTimelinePlay(bench::Report& report)
{
    qputenv("SDL_AUDIODRIVER", "none");
    if (!ztcm::MediaEngine::init({}))
        throw std::runtime_error("the media engine does not start");
    {
        AudioLevelCache levels(kLevelIntervalMs, 5);
        TimelineOfOneClip longClip("long", kLongClipMs);
        TimelineOfOneClip shortClip("short", kPlayedMs + 500);
        const double ratio =
            bench::medianRatio([&] { return longClip.playSeconds(); }, [&] { return shortClip.playSeconds(); }, 3);
        report.add("timeline-play", ratio, kLimit);
    }
    ztcm::MediaEngine::uninit();
}
