/*
 * Paints the saturation and value field of one hue and turns mouse positions into colours. State
 * changes only request a repaint; painting then draws a cached gradient, rebuilt when hue or width
 * differ, with the marker on top. colorSelected() comes from mouse input alone, while
 * colorChanged() also follows changes made by code, so a listener can tell the two apart.
 */
#include "editor/widgets/color/color_square.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMarkerRadius = 4;

} // namespace

ColorSquare::ColorSquare(QWidget* parent)
    : QFrame(parent)
{}

QColor ColorSquare::color() const
{
    return QColor::fromHsvF(m_hue, m_saturation, m_value, 1.0);
}

void ColorSquare::setSquareWidth(int width)
{
    m_squareWidth = width;
    update();
}

QSize ColorSquare::sizeHint() const
{
    return {m_squareWidth, m_squareWidth};
}

void ColorSquare::setColor(QColor c)
{
    // A grey reports hue -1, which becomes 0 here.
    m_hue = qMax(0.0, c.hueF());
    m_saturation = m_markerX;
    m_value = m_markerY;
    emit colorChanged(c);
    update();
}

void ColorSquare::poitionColor(double h, double s, double v)
{
    // Stored without clamping, because fromHsvF() accepts exactly -1 as "no hue"; another value
    // outside 0..1 would give an invalid colour.
    m_hue = h;
    m_saturation = m_markerX = s;
    m_value = m_markerY = v;
    emit colorChanged(QColor::fromHsvF(h, s, v, 1.0));
    update();
}

void ColorSquare::setHue(double h)
{
    m_hue = qBound(0.0, h, 1.0);
    update();
}

void ColorSquare::setSaturation(double s)
{
    m_saturation = qBound(0.0, s, 1.0);
    update();
}

void ColorSquare::setValue(double v)
{
    m_value = qBound(0.0, v, 1.0);
    update();
}

void ColorSquare::setCheckedColor(char checked)
{
    m_checkedColor = checked;
    update();
}

const QImage& ColorSquare::squareImage()
{
    // The exact comparison works because m_imageHue is a plain copy of m_hue. The first call
    // builds the image although both hues are 0, since an empty image has width 0.
    if (m_squareImage.width() == m_squareWidth && m_imageHue == m_hue)
        return m_squareImage;
    const int width = m_squareWidth;
    m_squareImage = QImage(width, width, QImage::Format_RGB32);
    for (int y = 0; y < width; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_squareImage.scanLine(y));
        // Row 0 has value 0 and is black. At the default width the last column has saturation
        // 197/198.
        for (int x = 0; x < width; ++x)
            line[x] = QColor::fromHsvF(m_hue, double(x) / width, double(y) / width, 1.0).rgb();
    }
    m_imageHue = m_hue;
    return m_squareImage;
}

void ColorSquare::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_squareWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage& image = squareImage();
    painter.drawImage(QRect(0, 0, m_squareWidth, m_squareWidth), image, image.rect());

    // The circle must contrast with what lies under it: black on the bright lower half, white on
    // the dark upper half.
    painter.setPen(QPen(m_value > 0.5 ? Qt::black : Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(m_squareWidth * m_markerX - kMarkerRadius, m_squareWidth * m_markerY - kMarkerRadius,
                               2 * kMarkerRadius, 2 * kMarkerRadius));
}

void ColorSquare::mousePressEvent(QMouseEvent* event)
{
    // A press only starts the drag; the colour follows the moves and the release.
    event->accept();
}

void ColorSquare::mouseMoveEvent(QMouseEvent* event)
{
    pickAt(event->pos());
}

void ColorSquare::mouseReleaseEvent(QMouseEvent* event)
{
    pickAt(event->pos());
}

void ColorSquare::pickAt(const QPoint& position)
{
    if (m_squareWidth <= 0)
        return;
    // Measured from the widget's centre: with widget and square both 198 wide, x = 148 gives 49 /
    // 198 + 0.5, about 0.75. Drags beyond the edge are clamped.
    m_markerX = qBound(0.0, double(position.x() - width() / 2) / m_squareWidth + 0.5, 1.0);
    m_markerY = qBound(0.0, double(position.y() - height() / 2) / m_squareWidth + 0.5, 1.0);
    m_saturation = m_markerX;
    m_value = m_markerY;
    // Emitted only after the state is complete, since a listener may read color() at once.
    emit colorSelected();
    emit colorChanged(color());
    update();
}
