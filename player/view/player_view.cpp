/*
 * Turns signals of the player core into changes on screen, and decides where the widgets of the
 * view stand. connectPlayer() routes changes of time, state, story, page and loading to handlers,
 * which pass them to the courseware view or page view and then refresh the bar and slider. The
 * mode, the wish for controls, full screen and the current page together decide whether the bar
 * shows; updateControlBarVisible() applies that and ends in a new layout, so code that changes one
 * of them calls it afterwards. An event filter on the whole application handles the pointer in
 * full screen and Escape for open panels.
 */
#include "player/view/player_view.h"

#include "base/json.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/loading/page_loader.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/player_error.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/widget_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/page_view.h"
#include "player/view/controls/control_bar.h"
#include "player/view/controls/countdown_bar.h"
#include "player/view/controls/setting_widget.h"
#include "player/view/controls/slider.h"
#include "player/view/courseware_view.h"
#include "player/view/loading_widget.h"
#include "player/view/selection_popups.h"

#include "base/courseware_info.h"
#include "base/widgets/widget_util.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMouseEvent>

namespace ztcp {

namespace {

// The platform's types of courseware that are a video and little else.
constexpr int kVideoType = 5;
// Kept out of isCoursewarePureVideo()'s type test: by itself this type selects media mode on
// loading but leaves the page buttons usable.
constexpr int kPresentationVideoType = 7;
constexpr int kMediaUrlType = 1000;

/// A web exercise whose author asked to hide the player's controls takes the whole height, unless the page also
/// holds a presentation. Any other widget sits on the page like the rest of its content.
bool needsWholeView(const Page& page)
{
    // Cannot return true at the first widget that hides the controls, because a later one may be a
    // presentation, which overrules it. With an exercise on layer 0 and a "ppt" widget on layer 1,
    // the flag becomes true and the result is still false.
    bool hidesControls = false;
    for (const Layer* layer : page.layers()) {
        for (const WidgetElement* widget : layer->widgetElements()) {
            const auto userData = ztcb::readJson(QByteArray::fromStdString(widget->value()->GetUserData()));
            if (userData["type"].toString() == QLatin1String("ppt"))
                return false;
            hidesControls = hidesControls || widget->value()->GetHideHud();
        }
    }
    return hidesControls;
}

} // namespace

// The selection pop-ups are given m_slider, so the slider must be declared, and thereby
// constructed, before them.
PlayerView::PlayerView(Player* player, QWidget* parent)
    : QFrame(parent)
    , m_player(player)
    , m_playback(player->coursewarePlayer())
    , m_courseware(player->courseware())
    , m_coursewareView(new CoursewareView(player, this))
    , m_controlBar(ztcb::makeNamed<ControlBar>("control_bar", this))
    , m_slider(ztcb::makeNamed<Slider>("1cb_player", this))
    , m_countdownBar(new CountdownBar(this))
    , m_loadingWidget(ztcb::makeNamed<LoadingWidget>(
          "nobackground_loading", ":/ztcp/style/images/player/loading/72px_%1.png", QSize(36, 36), 15, this))
    , m_selectionPopups(new SelectionPopups(player, this, m_slider))
{
    m_slider->setEnabled(false);
    m_loadingWidget->hide();
    setFocusProxy(m_coursewareView);
    // Installed on the application because events for widgets deep inside a page do not pass
    // through this view. Qt removes the filter by itself when this object is destroyed.
    qApp->installEventFilter(this);

    // Its page must have left, and recorded its state, before this view saves the records on a reset.
    m_coursewareView->setCourseware(m_courseware);
    // Qt runs the slots of a signal in the order of their connection, so this call has to stay
    // after setCourseware().
    connectPlayer();
    connectControls();
}

PlayerView::~PlayerView()
{
    // Cuts the slots and the lambdas that have this view as their context. Otherwise stopping the
    // page, or destroying the children, could still call handlers of a view that is being torn
    // down.
    for (QObject* source : std::initializer_list<QObject*>{m_playback, m_courseware, m_slider, pageView()})
        source->disconnect(this);
    pageView()->stop();
    // Before its pop-ups, which are children of this view too.
    delete m_selectionPopups;
}

PageView* PlayerView::pageView() const
{
    return m_coursewareView->pageView();
}

void PlayerView::connectPlayer()
{
    const CoursewareLoader* loader = m_player->coursewareLoader();
    connect(loader, &CoursewareLoader::aboutToLoad, this, &PlayerView::showLoadingMask);
    connect(loader, &CoursewareLoader::finished, this, &PlayerView::onCoursewareLoadFinished);

    connect(m_courseware, &Courseware::propertyChanged, this, &PlayerView::updateControlBar);
    connect(m_courseware, &Courseware::modelAboutToBeReset, this, &PlayerView::onCoursewareAboutToBeReset);
    connect(m_courseware, &Courseware::updateKnowledgePointsState, this, &PlayerView::updateKnowledgePointsState);

    connect(m_playback, &CoursewarePlayer::currentTimeChanged, this, &PlayerView::onCurrentTimeChanged);
    connect(m_playback, &CoursewarePlayer::stateChanged, this, &PlayerView::onPlayerStateChanged);
    connect(m_playback, &CoursewarePlayer::currentStoryChanged, this, &PlayerView::onCurrentStoryChanged);
    connect(m_playback, &CoursewarePlayer::currentPageChanged, this, &PlayerView::onCurrentPageChanged);
    connect(m_playback, &CoursewarePlayer::statusChanged, this, &PlayerView::onMediaStatusChanged);
    connect(m_playback, &CoursewarePlayer::seekProhibited, this, &PlayerView::onSeekProhibited);
    connect(m_playback, &CoursewarePlayer::countdownStarted, m_countdownBar, &CountdownBar::start);
    connect(m_playback, &CoursewarePlayer::bufferChanged, m_slider, &Slider::updateCache);
    connect(m_playback, &CoursewarePlayer::aboutToLoad, this, &PlayerView::showLoadingMask);
    // If the media are still loading or seeking, the mask stays, and onMediaStatusChanged() takes
    // it away once they settle. The page is refreshed in both cases.
    connect(m_playback, &CoursewarePlayer::loadFinished, this, [this] {
        if (!isMediaBusy())
            hideLoadingMask();
        pageView()->refresh();
    });

    connect(pageView(), &PageView::downloadResourceRequested, m_player->pageLoader(), &PageLoader::loadElementResource);
    connect(pageView(), &PageView::viewImageRequested, this, &PlayerView::onViewImage);
    connect(pageView(), &PageView::selectionChanged, m_selectionPopups, &SelectionPopups::setSelection);
    connect(m_selectionPopups, &SelectionPopups::addNoteRequested, this, &PlayerView::addNoteRequested);
}

// Normal progress of the clock ticks the page; a change for any other reason is treated as a jump
// and makes it seek.
void PlayerView::onCurrentTimeChanged(qint64 time, TimeChangeReason reason)
{
    if (reason == TimeChangeReason::Advance)
        m_coursewareView->tick(time);
    else
        m_coursewareView->seek(time);
    updateControlBar();
    updateSlider();
}

void PlayerView::onPlayerStateChanged(PlayState state)
{
    // The button follows isPlaying() rather than the state passed in, as it does in
    // onPlayClicked().
    m_controlBar->setPlaying(m_playback->isPlaying());
    switch (state) {
    case PlayState::Running:
        pageView()->resume();
        // Only running ends the countdown here; a pause leaves it as it is.
        m_countdownBar->stop();
        break;
    case PlayState::Paused:
        pageView()->pause();
        break;
    case PlayState::Stopped:
        pageView()->stop();
        break;
    }
}

void PlayerView::onCurrentStoryChanged(int index)
{
    // Clears the buffered range that the slider showed for the previous story's media;
    // bufferChanged fills it again.
    m_slider->updateCache(0);
    updateControlBarVisible();
    updateSpeedSetting();
    m_coursewareView->setCurrentStory(index);
}

void PlayerView::onCurrentPageChanged(int, int previousIndex)
{
    // An index of -1 means that no page came before this one, so there is nothing to record yet.
    if (previousIndex != -1)
        m_player->saveLearningRecords();
    closeAllFloatWidgets();
    updateControlBarVisible();
    updateKnowledgePointsState();
}

void PlayerView::onCoursewareLoadFinished(int code, const QString& message)
{
    // With no current page, no page load is left to wait for, so the mask goes at once. Otherwise
    // it goes only if the page is loaded and its media are idle; in the remaining cases
    // loadFinished or onMediaStatusChanged() hides it later.
    if (!m_playback->currentPage() || (isPageLoaded() && !isMediaBusy()))
        hideLoadingMask();

    if (code == player_error::kNone) {
        const bool isVideo = isCoursewarePureVideo() || isCoursewarePPTVideo();
        m_coursewareView->setMode(isVideo ? PlayerWidget::MediaMode : PlayerWidget::CoursewareMode);
        // The panel's items were built from an earlier list of knowledge points. Dropping it makes
        // the next opening build them anew.
        dropKnowledgePointWidget();
        hideFailureWidget();
        updateControlBarVisible();
        m_coursewareView->adjustViewSize();
    } else {
        showFailureWidget(message);
        updateControlBar();
    }
    updateSlider();
}

void PlayerView::onCoursewareAboutToBeReset()
{
    // Comes first, while the model still holds the state of the courseware that is about to go.
    m_player->saveLearningRecords();
    if (m_settingWidget)
        m_settingWidget->hide();
    m_countdownBar->stop();
    dropKnowledgePointWidget();
    closeAllFloatWidgets();
}

// The two video types decide at once. Any other courseware counts only if it has exactly one story
// with one page, no elements on that page, and primary media with either inline text or an
// address. One story with two pages, for example, gives false.
bool PlayerView::isCoursewarePureVideo() const
{
    const int type = m_courseware->info().coursewareType;
    if (type == kVideoType || type == kMediaUrlType)
        return true;
    const Story* story = m_courseware->storyCount() == 1 ? m_courseware->storyAt(0) : nullptr;
    if (!story || story->pageCount() != 1 || story->pageAt(0)->elementCount() > 0 || !story->hasPrimaryMedia())
        return false;
    return !story->primaryMediaAt(0)->contentText.empty() || !story->primaryMediaRefResource(0).url().isEmpty();
}

bool PlayerView::isCoursewarePPTVideo() const
{
    return m_courseware->info().coursewareType == kPresentationVideoType;
}

// Gives up the bar's height whenever controls are in use outside full screen, even if the current
// page takes the whole height. The result therefore does not change as pages turn.
QRect PlayerView::clientRect() const
{
    return contentsRect().adjusted(0, 0, 0, hasControls() && !m_fullScreen ? -ControlBar::kHeight : 0);
}

void PlayerView::setMode(PlayerWidget::Mode mode)
{
    m_mode = mode;
    m_coursewareView->setMode(mode);
    updateControlBarVisible();
}

void PlayerView::setControlBarVisible(bool visible)
{
    // Exchange stores the new wish and returns the old one, so a repeated call with the same value
    // causes no new layout.
    if (std::exchange(m_controlBarWanted, visible) != visible)
        updateControlBarVisible();
}

bool PlayerView::hasControls() const
{
    return m_controlBarWanted && m_mode != PlayerWidget::BareMediaMode;
}

bool PlayerView::isControlBarAllowedVisible() const
{
    // There may be no page yet; the bar is then allowed if the other conditions hold.
    const Page* page = m_playback->currentPage();
    return hasControls() && !m_fullScreen && !(page && needsWholeView(*page));
}

void PlayerView::updateControlBarVisible()
{
    // In full screen the second part is false, so the bar shows only while the pointer has
    // revealed it. Bare media mode, or a caller that does not want the bar, rules out both parts.
    const bool visible = (m_controlBarRevealed && hasControls()) || isControlBarAllowedVisible();
    m_controlBar->setVisible(visible);
    m_slider->setVisible(visible);
    if (visible) {
        updateControlBar();
        updateSlider();
    }
    // Needed when the bar is hidden too: the courseware view then grows into its place, and the
    // loading mask must cover that strip.
    layoutChildWidgets();
}

void PlayerView::layoutChildWidgets()
{
    const int barTop = height() - ControlBar::kHeight;
    // Tests what is allowed, not what is visible. A bar revealed in full screen thus lies over the
    // page instead of shrinking it each time the pointer nears the bottom.
    m_coursewareView->resize(width(), isControlBarAllowedVisible() ? barTop : height());
    m_controlBar->setGeometry(0, barTop, width(), ControlBar::kHeight);
    // The slider's line rests on the top edge of the bar.
    m_slider->setGeometry(0, barTop - (m_slider->grooveHeight() + m_slider->height()) / 2, width(), m_slider->height());
    layoutPanels();
}

void PlayerView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildWidgets();
}

