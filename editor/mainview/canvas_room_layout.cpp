/*
 * Splits an area between a canvas and a strip beneath it, letting the upper part of the strip
 * overlap the canvas. The size hints and setGeometry() both go through stripRoom(), so the space
 * asked for and the space handed out follow one rule. The first item added becomes the canvas and
 * the second the strip, which the constructor's order of calls relies on.
 */
#include "editor/mainview/canvas_room_layout.h"

#include "editor/variables/states/state_edit_view.h"

#include <QWidget>

#include <algorithm>

CanvasRoomLayout::CanvasRoomLayout(QWidget* canvas, StateEditView* strip, QWidget* parent)
    : QLayout(parent)
    , m_stripView(strip)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    addWidget(canvas);
    addWidget(strip);
    // Drawn over the canvas where the two meet.
    strip->raise();
}

// QLayout leaves its items to the subclass. Once the canvas is taken, index 0 means the strip, so
// taking index 0 repeatedly empties both.
CanvasRoomLayout::~CanvasRoomLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void CanvasRoomLayout::addItem(QLayoutItem* item)
{
    if (!m_canvas)
        m_canvas = item;
    else if (!m_strip)
        m_strip = item;
    else
        delete item;
}

int CanvasRoomLayout::count() const
{
    return (m_canvas ? 1 : 0) + (m_strip ? 1 : 0);
}

QLayoutItem* CanvasRoomLayout::itemAt(int index) const
{
    if (index == 0)
        return m_canvas ? m_canvas : m_strip;
    if (index == 1 && m_canvas)
        return m_strip;
    return nullptr;
}

QLayoutItem* CanvasRoomLayout::takeAt(int index)
{
    QLayoutItem* taken = itemAt(index);
    if (taken == m_canvas)
        m_canvas = nullptr;
    else if (taken == m_strip)
        m_strip = nullptr;
    return taken;
}

// A strip 200 high that lays 80 over the canvas needs 120 of its own, so with a canvas of 600 the
// layout asks for 720. The clamp keeps the result between 0 and the strip's height.
int CanvasRoomLayout::stripRoom(int stripHeight) const
{
    const int over = m_stripView ? m_stripView->heightOverCanvas() : 0;
    return stripHeight - std::clamp(over, 0, stripHeight);
}

QSize CanvasRoomLayout::combined(const QSize& canvas, const QSize& strip) const
{
    return QSize(std::max(canvas.width(), strip.width()), canvas.height() + stripRoom(strip.height()));
}

QSize CanvasRoomLayout::sizeHint() const
{
    const QSize canvas = m_canvas ? m_canvas->sizeHint() : QSize(0, 0);
    const QSize strip = m_strip && !m_strip->isEmpty() ? m_strip->sizeHint() : QSize(0, 0);
    return combined(canvas, strip);
}

QSize CanvasRoomLayout::minimumSize() const
{
    const QSize canvas = m_canvas ? m_canvas->minimumSize() : QSize(0, 0);
    const QSize strip = m_strip && !m_strip->isEmpty() ? m_strip->minimumSize() : QSize(0, 0);
    return combined(canvas, strip);
}

void CanvasRoomLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    int stripHeight = 0;
    if (m_strip && !m_strip->isEmpty()) {
        const int wanted =
            std::clamp(m_strip->sizeHint().height(), m_strip->minimumSize().height(), m_strip->maximumSize().height());
        stripHeight = std::min(wanted, area.height());
        // QRect::bottom() is top + height - 1, hence the + 1 that ends the strip flush with the
        // area.
        m_strip->setGeometry(QRect(area.left(), area.bottom() + 1 - stripHeight, area.width(), stripHeight));
    }
    if (m_canvas)
        m_canvas->setGeometry(QRect(area.topLeft(), QSize(area.width(), area.height() - stripRoom(stripHeight))));
}
