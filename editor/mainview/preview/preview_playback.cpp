// The preview window's road from the edited courseware to the player, and how its controls follow the player.

#include "base/util.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/mainview/preview/preview_page_list_view.h"
#include "editor/mainview/preview/preview_tool_bar.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/edits/time_edit.h"
#include "model/courseware.h"
#include "player/core/player.h"
#include "player/view/player_widget.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Used on player positions in milliseconds.
constexpr qint64 kSkipMs = 5000;
constexpr int kPageNameWidth = 84;
constexpr int kStripMargin = 160;
const char* const kReportCode = "6001";

void report(const char* event)
{
    BIDataReporter::setEditorBIData(QLatin1String(event), QLatin1String(kReportCode), {}, {});
}

} // namespace

const Story* PreviewView::storyAt(int index) const
{
    // Null without a courseware or for an index out of range, which callers take as "nothing to
    // show".
    return m_courseware && index >= 0 && index < m_courseware->storyCount() ? m_courseware->storyAt(index) : nullptr;
}

void PreviewView::reopen(int storyIndex, int pageIndex)
{
    m_storyIndex = qMax(0, storyIndex);
    m_pageIndex = qMax(0, pageIndex);
    m_player->close();
    // open() returns at once while this is set, so both reopen() and refresh() clear it first.
    m_opened = false;
    open();
}

void PreviewView::refresh()
{
    // The player lets go of the old content before the document is rendered or saved again.
    m_player->close();
    m_opened = false;
    if (m_courseware && m_render)
        m_render(*m_courseware);
    else if (m_courseware)
        m_courseware->beginToSave();
    open();
}

void PreviewView::open()
{
    const Story* story = storyAt(m_storyIndex);
    // Leaving here keeps m_opened false, so the next showEvent() tries again.
    if (m_opened || !story || m_pageIndex < 0 || m_pageIndex >= story->pageCount())
        return;
    UserSettings* user = UserSettings::instance();
    m_player->view()->setViewScale(user->previewScale);
    m_player->setAuthentication(user->tenantId, user->userSign(m_courseware->id()), QString());
    // Must come before startTime() is read below.
    m_courseware->storyAt(m_storyIndex)->updatePagesTimes();
    // The strip's and the player's unit depends on the story: with primary media the third page
    // may start at 9000 ms, without it the start is simply the page index 2.
    const qint64 start = story->hasPrimaryMedia() ? story->findPageAt(m_pageIndex)->startTime() : m_pageIndex;

    // The strip's story goes first, since setStory() takes the time back to 0 and drops the
    // highlight.
    m_pageStrip->setStory(story);
    m_pageStrip->setCurrentTime(start);
    // The page's start is also where the page before it ends, which the strip counts as the earlier page's.
    m_pageStrip->setCurrentIndex(m_pageIndex);
    m_pageStrip->ensureTimeCursorVisible(kStripMargin);

    // Runs before the clone, so that what it changes in the document is in the player's copy too.
    trigger_util::updateActionData(*m_courseware);
    // The player gets a normalised copy; the edited document stays as it is.
    const std::unique_ptr<ztc::Courseware> copy = m_courseware->model()->Clone(false);
    preprocess_util::preprocessCourseware(*copy, true);
    const QString xml = courseware_util::toPlayerXml(*copy);

    // The records must match the content before the player opens it: its signals lead to
    // updateStatus(), which looks them up by the player's story and page indexes.
    rebuildRecords();
    m_player->openContent(m_courseware->id(), m_courseware->name(), xml, m_storyIndex, start);
    updateStatus();
    updateTimes();
    m_opened = true;
}

void PreviewView::rebuildRecords()
{
    // Takes a snapshot in document order, so that the player's indexes fit it. Later edits to the
    // document do not reach the controls until open() runs again. Needs m_courseware, which open()
    // has checked through storyAt().
    m_stories.clear();
    for (int i = 0; i < m_courseware->storyCount(); ++i) {
        const Story* story = m_courseware->storyAt(i);
        StoryRecord record;
        record.hasPrimaryMedia = story->hasPrimaryMedia();
        for (int p = 0; p < story->pageCount(); ++p) {
            const ztc::Page* page = story->findPageAt(p)->model();
            record.pages.push_back({QString::fromStdString(page->GetName()), page->IsHidePlayControls(),
                                    page->IsPlayPauseEnabled(), page->IsSeekEnabled()});
        }
        m_stories.push_back(std::move(record));
    }
}

// Following the player

void PreviewView::currentStoryChanged(int index)
{
    const Story* story = storyAt(index);
    if (!story)
        return;
    m_pageStrip->setStory(story);
    // Either the time field or the page number field is shown, as the story's positions are
    // milliseconds or pages.
    if (story->hasPrimaryMedia()) {
        m_currentTime->setMaxTime(story->duration());
        m_currentTime->show();
        m_numberPanel->hide();
    } else {
        m_currentNumber->setValidator(new QIntValidator(1, story->pageCount(), this));
        m_numberPanel->show();
        m_currentTime->hide();
    }
    updateStatus();
}

void PreviewView::onPlayPositionChanged(long long position)
{
    // setCurrentTime() makes the strip emit currentTimeChanged, which arrives in
    // onCurrentTimeChanged() before the call returns. The flag tells it that the player moved
    // first; without it each report would be sent back to the player as a seek.
    m_following = true;
    m_pageStrip->setCurrentTime(position);
    // Where one page ends and the next starts the strip would highlight the earlier page; it shows the player's.
    const Story* story = m_pageStrip->story();
    // The player's page index means something only within its own story, so it is used only while
    // the strip shows that story. If one page ends and the next starts at 4000, the strip alone
    // would pick the earlier one at 4000.
    if (story && story->index() == m_player->currentStoryIndex())
        m_pageStrip->setCurrentIndex(m_player->currentPageIndex());
    m_following = false;
    updateStatus();
    m_pageStrip->ensureTimeCursorAtBeginning();
}

