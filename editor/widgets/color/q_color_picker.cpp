/*
 * Shows a hue and saturation field and lets the mouse choose a point in it. resizeEvent renders
 * the field into m_field, so a painting only copies that picture and draws the cross over it.
 * Mouse positions are made relative to the contents, turned into hue and saturation by huePt and
 * satPt, clamped by setCol and then announced with newCol; colPt goes the other way to place the
 * cross.
 */
#include "editor/widgets/color/q_color_picker.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFieldValue = 200;
constexpr int kCrossArm = 9; // The cross reaches this far to each side, two pixels thick.

} // namespace

QColorPicker::QColorPicker(QWidget* parent)
    : QFrame(parent)
{
    setCol(150, 255);
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize QColorPicker::sizeHint() const
{
    return {220 + 2 * frameWidth(), 200 + 2 * frameWidth()};
}

void QColorPicker::setCrossVisible(bool visible)
{
    if (visible == m_crossVisible)
        return;
    m_crossVisible = visible;
    update();
}

QPoint QColorPicker::colPt() const
{
    const QRect r = contentsRect();
    // In contents 220 wide, hue 150 lands at 210 * 219 / 360 = 127, and hue 0 at the right edge,
    // 219.
    return {(360 - m_hue) * (r.width() - 1) / 360, (255 - m_saturation) * (r.height() - 1) / 255};
}

int QColorPicker::huePt(const QPoint& p) const
{
    const int w = contentsRect().width() - 1;
    // Not clamped: the left edge gives 360 and points outside the field go further, which
    // setCol(int, int) brings back into range. Whole-number division loses a little, so x 127 in
    // contents 220 wide reads as 152.
    return w > 0 ? 360 - p.x() * 360 / w : 0;
}

int QColorPicker::satPt(const QPoint& p) const
{
    const int h = contentsRect().height() - 1;
    return h > 0 ? 255 - p.y() * 255 / h : 0;
}

void QColorPicker::setCol(const QPoint& p)
{
    setCol(huePt(p), satPt(p));
}

void QColorPicker::setCol(int h, int s)
{
    const int hue = qBound(0, h, 359);
    const int saturation = qBound(0, s, 255);
    if (hue == m_hue && saturation == m_saturation)
        return;
    // The old cross's place must be taken before the fields change; joined with the new one it
    // limits the repaint to the area around both. A cross covers 20 by 20 pixels, from 9 before
    // its point to 10 after.
    QRect area(colPt(), QSize(20, 20));
    m_hue = hue;
    m_saturation = saturation;
    area |= QRect(colPt(), QSize(20, 20));
    area.translate(contentsRect().topLeft() + QPoint(-kCrossArm, -kCrossArm));
    repaint(area);
}

void QColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    setCol(event->pos() - contentsRect().topLeft());
    emit newCol(m_hue, m_saturation);
}

void QColorPicker::mousePressEvent(QMouseEvent* event)
{
    setCol(event->pos() - contentsRect().topLeft());
    emit newCol(m_hue, m_saturation);
}

void QColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect r = contentsRect();
    painter.drawPixmap(r.topLeft(), m_field);
    if (!m_crossVisible)
        return;
    const QPoint pt = colPt() + r.topLeft();
    painter.fillRect(QRect(QPoint(pt.x() - kCrossArm, pt.y()), QPoint(pt.x() + kCrossArm + 1, pt.y() + 1)), Qt::black);
    painter.fillRect(QRect(QPoint(pt.x(), pt.y() - kCrossArm), QPoint(pt.x() + 1, pt.y() + kCrossArm + 1)), Qt::black);
}

void QColorPicker::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width() - 2 * frameWidth();
    const int h = height() - 2 * frameWidth();
    if (w <= 0 || h <= 0) {
        m_field = QPixmap();
        return;
    }
    // Keeps the divisors at least 1 for a field one pixel wide or high.
    const int wd = qMax(1, contentsRect().width() - 1);
    const int ht = qMax(1, contentsRect().height() - 1);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The same mapping as huePt, but the 360 at the left edge wraps to 0, because fromHsv
            // takes hues up to 359.
            const int hue = (360 - x * 360 / wd) % 360;
            line[x] = QColor::fromHsv(hue, qBound(0, 255 - y * 255 / ht, 255), kFieldValue).rgb();
        }
    }
    m_field = QPixmap::fromImage(image);
}
