/*
 * Joins a page's clip track, ruler and time cursor to a clock that drives the sound, the video and
 * the page view. Time flows two ways: setCurrentTime() moves the clock for the user's actions, and
 * the clock's time signal moves the cursor and the media while playing or after a seek. The page
 * view's own state changes feed back into the clock. setPage() ties and unties all of it and must
 * run before the story, the page or this view goes. Changes to content or scale end in
 * adjustViewSize(), which sizes ruler and track together.
 */
#include "editor/timeline/view/timeline_edit_view.h"

#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/util/system.h"
#include "editor/timeline/player/timeline_media_player.h"
#include "editor/timeline/ruler/time_scale_slider.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/timeline/view/timeline_tool_bar.h"
#include "editor/undo/undo_stack.h"
#include "media/line_media_player.h"
#include "media/media_video_surface.h"
#include "player/core/timeline.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoCommand>

#include <algorithm>

namespace {

/// The ruler's time zero lies this far from its left edge (its left contents margin).
constexpr int kRulerOrigin = 5;
constexpr int kCursorY = 14;
/// The track stands this far below the top of the ruler.
constexpr int kTrackTop = 30;
/// The ruler's labels and ticks, the track and a margin under it.
constexpr int kTrackHeight = 30;
// 30 + 30 + 6 = 66 pixels.
constexpr int kRulerHeight = kTrackTop + kTrackHeight + 6;
constexpr int kSliderRoom = 24;
/// The cursor is grabbed this far beside and above its frame.
constexpr int kCursorGrabMargin = 5;
constexpr int kEnsureVisibleDelayMs = 25;
constexpr int kInitialSliderValue = 4;

} // namespace

TimelineEditView::TimelineEditView(PageView* pageView, QWidget* parent)
    : Frame(parent)
    , m_pageView(pageView)
{
    // The widgets come first, because the connections below need them; the slider and the ruler
    // also get their initial values before anything listens.
    setupUi();
    m_lineMediaPlayer = new ztcm::LineMediaPlayer(true, this);
    m_videoSurface = new ztcm::MediaVideoSurface(m_lineMediaPlayer);
    m_lineMediaPlayer->setVideoOutput(m_videoSurface);
    // The line player is built first, since the video surface, the clock and the media player are
    // all constructed on it.
    m_clock = new ztcp::Timeline(m_lineMediaPlayer, this);
    m_mediaPlayer = new TimelineMediaPlayer(m_lineMediaPlayer, m_clock, this);
    m_scrollArea->installEventFilter(this);

    // Queued, so that the item is scrolled to only after the current change has run to its end and
    // the track has its new geometry.
    connect(this, &TimelineEditView::itemVisibleRequested, this, &TimelineEditView::ensureItemVisible,
            Qt::QueuedConnection);
    connect(m_clock, &ztcp::Timeline::currentTimeChanged, this, &TimelineEditView::onTimelineCurrentTimeChanged);
    connect(m_clock, &ztcp::Timeline::stateChanged, this, &TimelineEditView::onTimelineStateChanged);
    connect(m_videoSurface, &ztcm::MediaVideoSurface::frameProduced, this, &TimelineEditView::onNewVideoFrame);
    connect(m_lineMediaPlayer, &ztcm::LineMediaPlayer::otherBeginToPlay, this, &TimelineEditView::stop);
    connect(m_ruler, &TimelineWidget::scaleChanged, this, &TimelineEditView::scaleChanged);
    connect(m_ruler, &TimelineWidget::back5Seconds, this, &TimelineEditView::back5Seconds);
    connect(m_ruler, &TimelineWidget::forwar5Seconds, this, &TimelineEditView::forward5Seconds);
    // Queued as well: the handler resizes the ruler and the track, which should not happen in the
    // middle of the track's own change.
    connect(m_mediaView, &MediaEditView::contentChanged, this, &TimelineEditView::onContentChanged,
            Qt::QueuedConnection);
    connect(m_mediaView, &Frame::interactionEnd, this, &TimelineEditView::onInteractionEnd);
    connect(m_scaleSlider, &TimeScaleSlider::valueChanged, this, &TimelineEditView::onScaleChanged);
    connect(m_mediaView, &MediaEditView::undoCommandYielded, this, &TimelineEditView::undoCommandYielded);
    connect(m_mediaView, &MediaEditView::ensureVisible, this, &TimelineEditView::onEnsureVisible, Qt::QueuedConnection);
    connect(this, &TimelineEditView::timeCursorVisibleRequested, this, &TimelineEditView::ensureTimeCursorVisible,
            Qt::QueuedConnection);
    if (m_pageView)
        connect(m_pageView, &PageView::stateChanged, this, &TimelineEditView::onPagePlayerStateChanged);
}

