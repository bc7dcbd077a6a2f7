#pragma once

#include "media/media_types.h"
#include "player/core/play_state.h"
#include "player/core/playback/seek_prohibition.h"
#include "player/view/player_widget.h"

#include <QFrame>
#include <QPointer>

namespace ztcb {
class FloatMessageBox;
class ImageViewer;
} // namespace ztcb

namespace ztcp {

class ControlBar;
class CountdownBar;
class Courseware;
class CoursewarePlayer;
class CoursewareView;
class KnowledgePointWidget;
class LoadingWidget;
class PageView;
class Player;
class RetryWidget;
class SelectionPopups;
class SettingWidget;
class Slider;

/// The learner's whole surface: the courseware view, the control bar and what floats above them. It keeps them in step
/// with the player, and turns clicks and keys into calls of the player and into usage reports.
///
/// The bodies are in three files: the wiring and layout, the controls, and the panels.
class PlayerView : public QFrame
{
    Q_OBJECT

public:
    PlayerView(Player* player, QWidget* parent);
    ~PlayerView() override;

    CoursewareView* coursewareView() const { return m_coursewareView; }
    PageView* pageView() const;

    // See PlayerWidget.

    QRect clientRect() const;
    void setMode(PlayerWidget::Mode mode);
    void setControlBarVisible(bool visible);
    void setFullScreen(bool full);
    void setEvaluateVisible(bool visible);
    /// Offers translation if the player's settings hold a language for it.
    void updateTranslationSetting();

signals:
    void reportRequested(const QString& event_id, const QString& event_json);
    void retryRequested();
    void fullScreenChanged(bool full_screen);
    void evaluateRequested();
    void downloadRequested();
    void addNoteRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Wiring and layout
    void connectPlayer();
    void onCurrentTimeChanged(qint64 time, TimeChangeReason reason);
    void onPlayerStateChanged(PlayState state);
    void onCurrentStoryChanged(int index);
    void onCurrentPageChanged(int index, int previousIndex);
    void onCoursewareLoadFinished(int code, const QString& message);
    void onCoursewareAboutToBeReset();
    bool isCoursewarePureVideo() const;
    bool isCoursewarePPTVideo() const;
    bool hasControls() const;
    bool isControlBarAllowedVisible() const;
    void updateControlBarVisible();
    void layoutChildWidgets();

    // Controls
    void connectControls();
    void updateControlBar();
    void updateSlider();
    void onPlayClicked(bool checked);
    void rewind();
    void forward();
    void seekTo(int position);
    void onFullScreenClicked(bool full);
    void revealControlBarAt(const QPoint& globalPos);
    void report(const char* key, qint64 position);

    // Panels
    void showLoadingMask();
    void hideLoadingMask();
    bool isMediaBusy() const;
    bool isPageLoaded() const;
    void onMediaStatusChanged(ztcm::MediaStatus status);
    void showFailureWidget(const QString& message);
    void hideFailureWidget();
    void retryOnNextLine();
    void closeAllFloatWidgets();
    void showInteractionToast();
    void onSeekProhibited(qint64 position, SeekProhibition reason);
    void toggleSettingWidget();
    /// The settings panel and the knowledge points.
    bool hasOpenPanel() const;
    /// Hides them; whether either was open.
    bool closeOpenPanels();
    /// Escape, pressed while a panel is open, for this view or a widget inside it.
    bool isEscapeForOpenPanel(QObject* receiver, const QKeyEvent* event) const;
    void updateSpeedSetting();
    void toggleKnowledgePointWidget();
    bool isKnowledgePointReachable(qint64 time) const;
    void updateKnowledgePointsState();
    void dropKnowledgePointWidget();
    void onViewImage(const QString& url);
    void layoutPanels();

    Player* const m_player;
    CoursewarePlayer* const m_playback;
    Courseware* const m_courseware;

    CoursewareView* const m_coursewareView;
    ControlBar* const m_controlBar;
    Slider* const m_slider;
    CountdownBar* const m_countdownBar;
    LoadingWidget* const m_loadingWidget;
    SelectionPopups* const m_selectionPopups;

    // These are made when they are first needed.
    QPointer<SettingWidget> m_settingWidget;
    QPointer<KnowledgePointWidget> m_knowledgePointWidget;
    QPointer<RetryWidget> m_retryWidget;
    QPointer<ztcb::FloatMessageBox> m_messageBox;
    QPointer<ztcb::ImageViewer> m_imageViewer;

    PlayerWidget::Mode m_mode = PlayerWidget::CoursewareMode;
    bool m_controlBarWanted = true;
    bool m_fullScreen = false;
    /// In full screen, the pointer is near the bottom and has brought up the bar.
    bool m_controlBarRevealed = false;
    /// Where the interaction lies that held the last seek.
    qint64 m_prohibitPosition = 0;
};

} // namespace ztcp
