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
    if (!isPicture(painter->device())) {
        ztcp::GraphicsProxyWidget::paint(painter, option, widget);
        return;
    }
    paintFrame(*painter, rect(), m_frame());
}

void FrameProxyWidget::paintFrame(QPainter& painter, const QRectF& target, const ztcm::VideoFrame& frame)
{
    painter.fillRect(target, Qt::black);
    const QSize size = frame.size;
    if (frame.data.size() != qint64(size.width()) * size.height() * ztcm::VideoFrame::kBytesPerPixel || size.isEmpty())
        return;
    const QImage::Format format =
        frame.format == ztcm::VideoFrame::Format::Rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB32;
    const QImage image(reinterpret_cast<const uchar*>(frame.data.constData()), size.width(), size.height(), format);
    QSizeF fitted = QSizeF(size).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF place(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, image);
    painter.restore();
}
