#pragma once

#include <QFrame>
#include <QList>

class Courseware;
class QVBoxLayout;
class Story;
class StoryListViewItem;

/// The column of the story list's items, one per story of the courseware in its order, the current story's item
/// selected. It has no scrolling of its own: the panel around it sizes it from its height for a width. The
/// courseware is borrowed and outlives the view. GUI thread only.
class StoryListView : public QFrame
{
    Q_OBJECT

public:
    StoryListView(Courseware* courseware, QWidget* parent = nullptr);

    const QList<StoryListViewItem*>& items() const { return m_items; }
    /// Null out of range.
    StoryListViewItem* itemAt(int index) const;
    void setItemExpanded(int index, bool expanded);
    /// Shows only the story at `index`, open and without its title; any other index shows them all.
    void filterItem(int index);
    /// Whether the item shows in `widget`.
    bool itemIsVisibleTo(int index, QWidget* widget) const;
    /// The first item whose geometry holds the point, in the view's coordinates; -1 for none.
    int hit(const QPoint& point) const;

    // On the current story; nothing without one.
    void prevPage();
    void nextPage();
    void copy();
    void cut();
    bool paste();
    void del();
    /// -1 renames the current story.
    void rename(int index);
    void selectAll();

    int heightForWidth(int width) const override;
    void resizeToContent(int width);

signals:
    void ensureVisibleRequest(int x, int y, int xmargin, int ymargin);
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onStoryInserted(Story* story, int index);
    void onStoryAboutToBeRemoved(Story* story);
    void onCoursewareAboutToBeReset();
    void onCurrentStoryChanged(Story* story);
    void onItemPressed();

    StoryListViewItem* currentItem() const;
    /// Makes the story current with its first page as one undo step, or directly when it has no page.
    void makeCurrent(const Story* story, bool evenWithoutPages);
    void renumberFrom(int index);

    Courseware* m_courseware;
    QVBoxLayout* m_itemLayout;
    QList<StoryListViewItem*> m_items;
};
