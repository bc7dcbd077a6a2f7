/*
 * Draws a gradient bar with a picture handle and turns a left click into a value. The bar comes
 * from m_colors alone: the colour setters rewrite that list and ask for a repaint, and gradient()
 * builds the brush from it anew at each painting. Calling setFirstColor and then setLastColor
 * leaves a two-colour bar, since the first cuts the list down to one colour and the second
 * appends.
 */
#include "editor/widgets/color/gradient_slider.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kHandlePicture = QStringLiteral(":/images/color/color_wheel_hover.png");
constexpr int kGrooveInset = 4; // The groove leaves this much room at its right end and above it.

} // namespace

GradientSlider::GradientSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The slider filters its own events, so eventFilter sees a press before QSlider's own mouse
    // handling does.
    installEventFilter(this);
}

void GradientSlider::setBackground(const QBrush& background)
{
    m_background = background;
    update();
}

void GradientSlider::setColors(const QVector<QColor>& colors)
{
    m_colors = colors;
    update();
}

QLinearGradient GradientSlider::gradient() const
{
    QLinearGradient gradient(0, 0, orientation() == Qt::Horizontal ? 1 : 0, orientation() == Qt::Horizontal ? 0 : 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    const int n = m_colors.size();
    // Three colours get stops at 0, 0.5 and 1; a single one goes to 0, which avoids dividing by
    // zero.
    for (int i = 0; i < n; ++i)
        gradient.setColorAt(n > 1 ? double(i) / (n - 1) : 0, m_colors.at(i));
    return gradient;
}

void GradientSlider::setGradient(const QLinearGradient& gradient)
{
    m_colors.clear();
    // A gradient without stops reports black and white here, so the list does not end up empty.
    for (const QGradientStop& stop : gradient.stops())
        m_colors.append(stop.second);
    update();
}

void GradientSlider::setFirstColor(const QColor& color)
{
    m_colors = {color};
    update();
}

void GradientSlider::setLastColor(const QColor& color)
{
    m_colors.append(color);
    update();
}

QColor GradientSlider::firstColor() const
{
    return m_colors.isEmpty() ? QColor() : m_colors.first();
}

QColor GradientSlider::lastColor() const
{
    return m_colors.isEmpty() ? QColor() : m_colors.last();
}

bool GradientSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && width() > 0) {
            // Maps the click across the full width and drops the fraction: x 50 of 200 on a range
            // of 0 to 359 gives 89.
            const int v = int(double(qRound(press->localPos().x())) / width() * (maximum() - minimum()) + minimum());
            if (v != sliderPosition()) {
                setValue(v);
                emit pressedColorSlider(v);
            }
        }
    }
    return QSlider::eventFilter(watched, event);
}

void GradientSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QRect groove(QPoint(0, kGrooveInset), QPoint(w - 1 - kGrooveInset, (h - 1) - h / 2));
    painter.setPen(QPen(Qt::black, 0.1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The pattern goes first so that it shows through translucent colours.
    painter.fillRect(groove, m_background);
    painter.fillRect(groove, QBrush(gradient()));

    const QPixmap handle(kHandlePicture);
    const int range = maximum() - minimum();
    int x = range > 0 ? int(double(w - kGrooveInset) * (value() - minimum()) / range) : 0;
    if (x + handle.width() > w - kGrooveInset)
        x = w - kGrooveInset - handle.width();
    painter.drawPixmap(QRect(x, 0, handle.width(), handle.height() - 3), handle, handle.rect());
}
