#pragma once

#include <QFrame>

class Courseware;
class EmptyNote;
class KnowledgePointListView;
class QLabel;
class QScrollArea;

/// The knowledge point panel of the editor view: a title bar over the scrolling list of the courseware's points.
/// Delete removes the selected points, F2 renames the first of them.
class KnowledgePointListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit KnowledgePointListWidget(Courseware* courseware, QWidget* parent = nullptr);

    KnowledgePointListView* view() const { return m_view; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Fits the list to the viewport's width, making room for the vertical scroll bar when the rows need it.
    void resizeViewToContent();

signals:
    /// A story time of the first story, in milliseconds.
    void gotoRequested(qint64 time);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Gives the page column of the rows and its caption the width of the longest page title, as far as the names
    /// keep what they ask for, or at least as much room, and the panel's title its own.
    void fitPageColumn(int rowWidth);

    QScrollArea* m_area = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_pageCaption = nullptr;
    KnowledgePointListView* m_view = nullptr;
    EmptyNote* m_emptyNote = nullptr;
};
