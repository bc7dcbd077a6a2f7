/*
 * Sets a title bar and a filter box over a scroll area holding the story column, and keeps them in
 * step with the courseware through its signals. Filter entry 0 stands for all stories, so story i
 * is entry i + 1. Buttons, menu and keys push undo commands or hand the work to the column. When
 * the column reports a changed size, one queued pass sizes it anew and starts a single-shot timer,
 * whose timeout gathers the pages in sight that lack a thumbnail and gives their ids to the
 * grabber.
 */
#include "editor/timeline/stories/story_list_widget.h"

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/services/util/system.h"
#include "editor/timeline/stories/story_list_view.h"
#include "editor/timeline/stories/story_list_view_item.h"
#include "editor/timeline/stories/template_page_list_widget.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/for_command.h"
#include "editor/undo/stories/paste_pages_command.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/views/overlay_scroll_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidgetAction>

#include <utility>

namespace {

const QSize kTemplatePickerSize(314, 394);

QPushButton* titleButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

QString filterText(int index, const Story* story)
{
    // Index 2 with the title "Intro" gives "3 Intro"; without a story only the number is left. The
    // title is filled in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("%1 %2").arg(index + 1).arg(story ? story->title() : QString());
}

} // namespace

StoryListWidget::StoryListWidget(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
{
    setupUi();
}

QWidget* StoryListWidget::setupTitleBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("title_bar"));
    auto* title = new QLabel(tr("StoryList"), bar);
    title->setObjectName(QStringLiteral("title_bar_text"));
    m_pageNumber = new QLabel(bar);
    m_pageNumber->setObjectName(QStringLiteral("page_number"));
    QPushButton* addStory = titleButton(QStringLiteral("add_story"), tr("New Story"), bar);
    addStory->setFlat(true);
    addStory->hide();
    m_addPage = titleButton(QStringLiteral("add_page"), tr("New Page"), bar);
    m_addPage->setEnabled(false);
    m_addPageFromTemplate = titleButton(QStringLiteral("add_page_from_tmpl"), tr("New Page From Template"), bar);
    // Shown by updateUiStatus once there is a template courseware with pages.
    m_addPageFromTemplate->hide();

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addWidget(m_pageNumber, 1);
    layout->addSpacing(6);
    layout->addWidget(addStory);
    layout->addSpacing(6);
    auto* pages = new QHBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(4);
    pages->addWidget(m_addPage);
    pages->addWidget(m_addPageFromTemplate);
    layout->addLayout(pages);

    connect(addStory, &QPushButton::clicked, this, &StoryListWidget::onNew);
    connect(m_addPage, &QPushButton::clicked, this, &StoryListWidget::onNewPage);
    connect(m_addPageFromTemplate, &QPushButton::clicked, this, &StoryListWidget::onNewPageFromTemplate);
    return bar;
}

