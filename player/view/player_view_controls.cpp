// The control bar, the slider, the keys and full screen.

#include "player/view/player_view.h"

#include "model/knowledge_point_list.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/story.h"
#include "player/scene/page_view.h"
#include "player/view/bi.h"
#include "player/view/controls/control_bar.h"
#include "player/view/controls/slider.h"

#include <QKeyEvent>
#include <QPushButton>

namespace ztcp {

namespace {

constexpr qint64 kStepMs = 5000;
constexpr int kRevealBandHeight = 70;

void offer(QPushButton* button, bool offered)
{
    button->setVisible(offered);
    button->setEnabled(offered);
}

} // namespace

void PlayerView::connectControls()
{
    // A const reference is enough, since the buttons are pointers and connecting does not change
    // the bar itself.
    const ControlBar& bar = *m_controlBar;
    connect(bar.prevPageButton, &QPushButton::clicked, m_player, &Player::prevPage);
    connect(bar.nextPageButton, &QPushButton::clicked, m_player, &Player::nextPage);
    connect(bar.playButton, &QPushButton::clicked, this, &PlayerView::onPlayClicked);
    connect(bar.backwardButton, &QPushButton::clicked, this, &PlayerView::rewind);
    connect(bar.forwardButton, &QPushButton::clicked, this, &PlayerView::forward);
    connect(bar.downloadButton, &QPushButton::clicked, this, &PlayerView::downloadRequested);
    connect(bar.settingButton, &QPushButton::clicked, this, &PlayerView::toggleSettingWidget);
    connect(bar.knowledgePointButton, &QPushButton::clicked, this, &PlayerView::toggleKnowledgePointWidget);
    connect(bar.floatingButton, &QPushButton::clicked, this, [this](bool checked) {
        m_controlBar->floatingButton->setToolTip(checked ? tr("Close") : tr("Open"));
        pageView()->setFloatingWidgetVisible(checked);
    });
    connect(bar.evaluateButton, &QPushButton::clicked, this, [this] {
        // Set before the button is hidden, because updateControlBar() shows it again for as long
        // as hasEvaluated() is false.
        m_player->setEvaluated(true);
        setEvaluateVisible(false);
        emit evaluateRequested();
    });
    connect(m_controlBar, &ControlBar::fullscreenRequested, this, &PlayerView::onFullScreenClicked);

    connect(m_slider, &Slider::heightChanged, this, &PlayerView::layoutChildWidgets);
    // PauseReasonNone marks this pause as a passing one. If the seek is then held by an
    // interaction on a later page, the "Later on" button resumes playback only for that reason.
    connect(m_slider, &Slider::aboutToSeek, this, [this] { m_playback->pause(PauseReasonNone); });
    // While the handle moves, only the time on the bar changes; the playback position stays until
    // the seek.
    connect(m_slider, &Slider::resetTime, this,
            [this](int position) { m_controlBar->setTime(position, m_playback->duration()); });
    // A drag seeks once, at its end.
    connect(m_slider, &Slider::endSeek, this, [this] { seekTo(m_slider->value()); });
    // Covers changes of the value without a drag. During one, each step would otherwise start a
    // seek of its own.
    connect(m_slider, &Slider::valueChanged, this, [this](int position) {
        if (!m_slider->isDragging())
            seekTo(position);
    });
}

// Runs at every step of the clock. The widgets' setters do nothing for a value that they have, setToolTip excepted.
void PlayerView::updateControlBar()
{
    ControlBar& bar = *m_controlBar;
    const bool pureVideo = isCoursewarePureVideo();
    // Can be null, for instance before a courseware is loaded, so the story is tested before each
    // use below.
    const Story* story = m_courseware->storyAt(m_player->currentStoryIndex());
    // A timed story has a clock to show and play; an untimed one is turned page by page.
    const bool timed = story && (pureVideo || story->hasPrimaryMedia());

    bar.prevPageButton->setEnabled(!pureVideo && m_player->canPrevPage());
    bar.nextPageButton->setEnabled(!pureVideo && m_player->canNextPage());
    bar.playButton->setEnabled(timed && m_playback->duration() > 0 && m_playback->isPlayEnabled());
    bar.backwardButton->setEnabled(timed && m_playback->isSeekEnabled());
    bar.forwardButton->setEnabled(bar.backwardButton->isEnabled());
    // An untimed story shows its page number. Without any story the bar falls back to the time
    // display.
    if (story && !timed)
        bar.setCurrentPage(m_player->currentPageIndex(), m_player->pageCount());
    else
        bar.setTime(m_player->position(), m_player->duration());

    offer(bar.knowledgePointButton, story && !m_courseware->knowledgePointList()->IsEmpty());
    bar.downloadButton->setEnabled(story && !m_player->isOffline());
    bar.evaluateButton->setVisible(story && !m_player->hasEvaluated() && m_player->checkEvaluable());

    offer(bar.floatingButton, story && pageView()->isFloatingWidgetEnabled());
    const bool floating = story && pageView()->isFloatingWidgetVisible();
    bar.floatingButton->setChecked(floating);
    // Compared first because setToolTip() sends a change event even for the same text.
    if (const QString tip = floating ? tr("Close Floating") : tr("Open Floating"); tip != bar.floatingButton->toolTip())
        bar.floatingButton->setToolTip(tip);
}

void PlayerView::updateSlider()
{
    m_slider->setEnabled(m_player->duration() > 0);
    // Times are in milliseconds. An int holds about 2.1 billion of them, or some 24 days, so the
    // narrowing does no harm to ordinary durations.
    m_slider->setMaxValue(int(m_player->duration()));
    m_slider->setValue(int(m_player->position()));
}

void PlayerView::setEvaluateVisible(bool visible)
{
    m_controlBar->evaluateButton->setVisible(visible);
}

// The argument is the state that is wanted: true to play, false to pause. The button passes its
// new checked state, and the space key passes the opposite of isPlaying().
void PlayerView::onPlayClicked(bool checked)
{
    if (!m_playback->isPlayEnabled())
        return;
    if (!checked) {
        m_playback->pause(PauseReasonNone);
        // Marks the pause as the learner's own, which keeps the "Later on" button of the
        // interaction message from resuming it.
        m_playback->setPauseReason(PauseReasonUser);
    } else if (!m_playback->isPlaying() && !m_playback->canPlay()) {
        showInteractionToast();
    } else if (!m_playback->isPlaying()) {
        // Playing from the very end would have nothing left to play, so it starts over.
        if (m_playback->position() == m_playback->duration())
            m_playback->setPosition(0, false);
        m_playback->play();
    }
    // A click has already toggled the button. This puts it back if playing was refused, as after
    // the toast.
    m_controlBar->setPlaying(m_playback->isPlaying());
    report(checked ? BI::kOnclickPlay : BI::kOnclickStop, m_playback->position());
}

void PlayerView::rewind()
{
    if (m_playback->position() <= 0)
        return;
    // The lower bound matters near the start: from 3000 a step back would give -2000, and becomes
    // 0. At 0 the method has already returned, so nothing is reported.
    const qint64 position = qMax<qint64>(m_playback->position() - kStepMs, 0);
    m_playback->setPosition(position, false);
    report(BI::kOnclickRewind, position);
}

void PlayerView::forward()
{
    if (m_playback->position() < m_playback->duration())
        m_playback->setPosition(qMin(m_playback->position() + kStepMs, m_playback->duration()), false);
}

void PlayerView::seekTo(int position)
{
    m_playback->setPosition(position, false);
    // A seek that was refused leaves the handle and the time to be put back.
    updateControlBar();
    updateSlider();
    report(BI::kOnclickSeek, position);
}

// Emits no fullScreenChanged, so that a caller which has already changed the window is not told of
// its own change. onFullScreenClicked() adds the signal and the report when the learner asks.
void PlayerView::setFullScreen(bool full)
{
    // A panel placed for the window would stand over the page at the other size.
    if (full != m_fullScreen)
        closeOpenPanels();
    // Stored before the bar is told, so that a request which the bar emits in response finds the
    // state already equal and is ignored.
    m_fullScreen = full;
    // A reveal belongs to one stay in full screen. On entering, the bar is hidden until the
    // pointer moves near the bottom.
    m_controlBarRevealed = false;
    m_controlBar->setFullscreen(full);
    updateControlBarVisible();
}

void PlayerView::onFullScreenClicked(bool full)
{
    if (full == m_fullScreen)
        return; // The button only followed setFullScreen().
    setFullScreen(full);
    emit fullScreenChanged(full);
    emit reportRequested(BI::kOnclickFullScreen,
                         BI::getValueScreen(m_player->coursewareId(), full, m_player->position()));
}

void PlayerView::revealControlBarAt(const QPoint& globalPos)
{
    // In a view 1080 high the band covers the rows from 1010 to 1079, over the full width.
    const QRect band(0, height() - kRevealBandHeight, width(), kRevealBandHeight);
    // A drag keeps the bar up even if the pointer strays out of the band; otherwise the slider
    // would vanish under the learner's hand.
    const bool revealed = band.contains(mapFromGlobal(globalPos)) || m_slider->isDragging();
    // Mouse moves come in great numbers, so the layout is redone only when the answer changes.
    if (std::exchange(m_controlBarRevealed, revealed) != revealed)
        updateControlBarVisible();
}

// While the bar shows, the shortcuts of its enabled buttons take these keys first.
void PlayerView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        return onPlayClicked(!m_playback->isPlaying());
    case Qt::Key_Escape:
        // Does nothing outside full screen, since the state is then already false. An open panel
        // has taken the key before, in eventFilter().
        return onFullScreenClicked(false);
    case Qt::Key_Left:
        return rewind();
    case Qt::Key_Right:
        return forward();
    case Qt::Key_Up:
        return m_player->prevPage();
    case Qt::Key_Down:
        return m_player->nextPage();
    default:
        QFrame::keyPressEvent(event);
    }
}

void PlayerView::keyReleaseEvent(QKeyEvent* event)
{
    // The press of Space was consumed in keyPressEvent(), so its release is not handed on to the
    // parent either.
    if (event->key() != Qt::Key_Space)
        QFrame::keyReleaseEvent(event);
}

void PlayerView::report(const char* key, qint64 position)
{
    emit reportRequested(key, BI::getValueDefual(m_player->coursewareId(), position));
}

} // namespace ztcp
