#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

class LineEdit;
class PageListView;
class QLabel;
class QPushButton;
class Story;

/// One story of the story list: a title panel with the expand button, the story's number and its title, over the
/// thumbnail list of its pages. The title is renamed in place through an undo command; Escape cancels. The story is
/// borrowed. GUI thread only.
class StoryListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    /// The longest title that may be typed.
    static constexpr int kMaxTitleLength = 30;

    StoryListViewItem(int index, Story* story, QWidget* parent = nullptr);

    const Story* story() const { return m_story; }
    PageListView* pageList() const { return m_pages; }
    QWidget* titlePanel() const { return m_titlePanel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* numberLabel() const { return m_number; }
    QString text() const { return m_title; }
    bool isSelected() const { return m_selected; }
    bool isExpanded() const;

    void setText(const QString& title);
    void setSelected(bool selected);
    void setIndex(int index);
    void setTitlePanelVisible(bool visible);
    void setExpanded(bool expanded);
    /// Whether the page's thumbnail shows in `widget`; never for a collapsed story.
    bool itemIsVisibleTo(int pageIndex, QWidget* widget) const;
    void copy();
    void cut();
    bool paste();
    void del();
    void editTitle();
    void selectAll();
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    void resizeToContent(int width);
    void repolish();

signals:
    void pressed();
    void ensureVisibleRequest(const QPoint& point, int xmargin, int ymargin);
    void resized();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTitle();
    void onTitleEdited(const QString& text);

    QPointer<Story> m_story;
    QString m_title;
    bool m_selected = false;
    QFrame* m_titlePanel;
    QPushButton* m_expand;
    QLabel* m_number;
    QLabel* m_titleLabel;
    PageListView* m_pages;
    QPointer<LineEdit> m_titleEdit;
};