void StoryListWidget::setupUi()
{
    m_snapshotTimer = new QTimer(this);
    // Starting a running timer begins its wait again, so a burst ends in one pass: starts at 0, 10
    // and 20 ms give a single timeout at about 45 ms.
    m_snapshotTimer->setSingleShot(true);
    m_snapshotTimer->setInterval(kSnapshotDelayMs);
    connect(m_snapshotTimer, &QTimer::timeout, this, &StoryListWidget::updateSnapshots);

    QWidget* titleBar = setupTitleBar();

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    // With this delegate the style sheet's item rules also reach the rows of the popup.
    m_filter->setItemDelegate(new QStyledItemDelegate(m_filter));
    m_filter->addItem(tr("All Pages"));
    m_filter->setEnabled(false);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(15, 0, 15, 0);
    filterRow->addWidget(m_filter);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The thumbnails keep their size when the pages outgrow the panel: the bar stands in the rows' right margin.
    new OverlayScrollBar(m_scrollArea);
    m_scrollArea->setAutoFillBackground(false);
    // Made without a parent, since setWidget makes the scroll area its owner.
    m_view = new StoryListView(m_courseware);
    m_scrollArea->setWidget(m_view);
    m_scrollArea->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(titleBar);
    layout->addLayout(filterRow);
    layout->addWidget(m_scrollArea, 1);

    // Stories already there take the same path as later ones. It uses the timer, the title bar's
    // widgets, the filter and the view, so all of these must exist by now.
    for (int i = 0; i < m_courseware->storyCount(); ++i)
        onStoryInserted(m_courseware->storyAt(i), i);
    setEnabled(!m_courseware->id().isEmpty());
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::ClickFocus);

    connect(this, &QWidget::customContextMenuRequested, this, &StoryListWidget::showContextMenu);
    connect(m_courseware, &Courseware::storyInserted, this, &StoryListWidget::onStoryInserted);
    connect(m_courseware, &Courseware::storyAboutToBeRemoved, this, &StoryListWidget::onStoryAboutToBeRemoved);
    connect(m_courseware, &Courseware::modelReset, this, &StoryListWidget::onCoursewareReset);
    connect(m_courseware->selectionModel(), &CoursewareSelectionModel::currentStoryChanged, this,
            &StoryListWidget::onCurrentStoryChanged);
    // The overload without arguments is picked on purpose: the other one would take the scroll
    // position as the interval.
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, m_snapshotTimer, qOverload<>(&QTimer::start));
    connect(m_filter, qOverload<int>(&QComboBox::currentIndexChanged), this, &StoryListWidget::onCurrentChanged);
    // Queued, so the scrolling waits until the code that asked for it has returned to the event
    // loop.
    connect(m_view, &StoryListView::ensureVisibleRequest, m_scrollArea, &QScrollArea::ensureVisible,
            Qt::QueuedConnection);
    connect(m_view, &StoryListView::resized, this, &StoryListWidget::scheduleResizeToContent);
    // Fills the page counter for a story that was current before the connections were made; the
    // argument itself is not used.
    onCurrentStoryChanged(m_courseware->selectionModel()->currentStoryToEdit());
}

// Following the courseware

void StoryListWidget::onStoryInserted(Story* story, int index)
{
    {
        // An insertion before the chosen entry shifts the current index, and the signal for that
        // would be handled as a choice by the user.
        const QSignalBlocker blocker(m_filter);
        m_filter->insertItem(index + 1, filterText(index, story));
    }
    // The entries behind the new one move up by one. A story inserted at 1 becomes entry 2, so
    // entries from 3 on are written again.
    renumberFilter(index + 2);
    connect(story, &Story::titleChanged, this, &StoryListWidget::onStoryTitleChanged);
    // Once for each story: the counter reads whichever story is current.
    connect(story->selectionModel(), &StorySelectionModel::currentPageChanged, this,
            &StoryListWidget::updatePageCountUiStatus);
    // The page is still counted while this signal is sent; the queued call reads the count from
    // the event loop, after the removal.
    connect(story, &Story::pageAboutToBeRemoved, this, &StoryListWidget::updatePageCountUiStatus, Qt::QueuedConnection);
    m_snapshotTimer->start();
    updateUiStatus();
}

void StoryListWidget::renumberFilter(int from)
{
    const QSignalBlocker blocker(m_filter);
    // Entry 0 is the one for all pages and keeps its text.
    for (int entry = qMax(1, from); entry < m_filter->count(); ++entry)
        m_filter->setItemText(entry, filterText(entry - 1, m_courseware->storyAt(entry - 1)));
}

void StoryListWidget::onStoryAboutToBeRemoved(Story* story)
{
    const int index = m_courseware->storyIndexOf(story);
    // Disconnected before the early return below, so a story that has no entry here is let go as
    // well.
    story->disconnect(this);
    story->selectionModel()->disconnect(this);
    if (index < 0 || index + 1 >= m_filter->count())
        return;
    // Read before the removal, which changes the current index.
    const bool wasShown = m_filter->currentIndex() == index + 1;
    {
        const QSignalBlocker blocker(m_filter);
        // With stories A, B and C and B leaving, entry 2 is removed and C's entry takes its place.
        // C is still story 2 of the courseware, so the text becomes "2 C".
        m_filter->removeItem(index + 1);
        // The story is still in the courseware: entry e now stands for the story behind it.
        for (int entry = index + 1; entry < m_filter->count(); ++entry)
            m_filter->setItemText(entry, filterText(entry - 1, m_courseware->storyAt(entry)));
        if (wasShown)
            m_filter->setCurrentIndex(0);
    }
    // The blocker kept the filter's change from onCurrentChanged, so the view has to be told here
    // to show all stories again.
    if (wasShown)
        m_view->filterItem(-1);
    updateUiStatus();
}