TimelineEditView::~TimelineEditView()
{
    // The track and the player must not follow a page while the view goes.
    setPage(nullptr);
}

void TimelineEditView::setupUi()
{
    m_ruler = new TimelineWidget;
    m_ruler->setObjectName(QStringLiteral("time_panel"));
    m_ruler->setContentsMargins(kRulerOrigin, 0, kRulerOrigin, 0);
    m_ruler->setScale(1);
    m_ruler->setMinimumHeight(kRulerHeight);
    // The track draws to the ruler's own calculator, so both share one scale; hence the ruler is
    // made first.
    m_mediaView = new MediaEditView(m_ruler->calculator(), m_ruler);
    auto* rulerLayout = new QVBoxLayout(m_ruler);
    rulerLayout->setContentsMargins(0, kTrackTop, 0, 0);
    rulerLayout->setSpacing(0);
    rulerLayout->addWidget(m_mediaView);
    rulerLayout->addStretch();

    m_timeCursor = new QFrame(m_ruler);
    m_timeCursor->setObjectName(QStringLiteral("time_cursor"));
    // Presses fall through the cursor, and mousePressEvent() of this view decides with a wider
    // grab area whether the cursor was meant.
    m_timeCursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeCursor->adjustSize();
    m_timeCursor->move(1, kCursorY);

    // Where the track of a page without length would be: what the page lacks, and how to give it.
    m_lengthHint = new QLabel(tr("This page has no length yet: drop narration here, or use Add Silence."), m_ruler);
    m_lengthHint->setObjectName(QStringLiteral("length_hint"));
    m_lengthHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lengthHint->hide();

    m_toolBar = new TimelineToolBar(this, this);
    m_toolBar->setEnabled(false);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("area"));
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidget(m_ruler);
    m_scrollArea->setAutoFillBackground(false);
    // Room for the zoom slider under the track.
    m_scrollArea->setMinimumHeight(kRulerHeight + kSliderRoom);

    m_scaleSlider = new TimeScaleSlider(this);
    m_scaleSlider->setObjectName(QStringLiteral("scale"));
    m_scaleSlider->setRange(TimelineWidget::kFinestScale, TimelineWidget::kCoarsestScale);
    m_scaleSlider->setSingleStep(1);
    // Nothing listens to the slider yet, so this does not rescale the ruler, which starts at the
    // scale set above.
    m_scaleSlider->setValue(kInitialSliderValue);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(10);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollArea);
    // The slider is in no layout: it floats over the scroll area, and resizeEvent() places it.
    m_scaleSlider->raise();
}

// The shown page

qint64 TimelineEditView::duration() const
{
    return m_page ? m_page->duration() : 0;
}

bool TimelineEditView::isPlaying() const
{
    return m_clock && m_clock->state() == ztcp::PlayState::Running;
}

TimeCalculator TimelineEditView::timeCalculator() const
{
    return m_ruler->calculator();
}

void TimelineEditView::setStory(Story* story)
{
    if (story == m_story)
        return;
    // The old page is left while its story is still set; setPage() accepts only pages of the
    // current story, so the new page has to be set after this call.
    setPage(nullptr);
    m_story = story;
}

