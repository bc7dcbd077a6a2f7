#pragma once

#include <QFrame>
#include <QList>

class Courseware;
class KnowledgePointListViewItem;
class Page;
class QVBoxLayout;

namespace ztc {
struct KnowledgePoint;
}

/// The rows of the courseware's knowledge points, ordered by the position of their page in the first story and then
/// by time, with selection, renaming, deletion and the jump to a point. It follows the knowledge point manager, the
/// courseware's reset and the first story's pages. The courseware outlives the view.
class KnowledgePointListView : public QFrame
{
    Q_OBJECT

public:
    explicit KnowledgePointListView(Courseware* courseware, QWidget* parent = nullptr);
    ~KnowledgePointListView() override;

    const QList<KnowledgePointListViewItem*>& items() const { return m_items; }
    KnowledgePointListViewItem* itemAt(const QPoint& pos) const;

    /// Removes the points of the selected rows; false when none is selected.
    bool del();
    /// Opens the name editor of the first selected row; false when none is selected.
    bool rename();
    void clearSelection();
    void sortItems();
    void updateItems();

signals:
    /// A story time of the first story, in milliseconds.
    void gotoRequested(qint64 time);
    /// The number of rows changed.
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    KnowledgePointListViewItem* addItem(ztc::KnowledgePoint* point);
    void onCoursewareReset();
    void onCoursewareAboutToBeCleared();
    void onKnowledgePointInserted(int index, ztc::KnowledgePoint* point);
    void onKnowledgePointAboutToBeRemoved(int index);
    void onPageInserted(Page* page, int index);
    void watchPage(Page* page);
    void onItemDoubleClicked(KnowledgePointListViewItem* item);
    void showContextMenu(const QPoint& pos);

    Courseware* m_courseware;
    QList<KnowledgePointListViewItem*> m_items;
    QVBoxLayout* m_itemsLayout = nullptr;
};
