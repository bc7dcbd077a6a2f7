#pragma once

#include "editor/canvas/page_view/banded_grab.h"
#include "media/video_frame.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QPointer>

#include <functional>
#include <utility>

class Page;
class PageEdit;
class PagePreviewView;
class QTimer;
class QUndoCommand;
class VideoOutputWidget;

/// The central canvas of the editor view: the current page in a page editor, or in preview mode a live player of the
/// same page; over it the page's primary video as a movable picture-in-picture window or full screen. It keeps the
/// page's thumbnail up to date after edits. Scales are percent; times are milliseconds.
class PageView : public QFrame
{
    Q_OBJECT

public:
    /// Changes within this time after showing a page are part of building it.
    static constexpr int kSettleMs = 1000;
    /// The pause after the first change of a burst, and the least time between two grabs. A grab waits while a text,
    /// a table or a state is being edited or an item readies what it shows (a web widget its page, a video its first
    /// frame), so that the thumbnail shows the page as the learner sees it.
    static constexpr int kGrabDelayMs = 600;
    /// The rows of the picture that snapshotNextBand() draws a call unless told otherwise: about a millisecond's work
    /// on a page of 1280 x 720.
    static constexpr int kSnapshotBandRows = 144;

    /// Without preview, as the thumbnail grabber makes one off screen.
    PageView(bool withPreview, QWidget* parent = nullptr);
    ~PageView() override;

    /// A view that pictures pages at 1:1 off the screen, a window of its own that `owner` deletes with it, when given:
    /// the pages are shown to be pictured, not edited, so their elements keep what they stored, it takes pictures when
    /// asked alone, and paints nothing for the screen.
    static PageView* makeOffscreen(const QSize& pageSize, QWidget* owner = nullptr);

    const Page* page() const;
    PageEdit* pageEdit() const { return m_edit; }
    PagePreviewView* previewView() const { return m_preview; }
    VideoOutputWidget* videoOutput() const { return m_videoOutput; }
    void setPage(Page* page);

    int scale() const { return m_scale; }
    void setScale(int percent);
    /// On: fits the page into the view now and at every change of the view's size, until the teacher zooms.
    void setAdaptiveScale(bool on);
    void setAutoCenterScale();
    QRect pageContentRect() const;

    bool isPreviewMode() const { return m_previewMode; }
    void setPreviewMode(bool on);
    /// These act in preview mode only.
    qint64 currentTime() const;
    void setCurrentTime(qint64 time);
    void setSpeed(double speed);
    void play();
    void pause();

    /// A frame without data stands for no video.
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);
    /// Grabs a pending thumbnail, then prepares the page editor for saving.
    void beginToSave();
    /// Renews the page's thumbnail now, or once the page's items are built and show what they ready first (its web
    /// widgets their pages, its videos their first frames), and its elements the looks that the learner sees first.
    void grabSnapshot();
    /// Renews the page's thumbnail after kGrabDelayMs, for a change of its content: also one made as it is shown.
    void grabAfterChange();
    /// Tells whether a page's thumbnail pictures it as it is, which the grabs after a change then keep; with none,
    /// they take every page again.
    void setPicturedCheck(std::function<bool(Page&)> pictured) { m_pictured = std::move(pictured); }
    /// The picture of the page that grabSnapshot() would take now, at the page's size, for a caller that makes and
    /// stores its thumbnail itself (snapshot_file::thumbnail()); null where grabSnapshot() would wait or take none. A
    /// picture taken ends the pending grab, as grabSnapshot() does.
    QImage snapshotNow();
    /// The picture of snapshotNow() drawn `rows` rows a call, for a caller that must not hold the event loop for the
    /// whole page: it comes with the call that draws its last band, the same to the pixel, and ends the
    /// pending grab. Null before, and where snapshotNow() would take none, which drops a half-made picture; so do a
    /// new page and a grab of the whole page. A change made between two bands that shows in the rows drawn has the
    /// next call draw the picture anew, and whole, also when the scene has not told it yet; so is a picture drawn that
    /// holds the video window, a widget turned or scaled on the page, or a player's frame, which draw a band otherwise
    /// than that band of the whole.
    QImage snapshotNextBand(int rows = kSnapshotBandRows);
    /// Whether snapshotNextBand() has a picture under way.
    bool isSnapshotHalfMade() const { return !m_bands.isNull(); }
    /// The rows drawn of the picture under way; 0 when none is.
    int snapshotRowsDrawn() const { return m_bands.drawnRows(); }
    /// Takes back a picture that snapshotNextBand() gave, which its taker no longer needs, to draw the next one into.
    void reuseSnapshotPixels(QImage picture) { m_reusablePixels = std::move(picture); }
    /// Whether showing a page without a thumbnail grabs it at once (the default), or leaves that to the caller, as
    /// the thumbnail grabber does in a turn of its own.
    void setGrabsOnShow(bool grabs) { m_grabsOnShow = grabs; }
    /// Whether a change on the page has the view renew its thumbnail after a pause (the default), or only the grabs
    /// asked for take pictures, as the thumbnail grabber wants of its view outside its wait for a page's web widgets:
    /// there a picture taken on a change of the page shown, which the canvas may show and picture as well, would be
    /// stored over the canvas's.
    void setFollowsChanges(bool follows) { m_followsChanges = follows; }
    bool isGrabPending() const { return m_grabPending; }