// Leaves the old page completely before taking the new one: connections, cursor time, playback,
// then the layer. Null, or a page outside the current story, leaves the view empty and its tool
// bar disabled.
void TimelineEditView::setPage(Page* page)
{
    if (page == m_page)
        return;
    if (m_page) {
        for (const auto& connection : std::as_const(m_pageConnections))
            disconnect(connection);
        m_pageConnections.clear();
        // Done while m_page still points to the page that the time belongs to.
        rememberCursorTime();
        if (m_pageView)
            m_pageView->pause();
        m_clock->stop();
        // Without the blocker, a time change caused by the zero length would reach
        // onTimelineCurrentTimeChanged() and overwrite the cursor time just stored in the old
        // page.
        const QSignalBlocker blocker(m_clock);
        m_clock->setDuration(0);
    }
    onCurrentLayerChanged(nullptr, m_layer);

    m_page = m_story && m_story->contains(page) ? page : nullptr;
    m_mediaPlayer->setPage(m_page);
    m_mediaView->setPage(m_page);
    m_ruler->setMaximumTime(duration());
    adjustViewSize();

    if (!m_page) {
        // A negative time means that there is none: rememberCursorTime() does not store it, and
        // the cursor is drawn at zero.
        m_currentTime = -1;
        m_toolBar->setEnabled(false);
    } else {
        // The page may have become shorter since its cursor was stored: a stored 12000 on a page
        // of 9000 becomes 9000.
        m_currentTime = std::min<qint64>(m_page->model()->GetTimeCursor(), m_page->duration());
        // The page keeps a current layer from the start; the layer list shows it.
        const Layer* current = m_page->selectionModel()->currentLayer();
        onCurrentLayerChanged(current ? current : m_page->layerAt(0), nullptr);
        {
            // The clock is silently brought to the new length and to 0, so that the seek below
            // starts from a known state and no passing 0 is stored as the page's cursor time.
            const QSignalBlocker blocker(m_clock);
            m_clock->setDuration(m_page->duration());
            m_clock->seek(0, false);
        }
        m_clock->seek(m_currentTime, false);
        // The clock already stands at 0, so seeking there changes nothing; the handler is called
        // by hand to bring the page view and the player to the start.
        if (m_currentTime == 0)
            onTimelineCurrentTimeChanged(0, ztcp::TimeChangeReason::Seek);
        m_toolBar->setEnabled(true);
        // The track's items look at the page's slices, so they must go before the page does.
        m_pageConnections << connect(m_page, &Page::aboutToBeDestroyed, this, [this] { setPage(nullptr); })
                          << connect(m_page, &Page::durationChanged, this, &TimelineEditView::onPageDurationChanged)
                          << connect(m_page->selectionModel(), &PageSelectionModel::currentLayerChanged, this,
                                     &TimelineEditView::onCurrentLayerChanged)
                          << connect(m_page->selectionModel(), &PageSelectionModel::effectsChanged, this,
                                     &TimelineEditView::onSelectedEffectsChanged);
        // A timer near the cursor decides whether one can be added there, whichever step added, moved or removed it.
        const TimerManager* timers = m_page->timerManager();
        m_pageConnections << connect(timers, &TimerManager::timerInserted, m_toolBar, &TimelineToolBar::updateUiStatus)
                          << connect(timers, &TimerManager::timerChanged, m_toolBar, &TimelineToolBar::updateUiStatus)
                          << connect(timers, &TimerManager::timerRemoved, m_toolBar, &TimelineToolBar::updateUiStatus)
                          // A moved clip takes its timers along after the move is announced, and the track reports
                          // no content change for it, so the buttons look again once the step is done.
                          << connect(m_page->primaryMedia(), &MediaResourceManager::resourceMoved, m_toolBar,
                                     &TimelineToolBar::updateUiStatus, Qt::QueuedConnection);
    }
    moveTimeCursor();
    m_toolBar->updateUiStatus();
    // Waits a moment, so that the scroll area can take up the new ruler size first. The timer is
    // bound to this view and lapses if the view goes.
    QTimer::singleShot(kEnsureVisibleDelayMs, this, &TimelineEditView::ensureTimeCursorVisible);
}

void TimelineEditView::onCurrentLayerChanged(const Layer* current, const Layer* /*previous*/)
{
    // The connections belong to the former layer's selection and elements. They are cut before the
    // null check, so passing null simply detaches the view.
    for (const auto& connection : std::as_const(m_layerConnections))
        disconnect(connection);
    m_layerConnections.clear();
    m_layer = current;
    m_mediaView->setLayer(current);
    if (!current)
        return;
    m_layerConnections << connect(current->selectionModel(), &LayerSelectionModel::selectionChanged, m_toolBar,
                                  &TimelineToolBar::updateUiStatus)
                       // A selected element that is locked or unlocked stays selected, but takes no new effect.
                       << connect(current->elementManager(), &ElementManager::elementChanged, m_toolBar,
                                  [this](Element*, int change) {
                                      // Other element changes do not touch the buttons and are
                                      // passed over.
                                      if (change == element_change::Locked)
                                          m_toolBar->updateUiStatus();
                                  });
}

