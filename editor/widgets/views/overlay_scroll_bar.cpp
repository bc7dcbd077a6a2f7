#include "editor/widgets/views/overlay_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea* area)
    : QScrollBar(Qt::Vertical, area)
    , m_area(area)
    , m_viewport(area->viewport())
{
    setObjectName(QStringLiteral("overlay_scroll_bar"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = area->verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::follow);
    connect(own, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    m_viewport->installEventFilter(this);
    follow();
}

void OverlayScrollBar::follow()
{
    if (!m_area)
        return;
    const QScrollBar* own = m_area->verticalScrollBar();
    setRange(own->minimum(), own->maximum());
    setSingleStep(own->singleStep());
    // The area sets its bar's page after its range; a page is the viewport's height in any case.
    setPageStep(m_area->viewport()->height());
    setValue(own->value());
    setVisible(own->maximum() > own->minimum());
    place();
}

void OverlayScrollBar::place()
{
    if (!m_area)
        return;
    const QRect viewport = m_area->viewport()->geometry();
    const int width = sizeHint().width();
    setGeometry(viewport.right() + 1 - width, viewport.top(), width, viewport.height());
    raise();
}

bool OverlayScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport also reports its own destruction, when the area is no longer one: the area is looked at only when
    // the viewport moved or took a new size.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == m_viewport)
        follow();
    return QScrollBar::eventFilter(watched, event);
}