// Sees every event of the application: in full screen the pointer brings up the bar, and Escape reaches an open panel
// wherever the keys are, in a page's web exercise too.
bool PlayerView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // The event is only observed: returning false lets the move go on to the widget under the
        // pointer.
        if (m_fullScreen)
            revealControlBarAt(static_cast<QMouseEvent*>(event)->globalPos());
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (!isEscapeForOpenPanel(watched, static_cast<QKeyEvent*>(event)))
            return false;
        // Taken before the full-screen button's shortcut and before a web page that would swallow the key.
        event->accept();
        // Accepting the ShortcutOverride makes Qt send the key as an ordinary KeyPress, and only
        // that one closes the panels. If the override closed them, no panel would be open when the
        // KeyPress came, and the same Escape would go on to leave full screen.
        if (event->type() == QEvent::KeyPress)
            closeOpenPanels();
        return true;
    default:
        return false;
    }
}

bool PlayerView::isEscapeForOpenPanel(QObject* receiver, const QKeyEvent* event) const
{
    // The filter also sees keys on their way to objects that are not widgets, such as the native
    // window; the cast gives null for those and they pass through.
    const auto* widget = qobject_cast<QWidget*>(receiver);
    // isAncestorOf() is false for the view itself, hence the separate comparison, and for widgets
    // in another window.
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && hasOpenPanel() && widget
           && (widget == this || isAncestorOf(widget));
}

} // namespace ztcp