void TimelineEditView::rememberCursorTime()
{
    if (m_page && m_currentTime >= 0)
        m_page->model()->SetTimeCursor(m_currentTime);
}

// The cursor

int TimelineEditView::timeCursorX(qint64 time) const
{
    // Centres the cursor on its time: for 200 pixels and a cursor 11 wide, x is 200 + 5 - 5 = 200.
    // The unset time -1 counts as 0.
    return m_ruler->timePixelLength(std::max<qint64>(time, 0)) + kRulerOrigin - m_timeCursor->width() / 2;
}

void TimelineEditView::moveTimeCursor()
{
    m_timeCursor->move(timeCursorX(m_currentTime), kCursorY);
    // Clip items and points may have been stacked over it in the meantime.
    m_timeCursor->raise();
}

void TimelineEditView::setCurrentTime(qint64 time)
{
    // Negative times are ignored, not clamped, and an upper limit is not checked, so callers clamp
    // to the page's length where that matters. An unchanged time returns early and leaves the
    // focus alone too.
    if (time < 0 || time == m_currentTime)
        return;
    // Stored before the seek, whose time signal can come back into this view through
    // onTimelineCurrentTimeChanged().
    m_currentTime = time;
    rememberCursorTime();
    moveTimeCursor();
    m_clock->seek(time, false);
    if (m_pageView)
        m_pageView->setCurrentTime(time);
    emit currentTimeChanged(time);
    m_mediaView->setFocus(Qt::OtherFocusReason);
}

void TimelineEditView::setCurrentStoryTime(qint64 time)
{
    // With a page that starts at 60000 in the story, 65000 becomes 5000; a time before the page
    // turns negative and is ignored.
    if (m_page)
        setCurrentTime(time - m_page->startTime());
}

void TimelineEditView::back5Seconds()
{
    // Clamped here, because a negative time would be ignored and the cursor would not reach the
    // start.
    setCurrentTime(std::max<qint64>(0, m_currentTime - kSkipMs));
    // setCurrentTime() gives the focus to the track; taking it back lets the next arrow key come
    // to this view directly.
    setFocus(Qt::OtherFocusReason);
}

void TimelineEditView::forward5Seconds()
{
    setCurrentTime(std::min(m_currentTime + kSkipMs, duration()));
    setFocus(Qt::OtherFocusReason);
}

// Playing

void TimelineEditView::play()
{
    if (m_clock->duration() <= 0)
        return;
    // Playing from the end starts over: on a page of 9000, a cursor at 4000 plays from there and
    // one at 9000 from 0. The unset -1 also becomes 0.
    const qint64 start = m_currentTime < m_clock->duration() ? std::max<qint64>(m_currentTime, 0) : 0;
    if (m_pageView)
        m_pageView->setCurrentTime(start);
    m_clock->seek(start, true);
    m_clock->start();
    if (m_pageView)
        m_pageView->play();
}

void TimelineEditView::stop()
{
    // The page view is only paused, so it keeps showing the moment where playback ended.
    if (m_pageView)
        m_pageView->pause();
    m_clock->stop();
}

void TimelineEditView::setSpeed(double speed)
{
    // All three run at one speed; a page view left at another one would drift from the clock and
    // be corrected again and again.
    m_lineMediaPlayer->setSpeed(speed);
    m_clock->setSpeed(speed);
    if (m_pageView)
        m_pageView->setSpeed(speed);
}