void StoryListWidget::onCoursewareReset()
{
    m_view->setItemExpanded(0, true);
    // Sized at once rather than through the queue, as the whole set of rows has changed.
    resizeViewToContent();
    // The rows are placed by their layouts in the event loop; until then each stands at the top, in sight.
    m_snapshotTimer->start();
    setEnabled(!m_courseware->id().isEmpty());
    updateUiStatus();
}

void StoryListWidget::onStoryTitleChanged()
{
    // The sender is known only while a signal is being handled, so this slot is of use only
    // through a connection.
    const int index = m_courseware->storyIndexOf(qobject_cast<Story*>(sender()));
    if (index >= 0)
        renumberFilter(index + 1);
}

void StoryListWidget::onCurrentStoryChanged(Story* /*story*/)
{
    updatePageCountUiStatus();
}

void StoryListWidget::onCurrentChanged(int index)
{
    m_filter->hidePopup();
    // Entry 0 asks for item -1 and gets null, so choosing all pages leaves the current story as it
    // is.
    if (StoryListViewItem* item = m_view->itemAt(index - 1); index > 0 && item) {
        const Story* story = item->story();
        m_courseware->selectionModel()->setCurrentStory(story ? story->id() : Id(0));
    }
    // Entry 0 becomes -1 here, which the view takes as no filter.
    m_view->filterItem(index - 1);
    // The list under the closed popup keeps no hover.
    QApplication::postEvent(
        m_filter, new QMouseEvent(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    // The second move carries the real cursor position, so the box itself ends with the right
    // hover state. Posted events belong to the event queue, which deletes them.
    QApplication::postEvent(m_filter, new QMouseEvent(QEvent::MouseMove, m_filter->mapFromGlobal(QCursor::pos()),
                                                      Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

void StoryListWidget::updateUiStatus()
{
    // A courseware with an empty id leaves the whole panel disabled, whatever the states set
    // below.
    setEnabled(!m_courseware->id().isEmpty());
    const bool hasStories = m_courseware->storyCount() > 0;
    m_addPage->setEnabled(hasStories);
    m_filter->setEnabled(hasStories);
    updatePageCountUiStatus();
    const Courseware* templates = m_courseware->templateCourseware();
    m_addPageFromTemplate->setVisible(templates && templates->storyPageCount() > 0);
}

void StoryListWidget::updatePageCountUiStatus()
{
    const Story* story = m_courseware->selectionModel()->currentStory();
    const int index = story ? story->selectionModel()->currentIndex() : -1;
    // Page index 1 of 5 reads "2 / 5"; without a current story or page the counter is blank.
    m_pageNumber->setText(index >= 0 ? QStringLiteral("%1 / %2").arg(index + 1).arg(story->pageCount()) : QString());
}

// Pages

void StoryListWidget::prevPage()
{
    m_view->prevPage();
}

void StoryListWidget::nextPage()
{
    m_view->nextPage();
}

// Commands

void StoryListWidget::onNew()
{
    undo_stack::push(new undo_cmds::AddStoryCommand(*m_courseware));
    // This counts on the push having run the command: the last story is then the new one.
    m_view->setItemExpanded(m_courseware->storyCount() - 1, true);
    // With all stories shown the new one is in sight already. Otherwise the filter moves to it:
    // after a fourth story, index 3, the count of 4 is also its entry.
    if (m_filter->currentIndex() > 0)
        m_filter->setCurrentIndex(m_courseware->storyCount());
    // Scrolls to the foot of the column, where the new story stands.
    m_scrollArea->ensureVisible(0, m_view->sizeHint().height(), 0, 0);
}

void StoryListWidget::onNewPage()
{
    if (const Story* story = m_courseware->selectionModel()->currentStory())
        undo_stack::push(new undo_cmds::AddPageCommand(undo_cmds::forCommand(*story)));
}

void StoryListWidget::onNewPageFromTemplate()
{
    Courseware* templates = m_courseware->templateCourseware();
    if (!templates)
        return;
    auto* picker = new TemplatePageListWidget(templates, this);
    picker->resize(kTemplatePickerSize);
    auto* menu = new QMenu(this);
    // The menu deletes itself after closing, and the action and the picker go with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(picker);
    menu->addAction(action);

    // The page is made once the menu has closed, since the paste may ask a question of its own.
    int clicked = -1;
    // The local is captured by reference, which holds because exec blocks until the menu has
    // closed, and the connection ends with the menu.
    connect(picker, &TemplatePageListWidget::pageClicked, menu, [menu, &clicked](int pageId) {
        clicked = pageId;
        menu->close();
    });
    // There is no sender when this is called directly; the menu then opens under the template
    // button.
    const auto* button = qobject_cast<QWidget*>(sender());
    menu->exec(button ? button->mapToGlobal(QPoint(0, button->height()))
                      : m_addPageFromTemplate->mapToGlobal(QPoint(0, m_addPageFromTemplate->height())));
    // The value 0 stands for a blank page and a positive one for a template page's id; it stays -1
    // when the menu closes without a choice.
    if (clicked == 0)
        onNewPage();
    else if (clicked > 0)
        pasteTemplatePage(clicked);
}

void StoryListWidget::pasteTemplatePage(int pageId)
{
    Courseware* templates = m_courseware->templateCourseware();
    Page* page = templates ? templates->pageById(pageId) : nullptr;
    if (!page)
        return;
    const ResourceManager& source = *templates->resourceManager();
    // The resources are added under their own ids before the page is pasted, so its references can
    // be met in this courseware.
    for (const QString& id : page->usedResourceList()) {
        const ztc::Resource* record = source.resourceById(id);
        const QString extension = record ? QString::fromStdString(record->extension) : QString();
        const QString name = record ? QString::fromStdString(record->name) : QString();
        // A copy that fails leaves the rest of the paste alone.
        m_courseware->resourceManager()->add(id, name, source.resourceLocalFileName(id, extension),
                                             ztc::ResourceLocation::Local);
    }
    const Story* story = m_courseware->selectionModel()->currentStory();
    if (!story)
        return;
    const PageMimeData record(QList<Page*>{page});
    // How to treat conflicts is settled before the command is built, and the command carries the
    // answer with it.
    const ResolveConflictMethod method =
        courseware_util::getResolveConflictMethod(*m_courseware, record.coursewareId, record.relatedVariables, this);
    undo_stack::push(new undo_cmds::PastePagesCommand(undo_cmds::forCommand(*story), record, method,
                                                      undo_cmds::PagePasteOption::Whole));
}

void StoryListWidget::onDelete(int index)
{
    // An index outside the list, such as -1 from a click beside the stories, ends here without a
    // question.
    if (!m_courseware->storyAt(index))
        return;
    if (ztcb::Messagebox::warning(this, tr("Delete story"),
                                  tr("Are you sure to delete this story, all pages of the story will be deleted."),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok)
        undo_stack::push(new undo_cmds::RemoveStoryCommand(*m_courseware, {index}));
}

void StoryListWidget::showContextMenu(const QPoint& /*pos*/)
{
    const QPoint at = QCursor::pos();
    // Mapping into the view takes the scroll offset into account; -1 means that no story is under
    // the cursor, and Rename is then left out.
    const int hit = m_view->hit(m_view->mapFromGlobal(at));
    QMenu menu(this);
    if (hit >= 0)
        menu.addAction(tr("Rename"), this, [this, hit] { m_view->rename(hit); });
    menu.addAction(tr("New"), this, &StoryListWidget::onNew);
    // The first story stays.
    menu.addAction(tr("Delete"), this, [this, hit] { onDelete(hit); })->setEnabled(hit >= 1);
    // Blocks until the menu closes, so the local menu outlives its actions' use; hit stays the
    // story found when the menu was opened.
    menu.exec(at);
}

// Thumbnails and sizing

void StoryListWidget::updateSnapshots()
{
    // A grabber that runs the event loop could let the timer fire again; the nested call is turned
    // away here.
    if (m_refreshing)
        return;
    m_refreshing = true;
    QList<int> pageIds;
    for (int i = 0; i < m_courseware->storyCount(); ++i) {
        // A story out of sight is skipped as a whole, without a look at its pages.
        if (!m_view->itemIsVisibleTo(i, this))
            continue;
        const Story* story = m_courseware->storyAt(i);
        const StoryListViewItem* item = m_view->itemAt(i);
        // Only pages without a stored snapshot that are themselves in sight are taken, so the rest
        // wait until scrolling or a resize brings them up.
        for (int j = 0; story && item && j < story->pageCount(); ++j) {
            const Page* page = story->findPageAt(j);
            if (page && page->snapshotResId().isEmpty() && item->itemIsVisibleTo(j, this))
                pageIds << int(page->id());
        }
    }
    // Called once with all ids, after the walk, so the document is not being iterated while
    // thumbnails are stored. An empty std::function would throw when called.
    if (!pageIds.isEmpty() && m_grabber)
        m_grabber(pageIds);
    m_refreshing = false;
}

void StoryListWidget::scheduleResizeToContent()
{
    // Each sizing goes over every row; the view tells of each story and page list that changed.
    if (std::exchange(m_resizeScheduled, true))
        return;
    // Bound to this object, so the call is dropped if the panel is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the sizing, so a change reported during it schedules another pass
            // instead of being lost.
            m_resizeScheduled = false;
            resizeViewToContent();
        },
        Qt::QueuedConnection);
}

void StoryListWidget::resizeViewToContent()
{
    // This is the viewport's size as if no scroll bar were shown, so the width does not depend on
    // the content's height.
    const QSize available = m_scrollArea->maximumViewportSize();
    const int width = available.width();
    const int height = available.height();
    // Before the first layout there may be no room yet; the viewport's resize event brings the
    // sizing back here.
    if (width <= 0 || height <= 0)
        return;
    // The area's own bar never takes room (OverlayScrollBar), so the rows have the viewport's whole width.
    const int content = m_view->heightForWidth(width);
    m_view->setMinimumWidth(width);
    // The column fills at least the viewport: a content of 300 in a viewport of 500 gives 500,
    // while one of 900 stays 900 and scrolls.
    m_view->setMinimumHeight(qMax(content, height));
    m_view->resizeToContent(width);
    // Comes after the minimums are set, since they keep the column from shrinking to a smaller
    // size hint.
    m_view->adjustSize();
    // Rows come into sight as the column is sized anew: a story opened, one chosen in the filter, pages added.
    m_snapshotTimer->start();
}

void StoryListWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Only thumbnails are asked for here; the rows are sized when the viewport itself is resized.
    if (size().isValid())
        m_snapshotTimer->start();
}

// Keys

bool StoryListWidget::navigate(const QKeyEvent& event)
{
    // The key counts as handled even when there is no further page to go to.
    if (event.key() == Qt::Key_Down)
        nextPage();
    else if (event.key() == Qt::Key_Up)
        prevPage();
    else
        return false;
    return true;
}

void StoryListWidget::keyPressEvent(QKeyEvent* event)
{
    // The navigation branch below is empty because its condition already does the work. Each
    // branch that handles a key falls through to the accept at the end; the others return before
    // it.
    if (event->matches(QKeySequence::SelectAll)) {
        m_view->selectAll();
    } else if (navigate(*event)) {
    } else if (util::isDeleteKey(*event)) {
        m_view->del();
    } else if (event->matches(QKeySequence::Copy)) {
        m_view->copy();
    } else if (event->matches(QKeySequence::Paste)) {
        // A paste that took nothing travels on to the parent.
        if (!m_view->paste()) {
            event->ignore();
            return;
        }
    } else if (event->matches(QKeySequence::Cut)) {
        m_view->cut();
    } else if (event->key() == Qt::Key_F2) {
        m_view->rename(-1);
    } else {
        // The base class ignores keys it does not know, so they reach the parent widget.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool StoryListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport()) {
        // Up and Down arriving at the viewport turn pages instead of scrolling the area.
        if (event->type() == QEvent::KeyPress && navigate(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        // The resize is acted on but not consumed, as the scroll area needs it too.
        if (event->type() == QEvent::Resize)
            resizeViewToContent();
    }
    return QFrame::eventFilter(watched, event);
}
