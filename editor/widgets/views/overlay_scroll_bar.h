#pragma once

#include <QPointer>
#include <QScrollBar>

class QAbstractScrollArea;

/// A vertical scroll bar over the right edge of a scroll area's viewport, in place of the area's own bar, so that the
/// area's content keeps its width when the bar comes and goes; the content leaves the bar's width free at its right.
/// The area's own bar, hidden, still does the scrolling (wheel, keys, ensureVisible); this one mirrors it both ways
/// and shows only while there is something to scroll. A child of the area.
class OverlayScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit OverlayScrollBar(QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void place();

    QPointer<QAbstractScrollArea> m_area;
    QPointer<QWidget> m_viewport;
};
