// What comes and goes above the page.

#include "player/view/player_view.h"

#include "base/widgets/float_message_box.h"
#include "base/widgets/image_viewer.h"
#include "base/widgets/toast_label.h"
#include "model/knowledge_point_list.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/view/bi.h"
#include "player/view/controls/control_bar.h"
#include "player/view/controls/knowledge_point_widget.h"
#include "player/view/controls/retry_widget.h"
#include "player/view/controls/setting_widget.h"
#include "player/view/controls/slider.h"
#include "player/view/loading_widget.h"
#include "player/view/selection_popups.h"

#include <QRegion>

namespace ztcp {

namespace {

constexpr int kToastMs = 2000;

void showOnTop(QWidget* panel)
{
    panel->show();
    panel->raise();
}

/// One of the panel's own signals may be the cause, so it is deleted later.
template <class Panel>
void drop(QPointer<Panel>& panel)
{
    if (!panel)
        return;
    // Hidden at once, because the deletion waits for the event loop.
    panel->hide();
    panel->deleteLater();
    // Cleared without waiting for the deletion, so that the next request sees null and makes a new
    // panel, even within the same event.
    panel.clear();
}

} // namespace

// Runs on each layout of the view and after a panel is made, since a new panel would otherwise
// keep its default place until the next resize. Panels that do not exist yet are skipped.
void PlayerView::layoutPanels()
{
    const QRect area = contentsRect();
    for (QWidget* cover :
         std::initializer_list<QWidget*>{m_loadingWidget, m_retryWidget, m_messageBox, m_imageViewer}) {
        if (cover)
            cover->setGeometry(area);
    }
    // While a page or its media load, the learner can still steer: the animation covers the page, not the controls.
    QRegion masked(m_loadingWidget->rect());
    // The mask is in the loading widget's own coordinates, hence the shift. If the contents start
    // at (2, 2), a bar at (0, 540) is cut out at (-2, 538). A hidden control leaves no hole.
    for (const QWidget* control : std::initializer_list<const QWidget*>{m_controlBar, m_slider}) {
        if (!control->isHidden())
            masked -= control->geometry().translated(-area.topLeft());
    }
    m_loadingWidget->setMask(masked);
    if (m_settingWidget)
        m_settingWidget->move(area.center() - m_settingWidget->rect().center());
    // Leaves the strip of the control bar free, so that its button can close the panel again.
    if (m_knowledgePointWidget)
        m_knowledgePointWidget->resize(area.width(), area.height() - ControlBar::kHeight);
}

// The retry panel and the image viewer are deleted and made anew on demand, while the message box
// is only hidden and used again. The settings, the knowledge points and the loading mask are left
// alone.
void PlayerView::closeAllFloatWidgets()
{
    hideFailureWidget();
    drop(m_imageViewer);
    m_selectionPopups->hide();
    if (m_messageBox)
        m_messageBox->hide();
}

void PlayerView::showLoadingMask()
{
    // Whatever floats belongs to the state before the load, and a failure panel would contradict
    // the animation.
    closeAllFloatWidgets();
    m_loadingWidget->start();
    showOnTop(m_loadingWidget);
}

void PlayerView::hideLoadingMask()
{
    m_loadingWidget->hide();
    m_loadingWidget->stop();
}

bool PlayerView::isMediaBusy() const
{
    return m_playback->status() == ztcm::MediaStatus::Loading || m_playback->status() == ztcm::MediaStatus::Seeking;
}

bool PlayerView::isPageLoaded() const
{
    // Having no current page counts as not loaded.
    const Page* page = m_playback->currentPage();
    return page && page->loadStatus() == Page::LoadStatus::Loaded;
}

void PlayerView::onMediaStatusChanged(ztcm::MediaStatus status)
{
    if (status == ztcm::MediaStatus::Loading || status == ztcm::MediaStatus::Seeking)
        showLoadingMask();
    else if (isPageLoaded())
        hideLoadingMask();
}

void PlayerView::showFailureWidget(const QString& message)
{
    if (!m_retryWidget) {
        m_retryWidget = new RetryWidget(message, this);
        connect(m_retryWidget, &RetryWidget::retryRequested, this, &PlayerView::retryOnNextLine);
        layoutPanels();
    }
    // Also needed for a panel that is already up, which would otherwise keep the message of the
    // previous failure.
    m_retryWidget->setMessage(message);
    showOnTop(m_retryWidget);
}

void PlayerView::hideFailureWidget()
{
    drop(m_retryWidget);
}

void PlayerView::retryOnNextLine()
{
    // First, because the retry may fail at once and bring up a new panel.
    hideFailureWidget();
    const int line = (m_player->settings()->serviceLineIndex() + 1) % PlayerSettings::kServiceLineCount;
    m_player->setServiceLineIndex(line);
    ztcb::ToastLabel::showMessage(Player::tr("Switched to line %1.").arg(line + 1), parentWidget(), kToastMs, {},
                                  ztcb::ToastLabel::Placement::Top);
    emit retryRequested();
}

void PlayerView::showInteractionToast()
{
    ztcb::ToastLabel::showMessage(tr("Please complete the interaction first"), this, kToastMs, {},
                                  ztcb::ToastLabel::Placement::Top);
}

void PlayerView::onSeekProhibited(qint64 position, SeekProhibition reason)
{
    // Kept in a member because the box is made once and its handler reads the position at the
    // click, so it must find that of the latest seek and not of the first.
    m_prohibitPosition = position;
    // Only an interaction on a later page gets the question, with an offer to go there; for other
    // reasons the toast is enough.
    if (reason != SeekProhibition::LaterPage) {
        showInteractionToast();
        return;
    }

    if (!m_messageBox) {
        m_messageBox = new ztcb::FloatMessageBox(this);
        m_messageBox->setText(tr("Please complete the interaction first?"));
        m_messageBox->setButtonTexts(tr("Later on"), tr("Go now"));
        // "Go now" seeks to the interaction. "Later on" resumes only a pause without a reason,
        // such as the one made when a drag begins, so a learner who had paused stays paused.
        connect(m_messageBox, &ztcb::FloatMessageBox::clicked, this, [this](bool later) {
            if (!later)
                m_playback->setPosition(m_prohibitPosition, false);
            else if (m_playback->pauseReason() == PauseReasonNone)
                m_playback->resume();
        });
        layoutPanels();
    }
    showOnTop(m_messageBox);
}

void PlayerView::toggleSettingWidget()
{
    if (!m_settingWidget) {
        m_settingWidget = new SettingWidget(m_player, this);
        // Closing only hides the panel, so the next toggle shows the same one.
        connect(m_settingWidget, &SettingWidget::hideRequested, m_settingWidget, &QWidget::hide);
        // Both updates do nothing while the panel does not exist, so earlier changes are caught up
        // on here. adjustSize() has to come before the layout, which centres by size.
        updateSpeedSetting();
        updateTranslationSetting();
        m_settingWidget->adjustSize();
        layoutPanels();
    } else if (!m_settingWidget->isHidden()) {
        m_settingWidget->hide();
        return;
    }
    showOnTop(m_settingWidget);
}

bool PlayerView::hasOpenPanel() const
{
    return (m_settingWidget && !m_settingWidget->isHidden())
           || (m_knowledgePointWidget && !m_knowledgePointWidget->isHidden());
}

bool PlayerView::closeOpenPanels()
{
    // Read before the loop, which makes the answer false.
    const bool open = hasOpenPanel();
    for (QWidget* panel : std::initializer_list<QWidget*>{m_settingWidget, m_knowledgePointWidget}) {
        if (panel)
            panel->hide();
    }
    return open;
}

void PlayerView::updateSpeedSetting()
{
    const Story* story = m_playback->currentStory();
    if (m_settingWidget)
        m_settingWidget->setSpeedEnabled(!story || story->hasPrimaryMedia());
}

void PlayerView::updateTranslationSetting()
{
    if (m_settingWidget)
        m_settingWidget->setTranslationVisible(m_player->settings()->isCoursewareLangValid());
}

void PlayerView::toggleKnowledgePointWidget()
{
    if (!m_knowledgePointWidget) {
        m_knowledgePointWidget = new KnowledgePointWidget(this);
        // The list is read only when the panel is made. It stays right because a reset or a new
        // load drops the panel; afterwards only reachability is updated.
        for (const ztc::KnowledgePoint* point : *m_courseware->knowledgePointList()) {
            m_knowledgePointWidget->addItem({point->time, QString::fromStdString(point->name)},
                                            isKnowledgePointReachable(point->time));
        }
        connect(m_knowledgePointWidget, &KnowledgePointWidget::gotoKnowledgePointPos, this, [this](qint64 position) {
            // A point outside the media is ignored; one exactly at the duration counts as outside.
            if (position >= 0 && position < m_playback->duration())
                m_playback->setPosition(position, false);
        });
        layoutPanels();
    }

    // Decided before the slide begins, because the report below must name the direction that was
    // chosen here.
    const bool show = !m_knowledgePointWidget->isVisible();
    if (show)
        m_knowledgePointWidget->slideIn();
    else
        m_knowledgePointWidget->slideOut();
    report(show ? BI::kOnClickKnowledgePointShow : BI::kOnClickKnowledgePointHide, m_playback->position());
}

// A limit of 0 or less, or one at or past the end, restricts nothing. With a limit of 30000 in
// 60000, a point at 20000 can be reached, while one at 30000 cannot.
bool PlayerView::isKnowledgePointReachable(qint64 time) const
{
    const qint64 limit = m_playback->currentProhibitPosition();
    return limit <= 0 || limit >= m_player->duration() || time < limit;
}

void PlayerView::updateKnowledgePointsState()
{
    if (!m_knowledgePointWidget)
        return;
    // Items are addressed by their time, the same value with which they were added.
    for (const ztc::KnowledgePoint* point : *m_courseware->knowledgePointList())
        m_knowledgePointWidget->updateItem(point->time, isKnowledgePointReachable(point->time));
}

void PlayerView::dropKnowledgePointWidget()
{
    drop(m_knowledgePointWidget);
}

void PlayerView::onViewImage(const QString& url)
{
    if (!m_imageViewer) {
        m_imageViewer = new ztcb::ImageViewer(this);
        layoutPanels();
    }
    // QImage reads the file right here, on the calling thread, and yields a null image if it
    // cannot.
    m_imageViewer->loadImage(QImage(url), {});
    showOnTop(m_imageViewer);
}

} // namespace ztcp