void TimelineEditView::onTimelineCurrentTimeChanged(qint64 time, ztcp::TimeChangeReason reason)
{
    // A seek places the page view and the player exactly; in ordinary running the player only gets
    // a tick.
    if (reason == ztcp::TimeChangeReason::Seek) {
        if (m_pageView)
            m_pageView->setCurrentTime(time);
        m_mediaPlayer->setPosition(time);
    } else {
        m_mediaPlayer->tick(time);
        // The page view runs on its own clock between corrections.
        if (m_pageView && std::abs(m_pageView->currentTime() - time) > kPageViewDriftMs)
            m_pageView->setCurrentTime(time);
    }
    // Set directly and not through setCurrentTime(), which would seek the clock that is reporting
    // this very time.
    m_currentTime = time;
    rememberCursorTime();
    moveTimeCursor();
    emit currentTimeChanged(time);

    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    // While the user holds the scroll bar, the view does not scroll by itself.
    if (bar && bar->isVisible() && !bar->isSliderDown()) {
        const int x = m_timeCursor->x();
        // Scrolls by a whole view at a time: with 800 visible pixels and the bar at 0, a cursor
        // reaching 800 sets the bar to 800 and continues from the left edge.
        if (x >= bar->value() + m_scrollArea->maximumViewportSize().width())
            bar->setValue(x);
    }
}

void TimelineEditView::onTimelineStateChanged(ztcp::PlayState state, ztcp::PlayState previous)
{
    switch (state) {
    case ztcp::PlayState::Stopped:
        m_mediaPlayer->stop();
        break;
    case ztcp::PlayState::Paused:
        m_mediaPlayer->pause();
        break;
    case ztcp::PlayState::Running:
        // Resuming applies only after a pause; from any other state the player is started afresh.
        if (previous == ztcp::PlayState::Paused)
            m_mediaPlayer->resume();
        else
            m_mediaPlayer->play();
        break;
    }
    m_toolBar->updateUiStatus();
}

// The reverse link: when the page view changes its state, the clock follows, and the clock's own
// signal then moves the media player. It is connected only when there is a page view, so the
// pointer is not tested here.
void TimelineEditView::onPagePlayerStateChanged(int state, int previous)
{
    switch (ztcp::PlayState(state)) {
    case ztcp::PlayState::Stopped:
        m_pageView->pause();
        m_clock->stop();
        break;
    case ztcp::PlayState::Paused:
        m_pageView->pause();
        m_clock->pause();
        break;
    case ztcp::PlayState::Running:
        if (ztcp::PlayState(previous) == ztcp::PlayState::Paused)
            m_clock->resume();
        else
            m_clock->start();
        break;
    }
}

void TimelineEditView::onNewVideoFrame(const ztcm::VideoFrame& frame)
{
    if (m_pageView)
        m_pageView->setPrimaryVideoFrame(frame);
}

// Content changes

void TimelineEditView::onContentChanged()
{
    // A change of content normally ends playback; keepPlayingThroughSplit() lifts this for a short
    // time.
    if (m_pauseAfterContentChange && isPlaying()) {
        if (m_pageView)
            m_pageView->pause();
        m_clock->stop();
    }
    adjustViewSize();
    // While a clip is being dragged or stretched, the player is left alone; onInteractionEnd()
    // places it once at the end.
    if (m_mediaView->interaction() == NoInteraction)
        m_mediaPlayer->setPosition(m_clock->position());
    m_toolBar->updateUiStatus();
}

void TimelineEditView::onInteractionEnd(int kind)
{
    if (kind != StretchMedia && kind != DragMedia)
        return;
    // The clips may now end before the cursor: with a cursor at 8000 and a new length of 6000, it
    // goes to 6000.
    if (duration() < m_currentTime)
        setCurrentTime(duration());
    m_mediaPlayer->setPosition(m_clock->position());
}

void TimelineEditView::onPageDurationChanged(qint64 length)
{
    // The cursor is pulled back first, so that the clock no longer stands beyond the end when it
    // gets the shorter length.
    if (length < m_currentTime)
        setCurrentTime(length);
    m_clock->setDuration(length);
    emit durationChanged(length);
}

void TimelineEditView::resetPauseAfterContentChange()
{
    m_pauseAfterContentChange = true;
}

void TimelineEditView::keepPlayingThroughSplit()
{
    m_pauseAfterContentChange = false;
    // The split's content change arrives through a queued connection, after this call has
    // returned, so the permission has to last a while and is then withdrawn by the timer.
    QTimer::singleShot(kKeepPlayingAfterSplitMs, this, &TimelineEditView::resetPauseAfterContentChange);
}

// Sizes and visibility

