#include "benchmarks/player/figures.h"
#include "benchmarks/player/stage.h"
#include "model/elements/all_elements.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/page_manager.h"
#include "player/core/runtime/story.h"
#include "player/view/records/courseware_record.h"

namespace {

constexpr int kPages = 400;
constexpr int kElementsPerPage = 12;
constexpr int kFewVisited = 40;
constexpr int kManyVisited = 400;
constexpr int kCapturesPerRun = 20;
constexpr qint64 kPageMs = 1000;

/// Pages that record how they were left, each with texts, input boxes and check boxes.
QString recordingCourseware()
{
    ztc::Courseware courseware(ztcp::PageManager::elementFactoryManager());
    ztc::Story& story = *courseware.AddStory(0);
    story.SetStart(true);
    for (int p = 0; p < kPages; ++p) {
        const ztc::PagePtr page = courseware.GetPageManager().NewPage(0);
        page->SetNumber(p + 1);
        page->SetWidth(courseware.GetWidth());
        page->SetHeight(courseware.GetHeight());
        page->GetMediaResources().AddPlaceholder(kPageMs);
        page->SetRecordLeavingStateEnabled(true);
        story.Insert(p, page);
        story.SetPageTime(p, p * kPageMs, (p + 1) * kPageMs);
        ztc::ElementList& elements = page->NewLayer(0, 0)->GetElements();
        for (int e = 0; e < kElementsPerPage; ++e) {
            std::unique_ptr<ztc::Element> element;
            if (e % 3 == 0) {
                auto text = std::make_unique<ztc::ElementText>();
                text->SetContent("<p>Line " + std::to_string(e) + " of a page that was visited</p>");
                text->SetPlayerContent(text->GetContent());
                element = std::move(text);
            } else if (e % 3 == 1) {
                element = std::make_unique<ztc::ElementInputText>();
            } else {
                element = std::make_unique<ztc::ElementCheckBox>();
            }
            element->GetLayout().y = 50 * e;
            element->GetLayout().width = 200;
            element->GetLayout().height = 40;
            element->SetZValue(e);
            elements.AddElement(std::move(element));
        }
    }
    story.UpdatePrimaryMediasFromPages();
    return bench::publish(courseware);
}

} // namespace

void measureRecords(bench::Report& report)
{
    bench::Stage stage;
    stage.open(recordingCourseware());
    ztcp::Courseware& courseware = *stage.player.courseware();
    const ztcp::Story& story = *courseware.storyAt(0);
    // The player captures the record once, as a page is left, after the page played: none of the record's memory is
    // in the caches then. Captures run back to back would keep the record of few pages there, and not that of many.
    bench::OtherWork otherWork;
    const auto capture = [&](int visited) {
        for (int p = 0; p < story.pageCount(); ++p)
            story.pageAt(p)->setLeavingStateRecorded(p < visited);
        ztcp::CoursewareRecord record;
        double seconds = 0;
        for (int i = 0; i < kCapturesPerRun; ++i) {
            otherWork.run();
            seconds += bench::cpuSeconds([&] { record.reset(courseware, *stage.player.scriptInterpreter()); });
        }
        return seconds;
    };
    // Ten times the pages visited may cost ten times as much, but no more.
    report.add("player-record-capture-growth",
               bench::medianRatio([&] { return capture(kManyVisited); }, [&] { return capture(kFewVisited); })
                   / (kManyVisited / kFewVisited),
               1.5);
}
