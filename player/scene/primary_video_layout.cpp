/*
 * Arranges a page view and a video widget in one host: one fills the host, the other sits in a
 * floating frame, and m_swapped says which. The setters record what they are told, undo or make a
 * swap where the new state asks for it, and finish in layout() or updateFrameVisibility(). Sizes
 * and places are worked out again on each layout() from the page, the scale and the host, so a
 * resized host needs another call. The frame's place is kept as fractions of the host, which lets
 * it follow such a resize.
 */
#include "player/scene/primary_video_layout.h"

#include "media/video_frame.h"
#include "player/core/runtime/page.h"
#include "player/scene/page_graphics_view.h"
#include "player/view/media/output_widget.h"
#include "player/view/media/video_widget.h"

namespace ztcp {

namespace {

// At scale 1
constexpr int kBorderWidth = 12;
constexpr int kPictureHeight = 200;
constexpr QSize kInitialFrameSize(276, 184);
/// A place to the left of or above this lies outside the host.
constexpr double kLeastPlace = -0.005;

// Used twice: setPage() ends a swap on such a page, and isFloatingWidgetEnabled() refuses the
// frame.
bool forbidsFloating(const Page& page)
{
    return page.hidePipViewOnDisplay() || page.containsObsoleteExercise();
}

void fill(QWidget* widget, const QRect& area)
{
    widget->setFixedSize(area.size());
    widget->move(area.topLeft());
}

} // namespace

PrimaryVideoLayout::PrimaryVideoLayout(QWidget* host, PageGraphicsView* pageView)
    : m_host(host)
    , m_pageView(pageView)
    , m_frame(new OutputWidget(host, kBorderWidth))
{
    m_frame->resize(kInitialFrameSize);
    m_frame->hide();
    connect(m_frame, &OutputWidget::moved, this, &PrimaryVideoLayout::onFrameMoved);
    connect(m_frame, &OutputWidget::clicked, this, [this] { setSwapped(!m_swapped); });
}

void PrimaryVideoLayout::setPage(const Page* page)
{
    // Kept as a bare pointer that later calls read, so the page must stay alive until setPage()
    // replaces it.
    m_page = page;
    if (!page) {
        // The flag is reset here as well because setControlInfo() reopens a closed frame only when
        // the index changes, and it may be -1 already.
        m_frameDragged = false;
        m_floatingWanted = true;
        setControlInfo(-1, false, false);
    } else if (forbidsFloating(*page)) {
        setSwapped(false);
    }
    layout();
}

void PrimaryVideoLayout::setScale(double scale)
{
    m_scale = scale;
    // Without a page layout() leaves the page view's scale alone, so it is set here. A swapped
    // page view keeps the scale that fits it into the frame.
    if (!m_swapped)
        m_pageView->setScale(scale);
    m_frame->setScale(scale);
    layout();
}

void PrimaryVideoLayout::layout()
{
    // Comes first, since the fitted scale and the frame's geometry below both use m_frameSize.
    measureFrame();
    const QRect area = m_host->contentsRect();
    // The video widget exists whenever m_swapped is true here: setSwapped() makes it before it
    // calls layout().
    fill(m_swapped ? static_cast<QWidget*>(m_videoWidget) : m_pageView, area);
    if (m_page) {
        // The smaller ratio lets the whole page fit inside the borders. A 379 x 224 frame at scale
        // 1 leaves 355 x 200, so a 1280 x 720 page gets 355 / 1280, about 0.277.
        const double fitted = std::min(double(m_frameSize.width() - bordersWidth()) / m_page->width(),
                                       double(m_frameSize.height() - bordersWidth()) / m_page->height());
        m_pageView->setScale(m_swapped ? fitted : m_scale);
    }

    // The initial place of -1, -1 fails this test, so the frame is not positioned until
    // measureFrame() has had a page and a host with some area.
    if (m_framePlace.x() > kLeastPlace && m_framePlace.y() > kLeastPlace && !m_frameSize.isEmpty()) {
        const QPoint offset(int(m_framePlace.x() * area.width()), int(m_framePlace.y() * area.height()));
        m_frame->setGeometry({area.topLeft() + offset, m_frameSize});
    }
    m_frame->movableRect = area;
    m_frame->raise();
    emit laidOut();
}

void PrimaryVideoLayout::setControlInfo(int controllerIndex, bool videoVisible, bool videoFullScreen)
{
    // Both exchanges react to a change alone, so repeating the same state neither reopens a frame
    // the learner closed nor undoes a swap made by a click.
    if (std::exchange(m_controllerIndex, controllerIndex) != controllerIndex)
        m_floatingWanted = true;
    if (std::exchange(m_videoFullScreen, videoFullScreen) != videoFullScreen)
        setSwapped(videoFullScreen);
    m_videoVisible = videoVisible;
    updateFrameVisibility();
}

void PrimaryVideoLayout::setVideoFrame(const ztcm::VideoFrame& frame)
{
    const bool hadPicture = std::exchange(m_hasPicture, !frame.data.isEmpty());
    if (!m_hasPicture) {
        // The page goes back to filling the host before the frame is hidden; otherwise it would
        // vanish with the frame.
        setSwapped(false);
        m_frame->hide();
        if (m_videoWidget)
            m_videoWidget->setVideoFrame(frame);
        return;
    }

    // The end of an earlier picture undid the swap while the story still asked for full screen, so
    // it is made again.
    if (!hadPicture && m_videoFullScreen)
        setSwapped(true);
    if (!hadPicture && isFloatingWidgetVisible()) {
        m_frame->show();
        layout();
    } else {
        videoWidget()->setVideoFrame(frame);
    }
}

bool PrimaryVideoLayout::isFloatingWidgetEnabled() const
{
    // m_swapped plays no part: after a click the frame stays and holds the page. m_page is tested
    // before it is used.
    return m_videoVisible && !m_videoFullScreen && m_hasPicture && m_page && m_page->isPipEnabled()
           && !m_page->isPrimaryVideoAlwaysFullScreen() && !forbidsFloating(*m_page);
}

void PrimaryVideoLayout::setFloatingWidgetVisible(bool visible)
{
    m_floatingWanted = visible;
    updateFrameVisibility();
}

// Made late, because it turns the whole window into an OpenGL one.
VideoWidget* PrimaryVideoLayout::videoWidget()
{
    if (!m_videoWidget) {
        m_videoWidget = new VideoWidget(m_host);
        m_videoWidget->setObjectName("video_widget");
        // When setSwapped() calls this, m_swapped already has its new value, and a widget meant to
        // fill the host stays out of the frame.
        if (!m_swapped)
            m_frame->setWidget(m_videoWidget);
    }
    return m_videoWidget;
}

int PrimaryVideoLayout::bordersWidth() const
{
    return int(m_scale * 2 * kBorderWidth);
}

void PrimaryVideoLayout::updateFrameVisibility()
{
    if (!m_videoVisible)
        setSwapped(false);
    m_frame->setVisible(isFloatingWidgetVisible());
}

void PrimaryVideoLayout::setSwapped(bool swapped)
{
    if (std::exchange(m_swapped, swapped) == swapped)
        return;

    QWidget* small = videoWidget();
    QWidget* large = m_pageView;
    if (swapped)
        std::swap(small, large);
    m_frame->setWidget(small);
    // Qt hides a widget when its parent changes, hence the show() after it.
    large->setParent(m_host);
    large->show();
    layout();
}

void PrimaryVideoLayout::measureFrame()
{
    const QRect area = m_host->contentsRect();
    if (!m_page || area.isEmpty())
        return;

    const QSize size(int(int(m_page->aspectRatio() * kPictureHeight) * m_scale) + bordersWidth(),
                     int(kPictureHeight * m_scale) + bordersWidth());
    // Until dragged, the frame keeps to the bottom right corner. In a host 1000 wide, a 379 wide
    // frame gets (999 - 379) / 1000 = 0.62.
    if (!m_frameDragged)
        m_framePlace = {double(area.right() - size.width()) / area.width(),
                        double(area.height() - size.height()) / area.height()};
    if (!size.isEmpty())
        m_frameSize = size;
}

void PrimaryVideoLayout::onFrameMoved(const QPoint& pos)
{
    m_framePlace = {double(pos.x()) / m_host->width(), double(pos.y()) / m_host->height()};
    m_frameDragged = true;
}

} // namespace ztcp