void TimelineEditView::adjustViewSize()
{
    // The order matters: the ruler's minimum width and maximum time are set first, then the track
    // is measured, the ruler is fitted around it, and the track updates itself last.
    m_ruler->setMinimumWidth(m_scrollArea->maximumViewportSize().width());
    m_ruler->setMaximumTime(duration());
    m_mediaView->adjustSize();
    // Room for the origin on both sides: a track of 1000 with an origin of 5 asks for 1010. Qt
    // does not go below the minimum width set above, so a short track still fills the viewport.
    m_ruler->resize(m_mediaView->sizeHint().width() + 2 * m_ruler->originX(),
                    std::max(m_ruler->height(), m_ruler->minimumHeight()));
    m_mediaView->updateSize();
    // Placed also while the timeline is hidden: the hint keeps its place until the page's length changes again.
    const bool lengthless = m_page && duration() <= 0;
    if (lengthless) {
        m_lengthHint->adjustSize();
        // Centred on the track's band: a hint 16 high stands at 30 + (30 - 16) / 2 = 37.
        m_lengthHint->move(m_ruler->originX(), kTrackTop + (kTrackHeight - m_lengthHint->height()) / 2);
    }
    m_lengthHint->setVisible(lengthless);
}

bool TimelineEditView::eventFilter(QObject* watched, QEvent* event)
{
    // The visible width depends on the scroll area, not on this view, so its resize events are
    // watched; they are passed on and not consumed.
    if (watched == m_scrollArea && event->type() == QEvent::Resize) {
        m_ruler->setMinimumWidth(m_scrollArea->maximumViewportSize().width());
        adjustViewSize();
    }
    return Frame::eventFilter(watched, event);
}

void TimelineEditView::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    m_scaleSlider->adjustSize();
    m_scaleSlider->move(5, height() - 21);
    m_scaleSlider->raise();
}

void TimelineEditView::onScaleChanged(int value)
{
    // The cursor keeps its place in the viewport.
    const int before = m_timeCursor->x();
    // The slider runs against the scale, so a higher value zooms in: with a maximum of 8, a value
    // of 6 gives scale 2.
    m_ruler->setScale(m_scaleSlider->maximum() - value);
    adjustViewSize();
    moveTimeCursor();
    // Comes after the resize, which gives the bar its new range. If the cursor moves from 300 to
    // 450, a bar at 100 goes to 250, and the cursor stays 200 pixels into the view.
    if (QScrollBar* bar = m_scrollArea->horizontalScrollBar())
        bar->setValue(bar->value() + m_timeCursor->x() - before);
    emit timeCursorVisibleRequested();
}

void TimelineEditView::ensureItemVisible(int index)
{
    const QRect r = m_mediaView->itemRect(index);
    if (r.isValid())
        m_scrollArea->ensureVisible(r.left(), r.top(), r.width() + 10, 50);
}

void TimelineEditView::onEnsureVisible(int index)
{
    const QRect r = m_mediaView->itemRect(index);
    m_scrollArea->ensureVisible(r.left(), r.top(), r.width(), 0);
}

void TimelineEditView::ensureTimeCursorVisible()
{
    m_scrollArea->ensureWidgetVisible(m_timeCursor, 2, 0);
}

void TimelineEditView::onSelectedEffectsChanged()
{
    // A set, because several selected effects can belong to one group. It stays empty without a
    // page or effects, and that clears the selection on the track.
    QSet<const EffectGroup*> groups;
    if (m_page && m_page->effectManager()) {
        for (const Effect* effect : m_page->selectionModel()->selectedEffects()) {
            // Trigger effects do not mark a point on the track.
            if (effect->purpose() == ztc::EffectPurpose::Trigger)
                continue;
            if (const EffectGroup* group = m_page->effectManager()->groupById(effect->groupId()))
                groups.insert(group);
        }
    }
    m_mediaView->setEffectSelection(groups);
    m_toolBar->updateUiStatus();
}

// Keys and the mouse

bool TimelineEditView::deliverKeyEvent(QKeyEvent* event)
{
    // Returns true for a key that was used up. The digits need Ctrl and otherwise go back to the
    // caller; the arrows act with any modifier.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_0:
        if (!ctrl)
            return false;
        addKnowledgePoint();
        return true;
    case Qt::Key_2:
        if (!ctrl)
            return false;
        setEffectTime();
        return true;
    case Qt::Key_3:
        if (!ctrl)
            return false;
        newEffect();
        return true;
    case Qt::Key_4:
        if (!ctrl)
            return false;
        splitToNext();
        return true;
    case Qt::Key_Right:
        forward5Seconds();
        return true;
    case Qt::Key_Left:
        back5Seconds();
        return true;
    default:
        return false;
    }
}