void PreviewView::onCurrentTimeChanged(long long time)
{
    // A change that did not come from the player is the user's, from the ruler, the cursor or one
    // of the fields, and has to be passed on as a seek.
    if (!m_following) {
        m_player->setPosition(time);
        // The player may refuse or adjust a seek: the strip shows where it really is.
        const QSignalBlocker blocker(m_pageStrip);
        m_pageStrip->setCurrentTime(m_player->position());
    }
    updateTimes();
    report("onclick_preview_timescale");
}

void PreviewView::seekInStrip(qint64 time)
{
    // The seek itself happens inside setCurrentTime(), by way of the strip's signal and
    // onCurrentTimeChanged(), so the limit has to be lifted around that call. A time that the
    // strip ignores never reaches the player.
    m_player->setIgnoreLimit(true);
    m_pageStrip->setCurrentTime(time);
    m_player->setIgnoreLimit(false);
}

// Status

const PreviewView::StoryRecord* PreviewView::currentStoryRecord() const
{
    // The pointer returned points into m_stories and is good only until the next rebuildRecords().
    const int story = m_player->currentStoryIndex();
    return story >= 0 && story < int(m_stories.size()) ? &m_stories[size_t(story)] : nullptr;
}

const PreviewView::PageRecord* PreviewView::currentPageRecord() const
{
    const StoryRecord* story = currentStoryRecord();
    const int page = m_player->currentPageIndex();
    return story && page >= 0 && page < int(story->pages.size()) ? &story->pages[size_t(page)] : nullptr;
}

void PreviewView::updateStatus()
{
    // The destructor sets the tool bar to null once it has deleted it.
    if (m_toolBar)
        m_toolBar->updateStatus();
    m_prevPage->setEnabled(m_player->canPrevPage());
    m_nextPage->setEnabled(m_player->canNextPage());
    // Without a current page the last name stays. Story index 0 and page index 2 with the title
    // "Intro" give "1.3 Intro".
    if (const PageRecord* page = currentPageRecord()) {
        const QString name = QStringLiteral("%1.%2 %3")
                                 .arg(m_player->currentStoryIndex() + 1)
                                 .arg(m_player->currentPageIndex() + 1)
                                 .arg(page->title);
        m_pageName->setText(
            m_pageName->fontMetrics().elidedText(name, Qt::ElideRight, kPageNameWidth, Qt::TextSingleLine));
        m_pageName->setToolTip(name);
    }
    updateTimes();
}

void PreviewView::updateTimes()
{
    const StoryRecord* story = currentStoryRecord();
    if (!story)
        return;
    if (story->hasPrimaryMedia) {
        {
            // Without the blocker, showing the time would come back through timeChanged as a seek.
            const QSignalBlocker blocker(m_currentTime);
            m_currentTime->setTime(m_pageStrip->currentTime());
        }
        // arg() fills the lowest-numbered marker there is, which here is %2.
        m_duration->setText(QStringLiteral(" / %2").arg(ztcb::util::clockDisplayString(m_pageStrip->duration())));
    } else {
        // setText() does not emit editingFinished, so this needs no blocker.
        m_currentNumber->setText(QString::number(m_player->currentPageIndex() + 1));
        m_duration->setText(tr(" / T%1P").arg(story->pages.size()));
    }
}

bool PreviewView::hasPrimaryMedia() const
{
    const StoryRecord* story = currentStoryRecord();
    // False also while the player has no current story.
    return story && story->hasPrimaryMedia;
}

bool PreviewView::isPlaying() const
{
    return m_player->isPlaying();
}

// Without a current page, nothing forbids.
bool PreviewView::isHidePlayControls() const
{
    const PageRecord* page = currentPageRecord();
    return !page || page->hidePlayControls;
}

bool PreviewView::isPlayEnabled() const
{
    const PageRecord* page = currentPageRecord();
    return !page || page->playPauseEnabled;
}

bool PreviewView::isSeekEnabled() const
{
    const PageRecord* page = currentPageRecord();
    return !page || page->seekEnabled;
}

// Play commands

void PreviewView::play()
{
    if (m_player->isPlaying())
        return;
    // At the very end there is nothing left to play, so playing starts over from the beginning.
    if (m_player->position() == m_player->duration())
        m_player->setPosition(0);
    m_player->play();
    m_pageStrip->ensureTimeCursorVisible(0);
    m_toolBar->updateStatus();
    report("onclick_preview_play");
}

void PreviewView::pause()
{
    if (!m_player->isPlaying())
        return;
    m_player->pause(ztcp::PauseReasonUser);
    m_toolBar->updateStatus();
    report("onclick_preview_pause");
}

void PreviewView::stop()
{
    m_player->stop();
    m_toolBar->updateStatus();
}

void PreviewView::quit()
{
    stop();
    emit quitRequested(m_player->currentStoryIndex(), m_player->currentPageIndex(), m_player->position());
}

void PreviewView::back5Seconds()
{
    // From 3000 the skip would reach -2000 and is held at 0.
    m_player->setPosition(qMax<qint64>(0, m_player->position() - kSkipMs));
    report("onclick_preview_rewind");
}

void PreviewView::forward5Seconds()
{
    // With a duration of 62000, a skip from 60000 stops at 62000 rather than 65000.
    m_player->setPosition(qMin(m_player->duration(), m_player->position() + kSkipMs));
    report("onclick_preview_speed");
}
