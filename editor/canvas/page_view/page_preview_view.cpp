/*
 * Copies a page's model into a temporary courseware, writes that as XML and opens the XML in an
 * embedded player. start() repeats this at each call and hands over text, not the page, so an edit
 * made during playback needs another start() to show. The remaining methods pass straight to the
 * player or its view, and the widget keeps no playback state of its own.
 */
#include "editor/canvas/page_view/page_preview_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/services/settings/global_settings.h"
#include "model/courseware.h"
#include "model/page.h"
#include "player/core/player.h"
#include "player/view/player_widget.h"

#include <QVBoxLayout>

namespace {

/// The player-dialect text of a courseware with one story that holds a copy of the page alone.
QString onePageCourseware(Page& page)
{
    Courseware& source = *page.courseware();
    ztc::Courseware copy(PageManager::elementFactoryManager());
    copy.SetWidth(source.size().width());
    copy.SetHeight(source.size().height());
    copy.GetResources() = source.model()->GetResources();
    // Lives to the end of the function, so also while the XML is written, and goes before `copy`,
    // which is declared first.
    ztc::PageManager::DropSuspension keepPages(copy.GetPageManager());
    // Related pages join the copy's page manager but get no entry in the story.
    for (const Page* related : page.relatedPages())
        copy.GetPageManager().NewPage(related->model());
    const ztc::PagePtr shown = copy.GetPageManager().NewPage(page.model());
    if (!shown)
        return QString();
    // The page plays for its length, without its narration.
    ztc::MediaResource silence;
    silence.type = ztc::MediaType::Empty;
    silence.startTime = 0;
    silence.endTime = shown->GetDuration();
    silence.maxEndTime = silence.endTime;
    // Emptied before the silence is added, since the reverse order would discard the silence too.
    // A page of 5000 ms ends up with one resource from 0 to 5000.
    shown->GetMediaResources() = ztc::MediaResourceManager();
    shown->GetMediaResources().Add(silence);
    ztc::Story& story = *copy.InsertStory(0);
    story.Add(ztc::PageRef{shown, 0, page.duration()});
    copy.GetResources().Clean(nullptr, false);
    preprocess_util::preprocessCourseware(copy, true);
    return courseware_util::toPlayerXml(copy);
}

} // namespace

PagePreviewView::PagePreviewView(QWidget* parent)
    : QFrame(parent)
    // The editor's data folder, whose "res" folder holds the files that the page shows.
    , m_player(new ztcp::Player(GlobalSettings::cacheDir().absolutePath(), QString(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_player->view()->setControlBarVisible(false);
    m_player->setTimelineAllowInterrupted(false);
    layout->addWidget(m_player->view());
    connect(m_player, &ztcp::Player::stateChanged, this, [this](ztcp::PlayState now, ztcp::PlayState before) {
        emit stateChanged(static_cast<int>(now), static_cast<int>(before));
    });
}

void PagePreviewView::start(Page* page, qint64 position)
{
    m_player->stop();
    if (!page)
        return;
    Courseware& courseware = *page->courseware();
    // Works on the source courseware and must precede the copy, which would otherwise take over
    // the older action data.
    trigger_util::updateActionData(courseware);
    const QString xml = onePageCourseware(*page);
    // Empty when the page could not be copied; the player then stays stopped.
    if (!xml.isEmpty())
        m_player->openContent(courseware.id(), courseware.name(), xml, 0, position);
}

void PagePreviewView::stop()
{
    m_player->stop();
}

void PagePreviewView::play()
{
    m_player->play();
}

void PagePreviewView::pause()
{
    m_player->pause(ztcp::PauseReasonUser);
}

void PagePreviewView::setCurrentTime(qint64 time)
{
    m_player->setPosition(time);
}

qint64 PagePreviewView::currentTime() const
{
    return m_player->position();
}

void PagePreviewView::setSpeed(double speed)
{
    m_player->setSpeed(speed);
}

void PagePreviewView::setScale(int percent)
{
    // PageView passes the canvas's own percentage here, which keeps preview and canvas at one
    // scale.
    m_player->view()->setViewScale(percent);
}

void PagePreviewView::setAdaptiveScale(bool adaptive)
{
    m_player->view()->setViewAdaptive(adaptive);
}
