#pragma once

#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "editor/widgets/views/frame.h"
#include "media/video_frame.h"
#include "player/core/play_state.h"

#include <QList>
#include <QPointer>

class MediaEditView;
class QLabel;
class QScrollArea;
class QUndoCommand;
class TimelineMediaPlayer;
class TimelineToolBar;
class TimelineWidget;
class TimeScaleSlider;

namespace ztcm {
class LineMediaPlayer;
class MediaVideoSurface;
} // namespace ztcm
namespace ztcp {
class Timeline;
}

/// The page timeline under the canvas: a ruler with a time cursor, the page's primary-media track, a tool bar and a
/// zoom slider. It plays the shown page on the player's clock, which drives the page view's preview and the page's
/// media, and runs the timeline's commands. Every edit leaves as an undo command through undoCommandYielded(); only
/// knowledge points and the page's remembered cursor time are written directly. The page view is borrowed. Times
/// are milliseconds from the start of the page. GUI thread only.
class TimelineEditView : public Frame
{
    Q_OBJECT

public:
    /// The page view is corrected when it drifts further than this from the clock while playing.
    static constexpr qint64 kPageViewDriftMs = 250;
    /// A split during playback keeps playing for this long while the content changes.
    static constexpr int kKeepPlayingAfterSplitMs = 250;
    static constexpr qint64 kSkipMs = 5000;
    /// Knowledge points of a page keep this distance.
    static constexpr int kKnowledgePointTolerance = 500;

    TimelineEditView(PageView* pageView, QWidget* parent = nullptr);
    ~TimelineEditView() override;

    const Story* story() const { return m_story; }
    void setStory(Story* story);
    const Page* page() const { return m_page; }
    /// A page that is not in the story counts as none.
    void setPage(Page* page);
    const Layer* layer() const { return m_layer; }
    /// 0 without a page.
    qint64 duration() const;
    /// -1 while no page is shown.
    qint64 currentTime() const { return m_currentTime; }
    bool isPlaying() const;
    /// The mouse interaction under way, 0 when none.
    int interaction() const { return m_interaction; }

    TimeCalculator timeCalculator() const;
    TimelineToolBar* toolBar() const { return m_toolBar; }
    TimelineWidget* ruler() const { return m_ruler; }
    MediaEditView* mediaView() const { return m_mediaView; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QFrame* timeCursor() const { return m_timeCursor; }
    TimeScaleSlider* scaleSlider() const { return m_scaleSlider; }
    /// Shown over the track while the page has no length.
    QLabel* lengthHint() const { return m_lengthHint; }
    ztcp::Timeline* clock() const { return m_clock; }
    TimelineMediaPlayer* mediaPlayer() const { return m_mediaPlayer; }

    /// The timeline's shortcuts; true when the key was used.
    bool deliverKeyEvent(QKeyEvent* event);

    // Guards and commands (timeline_edit_view_commands.cpp)
    bool canNewTimer() const;
    bool canSetEffectTime() const;
    bool canNewEffect() const;
    bool canSplit() const;
    bool canSplitToNext() const;
    void addEmptyMedia();
    void newTimer();
    void setEffectTime();
    void newEffect();
    void split();
    void splitToNext();
    void addKnowledgePoint();

public slots:
    void play();
    void stop();
    void setSpeed(double speed);
    /// Ignores negative times.
    void setCurrentTime(qint64 time);
    /// A time from the start of the story.
    void setCurrentStoryTime(qint64 time);
    void back5Seconds();
    void forward5Seconds();

signals:
    void currentTimeChanged(qint64 time);
    void durationChanged(qint64 duration);
    void scaleChanged();
    void itemVisibleRequested(int index);
    void timeCursorVisibleRequested();
    void undoCommandYielded(QUndoCommand* command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void onTimelineCurrentTimeChanged(qint64 time, ztcp::TimeChangeReason reason);
    void onTimelineStateChanged(ztcp::PlayState state, ztcp::PlayState previous);
    void onNewVideoFrame(const ztcm::VideoFrame& frame);
    void onContentChanged();
    void onInteractionEnd(int kind);
    void onScaleChanged(int value);
    void onEnsureVisible(int index);
    void ensureItemVisible(int index);
    void ensureTimeCursorVisible();
    void onPagePlayerStateChanged(int state, int previous);
    void onCurrentLayerChanged(const Layer* current, const Layer* previous);
    void onPageDurationChanged(qint64 duration);
    void onSelectedEffectsChanged();
    void resetPauseAfterContentChange();
    void adjustViewSize();
    void moveTimeCursor();
    int timeCursorX(qint64 time) const;
    void rememberCursorTime();
    void keepPlayingThroughSplit();
    void yield(QUndoCommand* command);

    QPointer<Story> m_story;
    QPointer<Page> m_page;
    QPointer<const Layer> m_layer;
    ztcm::LineMediaPlayer* m_lineMediaPlayer = nullptr;
    ztcm::MediaVideoSurface* m_videoSurface = nullptr;
    ztcp::Timeline* m_clock = nullptr;
    TimelineMediaPlayer* m_mediaPlayer = nullptr;
    qint64 m_currentTime = 0;
    QPointer<PageView> m_pageView; // Its owner may delete it first.
    TimelineToolBar* m_toolBar = nullptr;
    TimeScaleSlider* m_scaleSlider = nullptr;
    QLabel* m_lengthHint = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    TimelineWidget* m_ruler = nullptr;
    MediaEditView* m_mediaView = nullptr;
    QFrame* m_timeCursor = nullptr;
    bool m_pauseAfterContentChange = true;
    QList<QMetaObject::Connection> m_pageConnections;
    QList<QMetaObject::Connection> m_layerConnections;
};
