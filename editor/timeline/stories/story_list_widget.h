#pragma once

#include <QFrame>
#include <QList>
#include <QMetaObject>

#include <functional>

class Courseware;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class Story;
class StoryListView;

/// The editor's navigation panel of one courseware: its stories in order, each with the thumbnails of its pages,
/// where stories are added, renamed, filtered and deleted, pages added (blank or from the template courseware) and
/// made current, and where the thumbnails of the pages in sight are asked for. Every edit is an undo command on the
/// one stack; the panel then follows the document's signals. The courseware is borrowed and outlives the panel.
/// GUI thread only.
class StoryListWidget : public QFrame
{
    Q_OBJECT

public:
    /// Renders and stores the thumbnails of the pages of those ids.
    using SnapshotGrabber = std::function<void(const QList<int>& pageIds)>;
    /// How long the panel gathers insertions and scrolling before it asks for thumbnails.
    static constexpr int kSnapshotDelayMs = 25;

    StoryListWidget(Courseware* courseware, QWidget* parent = nullptr);

    /// Until one is given, no thumbnails are asked for.
    void setSnapshotGrabber(SnapshotGrabber grabber) { m_grabber = std::move(grabber); }
    StoryListView* view() const { return m_view; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QComboBox* filter() const { return m_filter; }

    void prevPage();
    void nextPage();
    void updateUiStatus();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onNew();
    void onNewPage();
    void onNewPageFromTemplate();
    /// Asks, then removes the story at `index`.
    void onDelete(int index);
    void showContextMenu(const QPoint& pos);
    void updatePageCountUiStatus();
    void updateSnapshots();
    void resizeViewToContent();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    QWidget* setupTitleBar();
    void onStoryInserted(Story* story, int index);
    void onStoryAboutToBeRemoved(Story* story);
    void onCoursewareReset();
    /// Sizes the view from the event loop, once for all that asked before.
    void scheduleResizeToContent();
    void onCurrentStoryChanged(Story* story);
    void onCurrentChanged(int index);
    void onStoryTitleChanged();
    /// Makes every filter entry from `from` on read its number and the title of the story there.
    void renumberFilter(int from);
    /// Copies a template page, with its resources, behind the current page.
    void pasteTemplatePage(int pageId);
    /// Whether a key is one of the page-navigation keys, which it then handles.
    bool navigate(const QKeyEvent& event);

    Courseware* m_courseware;
    QScrollArea* m_scrollArea;
    QComboBox* m_filter;
    StoryListView* m_view;
    QTimer* m_snapshotTimer;
    QPushButton* m_addPage;
    QPushButton* m_addPageFromTemplate;
    QLabel* m_pageNumber;
    bool m_refreshing = false;
    bool m_resizeScheduled = false;
    SnapshotGrabber m_grabber;
};
