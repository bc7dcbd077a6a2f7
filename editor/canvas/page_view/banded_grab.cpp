#include "editor/canvas/page_view/banded_grab.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

BandedGrab::BandedGrab(QWidget& widget, const QRect& rect, bool paintsOpaque)
    : m_widget(&widget)
    , m_rect(rect)
    , m_paintsOpaque(paintsOpaque)
{}

void BandedGrab::drawRows(int rows)
{
    if (isDone() || isNull())
        return;
    const qreal ratio = m_widget->devicePixelRatioF();
    if (ratio != std::floor(ratio))
        rows = m_rect.height();
    if (m_drawn == 0 && rows >= m_rect.height()) {
        m_picture = m_widget->grab(m_rect);
        m_drawn = m_rect.height();
        return;
    }
    if (m_drawn == 0) {
        // A grab fills the picture of a widget that may leave pixels unpainted with transparency first, which also
        // gives it an alpha channel. Which widgets those are Qt keeps to itself: a grab of one pixel tells.
        m_picture = bandsPicture(ratio, m_widget->grab(QRect(m_rect.topLeft(), QSize(1, 1))).hasAlphaChannel());
    }
    const QRect band(m_rect.left(), m_rect.top() + m_drawn, m_rect.width(), std::min(rows, m_rect.height() - m_drawn));
    drawInto(m_picture, band);
    m_drawn += band.height();
}

bool BandedGrab::drawnRowsShowAsNow(const QRect& area) const
{
    const QRect touched = area & QRect(m_rect.left(), m_rect.top(), m_rect.width(), m_drawn);
    if (!m_widget || touched.isEmpty())
        return true;
    QPixmap now = blankPicture(m_picture.devicePixelRatio(), m_picture.hasAlphaChannel());
    drawInto(now, touched);
    // Both pictures share their pixels with these images while they are read.
    const QImage before = m_picture.toImage();
    const QImage after = now.toImage();
    if (before.format() != after.format())
        return false;
    const int ratio = int(m_picture.devicePixelRatio());
    const QRect pixels((touched.topLeft() - m_rect.topLeft()) * ratio, touched.size() * ratio);
    const int bytesPerPixel = before.depth() / 8;
    const auto bytes = size_t(pixels.width()) * size_t(bytesPerPixel);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const uchar* drawn = before.constScanLine(y) + pixels.left() * bytesPerPixel;
        if (std::memcmp(drawn, after.constScanLine(y) + pixels.left() * bytesPerPixel, bytes) != 0)
            return false;
    }
    return true;
}

QPixmap BandedGrab::blankPicture(qreal ratio, bool transparent) const
{
    QPixmap picture((QSizeF(m_rect.size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    if (transparent)
        picture.fill(Qt::transparent);
    return picture;
}

QPixmap BandedGrab::bandsPicture(qreal ratio, bool transparent)
{
    QImage pixels = std::exchange(m_reusable, QImage());
    if (pixels.size() != (QSizeF(m_rect.size()) * ratio).toSize() || pixels.hasAlphaChannel() != transparent
        || !pixels.isDetached())
        return blankPicture(ratio, transparent);
    // Taken over as they are, in their format, which is the one that a new picture has.
    QPixmap picture = QPixmap::fromImage(std::move(pixels));
    picture.setDevicePixelRatio(ratio);
    if (transparent)
        picture.fill(Qt::transparent);
    return picture;
}

void BandedGrab::drawInto(QPixmap& picture, const QRect& part) const
{
    // The background that the widget paints over to the last pixel would only cost a fill of the picture.
    const bool leavesBackground = m_paintsOpaque && !m_widget->testAttribute(Qt::WA_OpaquePaintEvent);
    if (leavesBackground)
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent);
    // Drawn where the whole grab draws it: the offset of the part in the picture is its offset in the rectangle.
    m_widget->render(&picture, part.topLeft() - m_rect.topLeft(), QRegion(part),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    if (leavesBackground)
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QPixmap BandedGrab::picture() const
{
    return m_widget && isDone() ? m_picture : QPixmap();
}
