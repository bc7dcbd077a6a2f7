// What the preview window does for each position report of its player, in a long story and a short one.

#include "benchmarks/editor/mainview/figures.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page_manager.h"
#include "editor/mainview/preview/preview_page_list_view.h"
#include "editor/mainview/preview/preview_view.h"
#include "player/core/initialize.h"
#include "player/core/player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <stdexcept>

namespace {

constexpr int kPages = 500;
constexpr int kFewPages = 5;
constexpr int kElementsPerPage = 40;
/// The player reports every 25 ms; these reports cross a few pages in either story.
constexpr int kReports = 2000;
constexpr qint64 kReportMs = 25;
constexpr qint64 kFirstReportMs = 1000;

void open(Courseware& courseware, int pages)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    bench::addLargeStory(model, {pages, kElementsPerPage});
    if (!courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    courseware.setId(QStringLiteral("bench"));
}

/// A preview window over a courseware of that many pages, with the player loaded.
struct Preview
{
    explicit Preview(int pages)
    {
        open(courseware, pages);
        view = std::make_unique<PreviewView>(&courseware, 0, 0, true, nullptr);
        QSignalSpy loaded(view->player(), &ztcp::Player::loadFinished);
        view->show();
        QElapsedTimer waited;
        waited.start();
        while (view->player()->currentStoryIndex() != 0 && waited.elapsed() < 60'000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (view->player()->currentStoryIndex() != 0)
            throw std::runtime_error("the preview's player did not load");
    }

    Courseware courseware;
    std::unique_ptr<PreviewView> view;
};

double reportSeconds(Preview& preview)
{
    ztcp::Player* player = preview.view->player();
    const double seconds = bench::cpuSeconds([&] {
        for (int report = 0; report < kReports; ++report)
            emit player->positionChanged(kFirstReportMs + report * kReportMs);
    });
    // The reports only say where the player would be: its page stays where it was loaded, and the strip highlights
    // the page that the player shows, while its cursor and the page at the cursor's time follow the reports.
    const qint64 last = kFirstReportMs + (kReports - 1) * kReportMs;
    const PreviewPageListView* strip = preview.view->pageStrip();
    if (strip->currentTime() != last || strip->currentTimePage() != 5
        || strip->currentIndex() != player->currentPageIndex())
        throw std::runtime_error(QStringLiteral("the page strip did not follow the reports: time %1 of %2, page %3 at "
                                                "the time, %4 highlighted, the player's %5")
                                     .arg(strip->currentTime())
                                     .arg(last)
                                     .arg(strip->currentTimePage())
                                     .arg(strip->currentIndex())
                                     .arg(player->currentPageIndex())
                                     .toStdString());
    // The next run starts from the same place.
    emit player->positionChanged(0);
    return seconds;
}

} // namespace

void measurePreview(bench::Report& report)
{
    qputenv("SDL_AUDIODRIVER", "none");
    if (!ztcp::Initialize({}))
        throw std::runtime_error("the player does not start");
    {
        Preview large(kPages);
        Preview small(kFewPages + 1);
        report.add("preview-tick",
                   bench::medianRatio([&] { return reportSeconds(large); }, [&] { return reportSeconds(small); }), 1.5);
    }
    QApplication::processEvents();
    ztcp::UnInitialize();
}
