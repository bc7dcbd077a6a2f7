#pragma once

#include <QObject>
#include <QPointF>
#include <QSize>

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {

class OutputWidget;
class Page;
class PageGraphicsView;
class VideoWidget;

/// Shares the host between the page and the story's primary video. One of them fills it and the other sits in a
/// floating frame: the video, or the page when they are swapped. The learner drags the frame, and swaps by a click.
class PrimaryVideoLayout : public QObject
{
    Q_OBJECT

public:
    PrimaryVideoLayout(QWidget* host, PageGraphicsView* pageView);

    /// Without a page, the frame forgets its place and whether the learner had closed it.
    void setPage(const Page* page);
    void setScale(double scale);
    /// Fits everything to the host.
    void layout();

    /// What the story asks for at present. Another controller node opens a closed frame again.
    void setControlInfo(int controllerIndex, bool videoVisible, bool videoFullScreen);
    /// An empty frame ends the video.
    void setVideoFrame(const ztcm::VideoFrame& frame);

    /// Whether there is a video that the story and the page let float.
    bool isFloatingWidgetEnabled() const;
    bool isFloatingWidgetVisible() const { return m_floatingWanted && isFloatingWidgetEnabled(); }
    void setFloatingWidgetVisible(bool visible);

signals:
    /// Widgets may have been raised.
    void laidOut();

private:
    VideoWidget* videoWidget();
    int bordersWidth() const;
    void updateFrameVisibility();
    void setSwapped(bool swapped);
    void measureFrame();
    void onFrameMoved(const QPoint& pos);

    QWidget* const m_host;
    PageGraphicsView* const m_pageView;
    OutputWidget* const m_frame;
    VideoWidget* m_videoWidget = nullptr;
    const Page* m_page = nullptr;
    double m_scale = 1.0;

    int m_controllerIndex = -1;
    bool m_videoVisible = false;
    bool m_videoFullScreen = false;
    bool m_hasPicture = false;
    bool m_swapped = false;
    bool m_floatingWanted = true;

    /// In fractions of the host's size.
    QPointF m_framePlace{-1, -1};
    bool m_frameDragged = false;
    QSize m_frameSize;
};

} // namespace ztcp
