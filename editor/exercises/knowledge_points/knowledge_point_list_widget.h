#pragma once

#include <QFrame>

class Courseware;
class EmptyNote;
class KnowledgePointListView;
class QLabel;
class QScrollArea;

/// The knowledge point panel of the editor view: a title bar and the captions of the columns over the scrolling list of
/// the courseware's points. Delete removes the selected points, F2 renames the first of them.
class KnowledgePointListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit KnowledgePointListWidget(Courseware* courseware, QWidget* parent = nullptr);

    KnowledgePointListView* view() const { return m_view; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// As wide as every point's name and page show whole in, beside a scroll bar.
    QSize sizeHint() const override;
    /// Fits the list to the viewport's width, making room for the vertical scroll bar when the rows need it.
    void resizeViewToContent();

signals:
    /// A story time of the first story, in milliseconds.
    void gotoRequested(qint64 time);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Shares the room beside the time between the names and the page titles so that as many of them as can show
    /// whole, and sets the captions over the columns of rows `rowWidth` wide.
    void fitColumns(int rowWidth);

    QScrollArea* m_area = nullptr;
    QFrame* m_captions = nullptr;
    QLabel* m_pageCaption = nullptr;
    KnowledgePointListView* m_view = nullptr;
    EmptyNote* m_emptyNote = nullptr;
};
