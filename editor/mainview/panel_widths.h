#pragma once

#include <QList>
#include <QObject>

class QSplitter;

/// Keeps the widths of a horizontal splitter's panels as the teacher wants them while the window changes, and lets one
/// section, the canvas, take what the window gives or takes: the splitter alone would scale every section alike.
///
/// The wanted widths are the stored ones, each shown panel at least at its default (a narrower one was most often left
/// by a window too small for it), or the defaults, until the teacher moves a handle or keepShownSizes() is called. In a
/// window narrower than the one they were wanted in, a panel keeps its share of the width, but no less than its
/// default; where the canvas would go below its minimum, the panels narrow towards their defaults, then towards their
/// minimums, each by its share of what it has above them; below the minimums of all, the splitter shares the loss as
/// it does. A window that grows again gives the panels back their wanted widths. A panel of width 0 stays hidden.
/// The splitter owns this object.
class PanelWidths : public QObject
{
    Q_OBJECT

public:
    /// `defaults` are the sections' sizes, for a splitter of their sum, when `stored` does not hold one for each.
    PanelWidths(QSplitter* splitter, int canvasSection, const QList<int>& defaults, const QList<int>& stored);

    /// The sizes shown now are the ones wanted, as after the teacher moved a handle.
    void keepShownSizes();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QSplitter* m_splitter;
    int m_canvasSection;
    QList<int> m_defaults;
    QList<int> m_wanted;
};