void TimelineEditView::keyPressEvent(QKeyEvent* event)
{
    if (deliverKeyEvent(event)) {
        event->accept();
        return;
    }
    if (util::isDeleteKey(*event)) {
        m_mediaView->del();
    } else if (event->matches(QKeySequence::Copy)) {
        m_mediaView->copy();
    } else if (event->matches(QKeySequence::Paste)) {
        if (!m_mediaView->paste()) {
            // Nothing could be pasted, so the event is left unaccepted and a parent widget may
            // still use it.
            event->ignore();
            Frame::keyPressEvent(event);
            return;
        }
    } else {
        Frame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TimelineEditView::mousePressEvent(QMouseEvent* event)
{
    if (!m_page || event->button() != Qt::LeftButton) {
        Frame::mousePressEvent(event);
        return;
    }
    // The ruler scrolls inside the view, so the point is mapped through global coordinates to
    // allow for the scroll offset.
    const QPoint p = m_ruler->mapFromGlobal(event->globalPos());
    const QRect grab = m_timeCursor->geometry().adjusted(-kCursorGrabMargin, -kCursorGrabMargin, kCursorGrabMargin, 0);
    // Tested before the ruler, since the cursor lies on it and a press there would otherwise count
    // as a click on the ruler.
    if (grab.contains(p)) {
        beginInteraction(DragTimeCursor);
        m_pressPos = event->globalPos();
        event->accept();
        return;
    }
    if (m_ruler->contentsRect().contains(p)) {
        beginInteraction(ClickRuler);
        // The inverse of timeCursorX(): the origin is taken off before pixels become time, so a
        // press at 205 means pixel 200.
        const qint64 time = m_ruler->timeLength(p.x() - kRulerOrigin);
        setCurrentTime(std::min(time, duration()));
        // A click is over at once, so the release that follows finds no interaction and goes to
        // the base class.
        endInteraction();
        m_pressPos = event->globalPos();
    }
    setFocus(Qt::MouseFocusReason);
    Frame::mousePressEvent(event);
}

void TimelineEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_interaction != DragTimeCursor) {
        Frame::mouseMoveEvent(event);
        return;
    }
    // Counted from the last position that moved the cursor, not from the first press.
    const int dx = event->globalPos().x() - m_pressPos.x();
    if (dx == 0)
        return;
    const QPoint p = m_ruler->mapFromGlobal(event->globalPos());
    const int edge = m_timeCursor->x();
    // After the cursor stopped at an end, it waits until the pointer comes back to it.
    if ((dx < 0 && p.x() > edge) || (dx > 0 && p.x() < edge)) {
        m_pressPos = event->globalPos();
        return;
    }
    const int centre = m_timeCursor->geometry().center().x();
    // Limited to the page's end here and to 0 below, so dragging past either end stops the cursor
    // there.
    const qint64 time = std::min(m_ruler->timeLength(centre + dx - kRulerOrigin), duration());
    if (time != m_currentTime) {
        setCurrentTime(std::max<qint64>(time, 0));
        // Moves on only when the time has changed, so movements too small to change it add up and
        // are not lost.
        m_pressPos = event->globalPos();
        m_scrollArea->ensureWidgetVisible(m_timeCursor, 2, 0);
    }
}

void TimelineEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    if (m_interaction == DragTimeCursor)
        m_ruler->updateTimeArea();
    endInteraction();
}

void TimelineEditView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    if (bar && bar->maximum() > 0) {
        // The vertical wheel scrolls sideways: a notch of 120 upwards moves the view 120 to the
        // left. If everything fits, the event goes to the base class.
        bar->setValue(bar->value() - event->angleDelta().y());
        event->accept();
        return;
    }
    Frame::wheelEvent(event);
}

void TimelineEditView::yield(QUndoCommand* command)
{
    if (command)
        undo_stack::yield(this, &TimelineEditView::undoCommandYielded, command);
}