signals:
    void scaleChanged(int scale);
    /// The page view's own commands (the primary video's display); the page editor's leave through its own signal.
    void undoCommandYielded(QUndoCommand* command);
    /// The preview player's state: 0 running, 1 paused, 2 stopped.
    void stateChanged(int newState, int previousState);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSceneChanged(const QList<QRectF>& region);
    void startGrabSnapshotTimer();
    /// Made when first needed.
    QTimer& grabTimer();
    bool showsPageAsPlayed() const;
    /// Whether every element shows the look that the learner sees first, which a picture of the page must show.
    bool showsFirstLooks() const;
    void grabWhenShownAsPlayed();
    void onPagePropertyChanged(int property);
    void onVideoDisplayModeChanged(int mode);
    void calculateAdaptiveScale();
    void layoutVideoOutputWidget();
    void updateVideoOutputWidget();
    void updateVideoOutputPosition();
    bool isVideoOutputVisible() const;
    bool isFullScreenVideo() const;
    void leavePreview();
    bool isReadyToGrab() const;
    bool canSnapshotNow() const;
    /// The page as shown, with the video window when it shows.
    QPixmap snapshotPicture();
    /// Around a picture: the grips, guides and shade hidden, and the video window's buttons when it is in the picture.
    void beginSnapshotPicture(bool withVideo);
    void endSnapshotPicture(bool withVideo);
    void dropSnapshotBands();
    /// Whether a change told since the last band, or made since and not told yet, shows in the rows drawn.
    bool bandsDrawnChanged();
    /// What the page's items and widgets would tell the scene on its next turns, as a change's repaint, each turn of
    /// which may leave more to tell, and the scene's own telling: told now.
    void tellSceneChanges();
    /// The changes of a grab, as hiding and showing its grips, or what items mark as changed as they are first
    /// painted, told now: they start nothing.
    void hearOwnChangesNow();
    /// The same, and what it tells on its next turn too.
    void hearOwnChanges();
    QPixmap scaledSnapshotPicture();
    void storeSnapshot(const QPixmap& picture);
    /// What every grab that took its picture ends with: the grab is done, and the scene's telling of it starts none.
    void finishGrab();

    bool m_previewMode = false;
    bool m_grabsOnShow = true;
    bool m_followsChanges = true;
    std::function<bool(Page&)> m_pictured;
    bool m_adaptiveScale = false;
    int m_scale = 20;
    QPointer<Page> m_page;
    PageEdit* m_edit;
    PagePreviewView* m_preview = nullptr;
    // Read at every change the scene tells, so on the steady clock, which costs no time zone.
    QElapsedTimer m_sincePageSet;
    QElapsedTimer m_sinceGrab;
    QTimer* m_grabTimer = nullptr;
    bool m_grabPending = false;
    bool m_hearingOwnGrab = false;
    /// The picture that snapshotNextBand() draws, null when none is under way; whether the video window is in it,
    /// whether the page changed under it, and what the scene told as changed since the last band, in the viewport's
    /// coordinates.
    BandedGrab m_bands;
    QImage m_reusablePixels;
    bool m_videoInBands = false;
    bool m_bandsOutdated = false;
    QRect m_changedSinceBand;
    /// The objects on the page of that picture that tell the scene of their changes on a later turn.
    QList<QPointer<QObject>> m_bandsObjects;
    ztcm::VideoFrame m_videoFrame;
    VideoOutputWidget* m_videoOutput = nullptr;
};
