/*
 * Chooses between three ways of painting an embedded video widget: the frame alone for an image or
 * a pixmap, the widget's own painting on the screen, and otherwise the frame with the widget's
 * visible child widgets over it. The frame is asked of the source at each paint that needs it, so
 * no picture is kept here.
 */
#include "editor/items/media/frame_proxy_widget.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

bool isPicture(const QPaintDevice* device)
{
    return device && (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap);
}

} // namespace

FrameProxyWidget::FrameProxyWidget(FrameSource frame, QGraphicsItem* parent)
    : ztcp::GraphicsProxyWidget(parent)
    , m_frame(std::move(frame))
{}

void FrameProxyWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (isPicture(painter->device())) {
        paintFrame(*painter, rect(), m_frame());
        return;
    }
    if (isOnTheScreen(widget)) {
        ztcp::GraphicsProxyWidget::paint(painter, option, widget);
        return;
    }
    // A grab of a view kept off the screen, whose OpenGL may not be made: the frame is painted here, and what the
    // widget draws over it (a play button, a progress bar) as the widget draws it.
    paintFrame(*painter, rect(), m_frame());
    const QWidget* embedded = this->widget();
    if (!embedded)
        return;
    // Each direct child brings its own descendants through DrawChildren. The OpenGL child is left
    // out, since the frame painted above takes its place.
    for (QWidget* child : embedded->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->inherits("QOpenGLWidget"))
            child->render(painter, (rect().topLeft() + child->pos()).toPoint(), QRegion(), QWidget::DrawChildren);
    }
}

void FrameProxyWidget::paintFrame(QPainter& painter, const QRectF& target, const ztcm::VideoFrame& frame)
{
    painter.fillRect(target, Qt::black);
    const QSize size = frame.size;
    // The image below reads as many bytes as the size implies, so data of another length must not
    // reach it. The product is taken in 64 bits, as an int could overflow.
    if (frame.data.size() != qint64(size.width()) * size.height() * ztcm::VideoFrame::kBytesPerPixel || size.isEmpty())
        return;
    const QImage::Format format =
        frame.format == ztcm::VideoFrame::Format::Rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB32;
    // This image borrows the frame's bytes, which must live until it is drawn.
    const QImage image(reinterpret_cast<const uchar*>(frame.data.constData()), size.width(), size.height(), format);
    // For example, 1920 x 1080 in a 400 x 300 target becomes 400 x 225, with bars of 37.5 above
    // and below.
    QSizeF fitted = QSizeF(size).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF place(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, image);
    painter.restore();
}
