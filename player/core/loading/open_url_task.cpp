/*
 * Has the media player open an address and fills the courseware from what the player then knows.
 * startImpl() listens and opens; the task ends in onMediaStatusChanged() once the media is loaded,
 * or in onError(). Both call stopListening() first, because the player is not the task's own and
 * may go on emitting.
 */
#include "player/core/loading/open_url_task.h"

#include "media/abstract_line_media_player.h"
#include "player/core/player_error.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/story.h"

namespace ztcp {

namespace {

constexpr int kBareMediaCoursewareType = 1000;
/// Of the courseware and of its one resource.
constexpr char kId[] = "1";

} // namespace

OpenUrlTask::OpenUrlTask(const QString& url, qint64 startPosition, Courseware* courseware,
                         ztcm::AbstractLineMediaPlayer* player, QObject* parent)
    : Task(0, true, 0, parent)
    , m_url(url)
    , m_startPosition(startPosition)
    , m_courseware(courseware)
    , m_player(player)
{}

void OpenUrlTask::startImpl()
{
    // Connected before open(), so that a status or an error emitted during that call is not
    // missed.
    connect(m_player, &ztcm::AbstractLineMediaPlayer::mediaStatusChanged, this, &OpenUrlTask::onMediaStatusChanged);
    connect(m_player, &ztcm::AbstractLineMediaPlayer::error, this, &OpenUrlTask::onError);
    m_player->setServiceUrl({});
    if (!m_player->open(m_url, {}, {}, m_startPosition, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs))
        onError();
}

void OpenUrlTask::terminateImpl()
{
    // Otherwise a Loaded status that comes after termination would still rebuild the courseware.
    stopListening();
}

void OpenUrlTask::onMediaStatusChanged(ztcm::MediaStatus status)
{
    if (status != ztcm::MediaStatus::Loaded)
        return;

    stopListening();
    // Not reset any earlier, so an address that fails to open leaves the old content in place.
    m_courseware->reset();
    const qint64 duration = m_player->duration();
    // Media and controller span 0 to the full duration; the start position went only to open().
    if (Story* story = m_courseware->newStory(duration, true)) {
        story->addPrimaryMedia(kId, kId, m_url, m_url, "mp4", 0, duration);
        story->addControllerNode(0, duration, true, true);
    }
    m_courseware->setType(kBareMediaCoursewareType);
    m_courseware->setId(kId);
    m_courseware->setName(m_url);
    finish();
}

void OpenUrlTask::onError()
{
    stopListening();
    fail(player_error::kMedia, {});
}

void OpenUrlTask::stopListening()
{
    m_player->disconnect(this);
}

} // namespace ztcp
