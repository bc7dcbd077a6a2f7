#include "editor/canvas/page_view/banded_grab.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

BandedGrab::BandedGrab(QWidget& widget, const QRect& rect)
    : m_widget(&widget)
    , m_rect(rect)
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
        m_picture = QPixmap((QSizeF(m_rect.size()) * ratio).toSize());
        m_picture.setDevicePixelRatio(ratio);
        // A grab fills the picture of a widget that may leave pixels unpainted with transparency first, which also
        // gives it an alpha channel. Which widgets those are Qt keeps to itself: a grab of one pixel tells.
        if (m_widget->grab(QRect(m_rect.topLeft(), QSize(1, 1))).hasAlphaChannel())
            m_picture.fill(Qt::transparent);
    }
    const QRect band(m_rect.left(), m_rect.top() + m_drawn, m_rect.width(), std::min(rows, m_rect.height() - m_drawn));
    // Drawn where the whole grab draws it: the offset of the band in the picture is its offset in the rectangle.
    m_widget->render(&m_picture, band.topLeft() - m_rect.topLeft(), QRegion(band),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    m_drawn += band.height();
}

QPixmap BandedGrab::picture() const
{
    return m_widget && isDone() ? m_picture : QPixmap();
}
