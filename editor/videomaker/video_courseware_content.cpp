/*
 * Registers a video as a remote resource, then builds a story of two pages: one with a single
 * video slice, one with an empty slice and a summary element. The resource comes first because its
 * failure is the one early exit, so no story has been created when false goes back. The page times
 * are updated last, once both pages hold their slices.
 */
#include "editor/videomaker/video_courseware_content.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"

#include <QFileInfo>

namespace video_courseware_content {
namespace {

constexpr char kSummaryType[] = "summaryControl";

// An empty `resourceId` leaves the slice without resource ids and name, as the summary page's
// slice needs.
void addSlice(Page& page, ztc::MediaType type, qint64 durationMs, const QString& resourceId, const QString& name)
{
    MediaResource slice;
    ztc::MediaResource& model = *slice.model();
    model.type = type;
    model.startTime = 0;
    model.endTime = durationMs;
    model.maxEndTime = durationMs;
    if (!resourceId.isEmpty()) {
        slice.setRefResId(resourceId);
        slice.setGenResId(resourceId);
        slice.setName(name);
    }
    // The caller's undo step takes the whole story back.
    page.primaryMedia()->add(slice);
}

} // namespace

bool append(Courseware& courseware, const QString& videoFile, qint64 durationMs)
{
    // The file lies in the resource folder under its content id already, so the record names it as it is.
    const QFileInfo file(videoFile);
    // Only the last dot splits the name: "a.b.MP4" gives the name "a.b" and the suffix "mp4".
    const Resource resource = courseware.resourceManager()->add(file.completeBaseName(), file.suffix().toLower(),
                                                                videoFile, ztc::ResourceLocation::Remote);
    if (!resource)
        return false;

    Story& story = *courseware.newStory(0);
    const SharedPage video = story.newPage(0);
    video->model()->SetPrimaryFullscreen(true);
    video->model()->SetPipEnabled(false);
    addSlice(*video, ztc::MediaType::Video, durationMs, resource.id(), file.fileName());

    const SharedPage summary = story.newPage(0);
    addSlice(*summary, ztc::MediaType::Empty, kSummaryPageMs, {}, {});
    summary->baseLayer()->elementManager()->addElement(QLatin1String(kSummaryType), 0);
    story.updatePagesTimes();
    return true;
}

} // namespace video_courseware_content
