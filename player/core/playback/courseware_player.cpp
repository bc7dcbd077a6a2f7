/*
 * Chooses which story of a courseware plays and leaves the playback itself to an owned
 * StoryPlayer, whose signals it passes on as its own. A choice of story goes through
 * onCurrentStoryChanged(), which stores the index, hands the story over and then announces it.
 * Replacing or resetting the courseware first lets go of the story and cancels the page loads, so
 * that playback does not hold on to a model that is going away.
 */
#include "player/core/playback/courseware_player.h"

#include "player/core/loading/page_loader.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"

namespace ztcp {

CoursewarePlayer::CoursewarePlayer(const PlayerSettings* settings, ztcm::AbstractLineMediaPlayer* player,
                                   PageLoader* loader, QObject* parent)
    : QObject(parent)
    , m_pageLoader(loader)
    , m_player(settings, player, loader, this)
{
    connect(&m_player, &StoryPlayer::aboutToLoad, this, &CoursewarePlayer::aboutToLoad);
    connect(&m_player, &StoryPlayer::loadFinished, this, &CoursewarePlayer::loadFinished);
    connect(&m_player, &StoryPlayer::statusChanged, this, &CoursewarePlayer::statusChanged);
    connect(&m_player, &StoryPlayer::stateChanged, this, &CoursewarePlayer::stateChanged);
    connect(&m_player, &StoryPlayer::currentTimeChanged, this, &CoursewarePlayer::currentTimeChanged);
    connect(&m_player, &StoryPlayer::countdownStarted, this, &CoursewarePlayer::countdownStarted);
    connect(&m_player, &StoryPlayer::currentPageChanged, this, &CoursewarePlayer::currentPageChanged);
    connect(&m_player, &StoryPlayer::bufferChanged, this, &CoursewarePlayer::bufferChanged);
    connect(&m_player, &StoryPlayer::seekProhibited, this, &CoursewarePlayer::seekProhibited);
}

void CoursewarePlayer::setCourseware(Courseware* courseware)
{
    if (courseware == m_courseware)
        return;

    // Cuts only the connections to this object; other listeners of the old courseware keep theirs.
    if (m_courseware)
        m_courseware->disconnect(this);
    onCoursewareAboutToBeReset();
    setBaseDurations(0, 0);
    m_courseware = courseware;
    if (courseware)
        connect(courseware, &Courseware::modelAboutToBeReset, this, &CoursewarePlayer::onCoursewareAboutToBeReset);
}

int CoursewarePlayer::storyCount() const
{
    return m_courseware ? m_courseware->storyCount() : 0;
}

Story* CoursewarePlayer::storyAt(int index) const
{
    return m_courseware ? m_courseware->storyAt(index) : nullptr;
}

Page* CoursewarePlayer::currentPage() const
{
    return currentStory() ? currentStory()->pageAt(currentPageIndex()) : nullptr;
}

void CoursewarePlayer::gotoStory(int index, qint64 position, bool force)
{
    if (!m_courseware)
        return;
    // The story goes first, because the position is judged by the story that the player holds. For
    // the story that is already current, only the position changes.
    onCurrentStoryChanged(index);
    m_player.setPosition(position, force);
}

void CoursewarePlayer::setIgnoreLimit(bool ignore)
{
    m_player.setIgnoreLimit(ignore);
    if (!ignore && m_courseware)
        m_courseware->notifyPropertyChanged();
}

// Call it after setCourseware(), which zeroes both values when the courseware changes.
void CoursewarePlayer::setBaseDurations(qint64 playDuration, qint64 studyDuration)
{
    m_basePlayDuration = playDuration;
    m_baseStudyDuration = studyDuration;
}

void CoursewarePlayer::onCurrentStoryChanged(int index)
{
    if (index == m_storyIndex)
        return;

    Story* story = storyAt(index);
    m_storyIndex = story ? index : -1;
    // Handed over before the signal, so that a listener asking for currentStory() gets the new
    // one.
    m_player.setStory(story);
    emit currentStoryChanged(m_storyIndex);
}

void CoursewarePlayer::onCoursewareAboutToBeReset()
{
    // With -1 here, choosing the same index after the reset counts as a change and fetches the
    // story anew. No currentStoryChanged() is emitted on this path.
    m_storyIndex = -1;
    m_player.setStory(nullptr);
    m_pageLoader->cancelAll();
}

} // namespace ztcp
