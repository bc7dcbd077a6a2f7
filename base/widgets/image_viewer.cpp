/*
 * Draws a picture from two values, the scale and a pan measured from the centred position, and
 * imageRect() derives its place from them. Wheel and tool bar steps meet in zoomAround(), while
 * mouse events go to the tracker, whose deltas come back through scrollContent(). Each of these
 * paths, like loading and resizing, ends in updateShift(), which limits the pan to the current
 * sizes and asks for a repaint. Two single-shot timers hide the controls and the zoom tip.
 */
#include "base/widgets/image_viewer.h"

#include "base/widgets/image_tool_bar.h"
#include "base/widgets/velocity_tracker.h"
#include "base/widgets/widget_util.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>

namespace ztcb {

namespace {

constexpr double kMinScale = 0.25;
constexpr double kMaxScale = 2.0;

constexpr int kControlsIdleMs = 2500;
constexpr int kTipsMs = 1500;

constexpr int kCloseButtonMargin = 16;
constexpr int kToolBarBottomMargin = 50;

constexpr QRgb kBackground = 0xff343434;
constexpr QRgb kScrollBarColor = qRgba(0, 0, 0, 80);
constexpr double kScrollBarInset = 13;
constexpr double kScrollBarThickness = 10;
constexpr double kScrollBarRadius = 6;

// Turns a wheel turn into a scale step: a usual notch of 120 gives 0.1, with Shift 0.05 and with
// Ctrl 0.2. The modifiers are compared as a whole, so Shift and Ctrl together give the plain step.
double zoomStep(const QWheelEvent& event)
{
    constexpr double kDeltaPerScale = 1200;

    const double step = event.angleDelta().y() / kDeltaPerScale;
    if (event.modifiers() == Qt::ShiftModifier)
        return step / 2;
    if (event.modifiers() == Qt::ControlModifier)
        return step * 2;
    return step;
}

/// Limits the pan on one axis: a picture that fits stays centred, and one that does not leaves no gap.
double limitShift(double shift, double imageLength, int viewLength)
{
    // Half of what sticks out may be moved to either side: a 1000 pixel picture in a 600 pixel
    // view may shift by -200 to 200. Rounding first makes 600.4 count as fitting, and keeps the
    // slack from going below zero, which std::clamp needs.
    const double slack = qRound(imageLength) > viewLength ? (imageLength - viewLength) / 2 : 0;
    return std::clamp(shift, -slack, slack);
}

} // namespace

ImageViewer::ImageViewer(QWidget* parent)
    : QFrame(parent)
    , m_tips(makeNamed<QLabel>("tips", this))
    , m_closeButton(makeNamed<QPushButton>("close_btn", this))
    , m_toolBar(new ImageToolBar(this))
    , m_tracker(new VelocityTracker(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, moves arrive only while a button is held, and a plain move of the mouse
    // would not bring the controls back.
    setMouseTracking(true);

    m_tips->setAlignment(Qt::AlignCenter);
    // The tip lies over the middle of the picture, so it must let the wheel and presses through to
    // the viewer.
    m_tips->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tips->hide();
    m_toolBar->setFactor(m_scale);
    // The filter on both controls keeps m_hoveringControl up to date, which hideIdleControls()
    // reads.
    m_closeButton->installEventFilter(this);
    m_toolBar->installEventFilter(this);
    m_controlsTimer.setSingleShot(true);
    m_tipsTimer.setSingleShot(true);

    connect(m_tracker, &VelocityTracker::changedDelta, this, &ImageViewer::scrollContent);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_toolBar, &ImageToolBar::zoomIn, this, &ImageViewer::zoomIn);
    connect(&m_controlsTimer, &QTimer::timeout, this, &ImageViewer::hideIdleControls);
    connect(&m_tipsTimer, &QTimer::timeout, m_tips, &QWidget::hide);
}

void ImageViewer::loadImage(const QImage& image, const QString& name)
{
    m_tracker->stopAutoScrolling();
    m_tips->hide();
    m_image = image;
    m_name = name;
    // With this flag cleared, layoutImage() puts the scale back to 1.0, so the last picture's zoom
    // does not carry over.
    m_userZoomed = false;
    m_shift = {};
    layoutImage();
}

QRectF ImageViewer::imageRect() const
{
    QRectF image({}, scaledSize());
    image.moveCenter(QRectF(rect()).center() + m_shift);
    return image;
}

void ImageViewer::zoomIn(double step)
{
    zoomAround(step, {});
}

// Takes `pos` in the view's coordinates and passes it on as an offset from the centre, the origin
// that m_shift uses. A position outside the view changes nothing.
void ImageViewer::zoomInByPos(double step, const QPoint& pos)
{
    if (rect().contains(pos))
        zoomAround(step, pos - rect().center());
}

void ImageViewer::scrollContent(const QPoint& delta)
{
    if (!scaleLargeThanWidget())
        return;
    m_shift += delta;
    updateShift();
}

void ImageViewer::showToolBar()
{
    m_toolBar->show();
    m_closeButton->show();
    m_controlsTimer.start(kControlsIdleMs);
}

bool ImageViewer::event(QEvent* event)
{
    const bool handled = QFrame::event(event);
    if (event->type() != QEvent::Wheel)
        return handled;

    const auto* wheel = static_cast<QWheelEvent*>(event);
    zoomInByPos(zoomStep(*wheel), wheel->position().toPoint());
    // Has to come after the base class, whose wheel handler ignores the event; left ignored, the
    // wheel would go on to the parent as well.
    event->accept();
    return true;
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        m_hoveringControl = event->type() == QEvent::Enter;
    return QFrame::eventFilter(watched, event);
}

void ImageViewer::mousePressEvent(QMouseEvent* event)
{
    m_tracker->handleMousePress(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        updateCursor();
    }
}

void ImageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    m_tracker->handleMouseRelease(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        updateCursor();
        // The scroll bars are painted only while the tracker is scrolling, so the release needs a
        // repaint for them to go.
        update();
    }
}

