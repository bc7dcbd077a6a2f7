/*
 * Draws a circle's outline and, over it, a filled sector whose size follows the stored angle.
 */
#include "editor/widgets/painted/pie_frame.h"

#include "resources/tokens.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr QRect kPieRect(1, 1, 13, 13);
constexpr int kSixteenths = 16; // QPainter's angles are sixteenths of a degree.

} // namespace

PieFrame::PieFrame(QWidget* parent)
    : QFrame(parent)
{}

void PieFrame::setAngle(int degrees)
{
    // Kept as given, without a clamp to 0 to 360.
    m_angle = degrees;
    update();
}

void PieFrame::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent(tokens::kAccent);
    painter.setPen(QPen(accent, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPie(kPieRect, 0, 360 * kSixteenths);
    painter.setBrush(accent);
    // A negative span runs clockwise in QPainter: 90 degrees become -1440 sixteenths, the quarter
    // from 3 o'clock down to 6.
    painter.drawPie(kPieRect, 0, -m_angle * kSixteenths);
}
