/*
 * Paints a table's header band and turns the stream of resize signals during a drag into one
 * report. A mouse press starts the tracking, each resize overwrites the noted section and size,
 * and the release reports the last one. Painting goes through the sections in order and draws the
 * outline at the end.
 */
#include "editor/table/element_table_header_view.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

ElementTableHeaderView::ElementTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &ElementTableHeaderView::onSectionResized);
}

void ElementTableHeaderView::onSectionResized(int logicalIndex, int /*oldSize*/, int newSize)
{
    // Resizes made by the program arrive here too, so this only takes notes. A drag through 80, 95
    // and 110 pixels leaves 110.
    m_resized = true;
    m_lastIndex = logicalIndex;
    m_lastSize = newSize;
}

bool ElementTableHeaderView::event(QEvent* event)
{
    if (event->type() == QEvent::CursorChange)
        emit cursorChanged(cursor());
    // The base class still needs the event, whether or not it was reported.
    return QHeaderView::event(event);
}

void ElementTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    QHeaderView::mousePressEvent(event);
    m_pressed = true;
    // Drops what was noted before the press, so that a click without a drag does not report an
    // earlier resize made by the program.
    m_resized = false;
}

void ElementTableHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    // Sent before the flags are cleared: isPressed() is still true in the slots.
    if (m_pressed && m_resized)
        emit sectionSizeChanged(m_lastIndex, m_lastSize);
    m_pressed = false;
    m_resized = false;
}

void ElementTableHeaderView::paintEvent(QPaintEvent* event)
{
    // The column labels are read from the model below.
    if (!model())
        return;
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int x1 = area.left();
    const int y1 = area.top();
    const int w = area.width();
    const int h = area.height();

    painter.setPen(Qt::NoPen);
    // Stays a pixel inside the area, as the outline is translucent and would show the fill through
    // it.
    painter.fillRect(QRect(x1 + 1, y1 + 1, w - 2, h - 2), QColor(238, 238, 238, 102));

    const QPen linePen(QBrush(QColor(208, 208, 208, 102)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen textPen(QBrush(QColor(136, 136, 136)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    const int sections = count();
    // Where the next section starts: sizes of 80 and 60 put the third at 140. This matches the
    // sections only while the band is not scrolled and they keep their logical order.
    int offset = 0;
    for (int i = 0; i < sections; ++i) {
        const int size = sectionSize(i);
        if (orientation() == Qt::Horizontal) {
            painter.setPen(textPen);
            painter.drawText(QRect(offset, y1, size, h), Qt::AlignCenter | Qt::TextSingleLine,
                             model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString());
            // The last section gets no separator, since the outline closes the band.
            if (i != sections - 1) {
                painter.setPen(linePen);
                painter.drawLine(offset + size, y1, offset + size, y1 + h);
            }
        } else {
            painter.setPen(textPen);
            // Rows are numbered from their index, so row 0 shows "1"; the model's labels are not
            // used here.
            painter.drawText(QRect(x1, offset, w, size), Qt::AlignCenter | Qt::TextSingleLine, QString::number(i + 1));
            if (i != sections - 1) {
                painter.setPen(linePen);
                painter.drawLine(x1, offset + size, x1 + w, offset + size);
            }
        }
        offset += size;
    }

    painter.setPen(linePen);
    // Three sides each: the bottom of the column band and the right of the row band, where the
    // cells adjoin, stay open.
    if (orientation() == Qt::Horizontal) {
        painter.drawLine(x1, y1, x1, y1 + h);
        painter.drawLine(x1, y1, x1 + w, y1);
        painter.drawLine(x1 + w, y1, x1 + w, y1 + h);
    } else {
        painter.drawLine(x1, y1, x1 + w, y1);
        painter.drawLine(x1, y1, x1, y1 + h);
        painter.drawLine(x1, y1 + h, x1 + w, y1 + h);
    }
}