void ImageViewer::mouseMoveEvent(QMouseEvent* event)
{
    showToolBar();
    m_tracker->handleMouseMove(event);
}

void ImageViewer::enterEvent(QEvent*)
{
    showToolBar();
}

void ImageViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(kBackground));
    // A null picture ends here, which also keeps paintScrollBars() from dividing by a width of
    // zero.
    if (m_image.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter, m_name);
        return;
    }

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
    if (m_tracker->isScrolling())
        paintScrollBars(painter);
}

void ImageViewer::resizeEvent(QResizeEvent*)
{
    layoutControlItem();
    layoutImage();
}

QSizeF ImageViewer::scaledSize() const
{
    return QSizeF(m_image.size()) * m_scale;
}

bool ImageViewer::scaleLargeThanWidget() const
{
    // The height has one pixel of leeway: in a view 600 high, a scaled height of 601 still counts
    // as fitting.
    return scaledSize().width() > width() || scaledSize().height() > height() + 1;
}

void ImageViewer::zoomAround(double step, const QPointF& fromCentre)
{
    // A step past either limit is cut to it; when that leaves the scale as it was, nothing is laid
    // out and no tip appears.
    const double scale = std::clamp(m_scale + step, kMinScale, kMaxScale);
    if (m_image.isNull() || qFuzzyCompare(scale, m_scale))
        return;

    // Scales the distance between the fixed point and the picture's centre. For a point 100 right
    // of the centre, no pan and a zoom from 1.0 to 1.25, the shift is 100 - 100 * 1.25 = -25, and
    // the same spot lies at -25 + 125 = 100 again. It needs the old scale, so it comes before the
    // assignment. updateShift() may still move the point where the picture would leave a gap.
    m_shift = fromCentre + (m_shift - fromCentre) * (scale / m_scale);
    m_scale = scale;
    // Must be set before layoutImage(), which would otherwise put the scale back to 1.0.
    m_userZoomed = true;
    layoutImage();
    showZoomTips();
}

void ImageViewer::layoutImage()
{
    if (!m_userZoomed)
        m_scale = 1.0;
    m_toolBar->setFactor(m_scale);
    updateShift();
    updateCursor();
}

// Places the controls by hand, as no layout holds them. Each is sized before it is moved, since
// its position depends on its size.
void ImageViewer::layoutControlItem()
{
    m_closeButton->adjustSize();
    m_closeButton->move(width() - m_closeButton->width() - kCloseButtonMargin, kCloseButtonMargin);
    m_toolBar->adjustSize();
    m_toolBar->move((width() - m_toolBar->width()) / 2, height() - m_toolBar->height() - kToolBarBottomMargin);
    m_tips->adjustSize();
    m_tips->move((width() - m_tips->width()) / 2, (height() - m_tips->height()) / 2);
}

void ImageViewer::updateShift()
{
    m_shift.setX(limitShift(m_shift.x(), scaledSize().width(), width()));
    m_shift.setY(limitShift(m_shift.y(), scaledSize().height(), height()));
    update();
}

void ImageViewer::updateCursor()
{
    const Qt::CursorShape hand = m_pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    const Qt::CursorShape shape = scaleLargeThanWidget() ? hand : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void ImageViewer::showZoomTips()
{
    m_tips->setText(ImageToolBar::factorText(m_scale));
    // The new text may have another width, so the tip is sized and centred again before it shows.
    layoutControlItem();
    m_tips->show();
    m_tips->raise();
    m_tipsTimer.start(kTipsMs);
}

void ImageViewer::hideIdleControls()
{
    // While the pointer rests on a control, the wait starts over instead of hiding what the user
    // is about to click.
    if (m_hoveringControl) {
        m_controlsTimer.start(kControlsIdleMs);
        return;
    }
    m_toolBar->hide();
    m_closeButton->hide();
}

void ImageViewer::paintScrollBars(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kScrollBarColor));

    const QRectF image = imageRect();
    // The visible share gives both the length and the offset of the bar. With 600 of 1000 pixels
    // visible and the picture centred, the share is 0.6 and the left edge -200, so the bar starts
    // at 120 and is 360 long, with 120 left after it. A share of 1 or more draws no bar.
    if (const double visible = width() / image.width(); visible < 1) {
        const QRectF bar(-image.left() * visible, height() - kScrollBarInset, width() * visible, kScrollBarThickness);
        painter.drawRoundedRect(bar, kScrollBarRadius, kScrollBarRadius);
    }
    if (const double visible = height() / image.height(); visible < 1) {
        const QRectF bar(width() - kScrollBarInset, -image.top() * visible, kScrollBarThickness, height() * visible);
        painter.drawRoundedRect(bar, kScrollBarRadius, kScrollBarRadius);
    }
}

} // namespace ztcb
