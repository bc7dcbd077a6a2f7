/*
 * Builds the editor's workspace and keeps its parts on the same story and page. A splitter holds
 * four sections in fixed order: knowledge points, story and layer lists, canvas with tabs, and
 * settings. A change of story or page comes in from the selection models, and
 * onCurrentStoryChanged() and onCurrentPageChanged() pass it on to the panels after dropping the
 * connections to the old one. Edits travel the other way: the panels' undo commands are relayed
 * through undoCommandYielded, and those of the inserter pass through yield(), which also returns
 * the focus to the canvas. Tab 0 and stack page 0 belong to the main page view, and higher indexes
 * to editors of their own, which is why many methods test for index 0.
 */
#include "editor/mainview/editor_view.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_widget.h"
#include "editor/mainview/canvas_room_layout.h"
#include "editor/mainview/content_inserter.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/states/state_edit_view.h"

#include "base/widgets/toast_label.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/layers/layer_list_view.h"
#include "editor/mainview/layers/layer_list_widget.h"
#include "editor/mainview/panel_widths.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/timeline/view/timeline_edit_view.h"
#include "editor/widgets/layout/expandable_widget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QUndoCommand>

#include <algorithm>

namespace {

// The sizes of the "middle" splitter's sections when none are stored, for a splitter of their sum. The page list's
// 200 pixels show its thumbnails at 150 and the pages' names.
const QList<int> kDefaultViewSizes{0, 200, 1080, 250};
// The least width at which the knowledge points are shown, even where a quarter of the splitter
// would be less.
constexpr int kKnowledgePointWidth = 200;
/// The knowledge points take no more than this part of the window's width for their texts.
constexpr int kKnowledgePointShare = 4;

/// An empty section that a panel fills; the style sheet gives it the panel's background.
QFrame* panelSlot(const QString& objectName, QWidget* parent)
{
    auto* slot = new QFrame(parent);
    slot->setObjectName(objectName);
    return slot;
}

// The constructor installs the layout on the widget, so call this once for each widget; Qt refuses
// a second layout.
QVBoxLayout* tightColumn(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

const QPoint EditorView::kInvalidElementPos{-10000, -10000};

// The inserter gets yield() as its way out, so its commands take the same route as the view's own.
// It is created before setupUi(), so its constructor must not reach for the view's widgets.
EditorView::EditorView(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_inserter(std::make_unique<ContentInserter>(*this, [this](QUndoCommand* command) { yield(command); }))
{
    setupUi();
}

// Defined here, where ContentInserter is a complete type, as the unique_ptr needs for deleting it.
EditorView::~EditorView() = default;

// The sections must be added in the order of their index constants, which kDefaultViewSizes and
// the stretch factors below follow too. The connections come last because they need the widgets
// that setupCanvasArea() creates.
void EditorView::setupUi()
{
    m_toolBar = new EditorToolBar(this);

    m_middle = new QSplitter(Qt::Horizontal, this);
    m_middle->setObjectName(QStringLiteral("middle"));
    m_middle->setChildrenCollapsible(true);

    // Section 0: the knowledge points.
    QFrame* knowledgePoints = panelSlot(QStringLiteral("knowledge_point_slot"), m_middle);
    if (m_courseware) {
        auto* list = new KnowledgePointListWidget(m_courseware, knowledgePoints);
        tightColumn(knowledgePoints)->addWidget(list);
        connect(list, &KnowledgePointListWidget::gotoRequested, this, &EditorView::gotoPageAt);
    }
    // Added whether or not it was filled, so that the indexes of the later sections hold.
    m_middle->addWidget(knowledgePoints);

    // Section 1: the story list over the layer list.
    auto* left = new QSplitter(Qt::Vertical, m_middle);
    left->setObjectName(QStringLiteral("left"));
    left->setWindowTitle(tr("List"));
    m_storyList = new StoryListWidget(m_courseware, left);
    left->addWidget(m_storyList);
    m_layerList = new LayerListWidget(left);
    m_layerList->setEnabled(false);
    // Delete, copy, cut, paste and the context menu in the layer list run the view's own
    // functions, so they act the same as from the canvas.
    m_layerList->view()->setEditorViewHooks({[this] { return del(); }, [this] { return copy(); },
                                             [this] { return cut(); }, [this] { paste(); },
                                             [this] { showContextMenu(false); }});
    left->addWidget(m_layerList);
    left->setStretchFactor(0, 4);
    left->setStretchFactor(1, 1);
    left->setChildrenCollapsible(true);
    left->setSizes({400, 100});
    m_middle->addWidget(left);

    // Section 2: the canvas with its tabs.
    m_middle->addWidget(setupCanvasArea());

    // Section 3: the settings panel.
    m_settings = new PageSettingsWidget(m_middle);
    m_settings->setEnabled(false);
    m_middle->addWidget(m_settings);

    // Qt multiplies a stretch factor by the section's initial size, so the canvas, with the
    // largest factor and the largest default width, takes up most of a change in the window's
    // width.
    const QList<int> stretches{1, 1, 5, 1};
    for (int i = 0; i < kSectionCount; ++i) {
        m_middle->setStretchFactor(i, stretches[i]);
        // The canvas can't be dragged shut; the other sections can, and count as hidden at width
        // 0.
        m_middle->setCollapsible(i, i != CanvasSection);
    }
    m_panelWidths = new PanelWidths(m_middle, CanvasSection, kDefaultViewSizes, UserSettings::instance()->viewSizes);

    auto* layout = tightColumn(this);
    layout->addWidget(m_toolBar, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_middle);
    layout->addLayout(row, 1);

    connect(m_previewMode, &QPushButton::toggled, this, &EditorView::onPreviewModeToggled);
    connect(m_courseware, &Courseware::modifiedChanged, this, &EditorView::onModifiedChanged);

    // The tab bar's signal is connected only further down, so the state for the first tab is set
    // up by hand.
    onTabCurrentChanged(0);
    setupShortcuts();

    connect(m_courseware->selectionModel(), &CoursewareSelectionModel::currentStoryChanged, this,
            &EditorView::onCurrentStoryChanged);
    connect(m_tabBar, &QTabBar::currentChanged, this, &EditorView::onTabCurrentChanged);
    connect(m_tabBar, &QTabBar::tabCloseRequested, this, &EditorView::onTabClosed);
    // The commands of the panels are passed on as they come, signal to signal. Unlike yield(),
    // this leaves the focus in the panel where the edit was made.
    connect(m_settings, &PageSettingsWidget::undoCommandYielded, this, &EditorView::undoCommandYielded);
    // Reaches the tool bar, which shows the new scale in its zoom field.
    connect(m_pageView, &PageView::scaleChanged, this, &EditorView::scaleChanged);
    connect(m_pageView, &PageView::undoCommandYielded, this, &EditorView::undoCommandYielded);
    connect(m_stateStrip, &StateEditView::undoCommandYielded, this, &EditorView::undoCommandYielded);
    connect(m_timeline, &TimelineEditView::undoCommandYielded, this, &EditorView::undoCommandYielded);
    PageEdit* main = m_pageView->pageEdit();
    connect(main, &PageEdit::centerChanged, this, &EditorView::sceneChanged);
    connect(main, &PageEdit::undoCommandYielded, this, &EditorView::undoCommandYielded);
    connect(main, &PageEdit::undoRequested, this, &EditorView::undoRequested);
    connect(main, &PageEdit::redoRequested, this, &EditorView::redoRequested);
    connect(main, &PageEdit::renameRequested, this, &EditorView::renameRequested);
    connect(main, &PageEdit::editPageRequested, this, &EditorView::editElementPage);
    connect(main, &PageEdit::dynamicPanelEditorRequested, this, &EditorView::editDynamicPanel);
    connect(main, &PageEdit::dragDropExerciseEditRequested, this, &EditorView::editDragDropExercise);
    connect(main, &PageEdit::addFilesRequested, this, &EditorView::addFiles);
    // A rename asked for on the canvas arrives here through the view's own signal and is carried
    // out in the layer list.
    connect(this, &EditorView::renameRequested, m_layerList, &LayerListWidget::renameCurrent);
}

// The order of creation matters: the state strip and the timeline are given the page view, and the
// media list is given the timeline's time calculator.
QWidget* EditorView::setupCanvasArea()
{
    auto* editPanel = new QFrame(m_middle);
    editPanel->setObjectName(QStringLiteral("edit_panel"));
    editPanel->setWindowTitle(tr("Edit"));

    m_tabBar = new QTabBar(editPanel);
    m_tabBar->setObjectName(QStringLiteral("tab"));
    m_tabBar->setMovable(false);
    m_tabBar->setTabsClosable(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDocumentMode(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->addTab(tr("Page"));
    // Tabs are closable by default here, so the page's own tab has its button taken away: tab 0
    // must stay.
    m_tabBar->setTabButton(0, QTabBar::RightSide, nullptr);
    m_tabBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_tabBar->hide();

    m_stack = new QStackedWidget(editPanel);
    auto* normal = new QWidget(m_stack);
    normal->setObjectName(QStringLiteral("normal_edit_panel"));
    auto* normalLayout = tightColumn(normal);
    auto* canvasRoom = new QWidget(normal);
    canvasRoom->setObjectName(QStringLiteral("canvas_room"));
    m_pageView = new PageView(true, canvasRoom);
    // The states of the element selected on the canvas, always there; its tool bar waits for such an element.
    m_stateStrip = new StateEditView(m_pageView->pageEdit(), canvasRoom);
    new CanvasRoomLayout(m_pageView, m_stateStrip, canvasRoom);
    normalLayout->addWidget(canvasRoom, 1);

    auto* bottom = new ExpandableWidget(normal);
    bottom->setObjectName(QStringLiteral("bottom"));
    auto* bottomPanel = new QFrame;
    bottomPanel->setObjectName(QStringLiteral("bottom_panel"));
    bottomPanel->setWindowTitle(tr("Timeline"));
    bottomPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFrame* timelineSlot = panelSlot(QStringLiteral("timeline_slot"), bottomPanel);
    m_timeline = new TimelineEditView(m_pageView, timelineSlot);
    tightColumn(timelineSlot)->addWidget(m_timeline);
    QVBoxLayout* bottomColumn = tightColumn(bottomPanel);
    bottomColumn->addWidget(timelineSlot);
    m_mediaList = new MediaResourceListView(m_courseware, m_timeline->timeCalculator(), bottomPanel);
    bottomColumn->addWidget(m_mediaList);
    bottom->setWidget(bottomPanel);

    m_editMode = new QPushButton(bottom);
    m_editMode->setObjectName(QStringLiteral("edit_mode"));
    m_editMode->setCheckable(true);
    m_editMode->setChecked(true);
    m_editMode->setToolTip(tr("change to edit mode"));
    m_previewMode = new QPushButton(bottom);
    m_previewMode->setObjectName(QStringLiteral("preview_mode"));
    m_previewMode->setCheckable(true);
    m_previewMode->setToolTip(tr("change to preview mode"));
    // Because the group is exclusive, checking one button unchecks the other. backToEditMode()
    // depends on this: it checks the edit button, and the preview button's toggled(false) then
    // ends the preview.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(m_editMode);
    m_modeGroup->addButton(m_previewMode);
    bottom->addTitleWidget(m_editMode);
    bottom->addTitleWidget(m_previewMode);
    normalLayout->addWidget(bottom, 0);

    // Becomes stack page 0, the index by which the scale methods recognise the main page view.
    m_stack->addWidget(normal);
    // The focus given to the workspace goes to the canvas.
    setFocusProxy(m_pageView->pageEdit());

    auto* layout = tightColumn(editPanel);
    layout->addWidget(m_tabBar, 0);
    layout->addWidget(m_stack, 1);
    return editPanel;
}

void EditorView::setupShortcuts()
{
    // `slot` is a member function of the tool bar, which runs it. The window context makes the
    // keys work wherever the focus is in the window.
    const auto add = [this](const QKeySequence& key, auto slot) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, m_toolBar, slot);
    };
    add(QKeySequence(QStringLiteral("CTRL++")), &EditorToolBar::zoomin);
    // On many keyboards plus is Shift and the equals key, so this lets the user zoom in without
    // Shift.
    add(QKeySequence(QStringLiteral("CTRL+=")), &EditorToolBar::zoomin);
    add(QKeySequence(QStringLiteral("CTRL+-")), &EditorToolBar::zoomout);
    add(QKeySequence(QStringLiteral("CTRL+1")), &EditorToolBar::setBestScale);
}

// Panels

QList<int> EditorView::viewSizes() const
{
    return m_middle->sizes();
}

void EditorView::setKnowledgePointListVisible(bool visible)
{
    // The list gets the width it asks for, kept between 200 and a quarter of the splitter. With a
    // splitter of 1600, a wish of 300 gives 300, 500 gives 400 and 120 gives 200. With one of 600
    // the quarter is 150, and the lower limit of 200 wins.
    const int wanted = m_middle->widget(KnowledgePointSection)->sizeHint().width();
    setSubViewVisible(KnowledgePointSection, visible,
                      std::max(kKnowledgePointWidth, std::min(wanted, m_middle->width() / kKnowledgePointShare)));
}

bool EditorView::isPageListVisible() const
{
    return m_middle->count() >= 2 && isSubViewVisible(ListSection);
}

bool EditorView::isSettingsWidgetVisible() const
{
    return m_middle->count() >= kSectionCount && isSubViewVisible(SettingsSection);
}

bool EditorView::isSubViewVisible(int index) const
{
    // Goes by the width, not by the widget's visible flag: a section dragged shut has width 0. An
    // index out of range also gives 0 and so counts as hidden.
    return m_middle->sizes().value(index) > 0;
}

void EditorView::setSubViewVisible(int index, bool visible, int size)
{
    // The canvas can't be shown or hidden this way, since it is the one that gives and takes the
    // width for the others.
    if (index < 0 || index == CanvasSection || m_middle->count() < kSectionCount || index >= m_middle->count())
        return;
    // Nothing happens when the section is already in the wanted state, so showing a visible one
    // does not reset its width. With {0, 200, 1080, 250}, showing section 0 at 200 asks for {200,
    // 200, 880, 250}, and hiding it again returns the 200 to the canvas.
    QList<int> sizes = m_middle->sizes();
    if (visible && sizes[index] == 0) {
        // The canvas gives up all that the section takes, so that hiding it again gives the other panels back theirs;
        // below the canvas's minimum the splitter takes the rest from them.
        const QList<int> before = sizes;
        // Never asks for less than the section's minimum, so the canvas is charged for the width
        // really needed.
        sizes[index] = std::max(size, m_middle->widget(index)->minimumSizeHint().width());
        sizes[CanvasSection] -= sizes[index];
        m_middle->setSizes(sizes);
        m_panelWidths->keepShownSizes();
        // The second list is read back from the splitter, which may have corrected the sizes asked
        // for. Comparing with it later shows whether a panel has been resized.
        m_sizesAroundShow.insert(index, {before, m_middle->sizes()});
    } else if (!visible && sizes[index] > 0) {
        sizes[CanvasSection] += sizes[index];
        sizes[index] = 0;
        // A panel that the teacher has not resized since gets back what the shown section took from it.
        const auto [before, after] = m_sizesAroundShow.take(index);
        // Say {0, 200, 500, 250} became {200, 150, 400, 200} because the canvas could not shrink
        // further. Hiding section 0 first gives {0, 150, 600, 200}; then both panels get their 50
        // back and the canvas returns to 500. A section that was not opened through this method
        // has no record, so both lists are empty and the loop does nothing.
        for (int i = 0; i < sizes.size() && before.size() == sizes.size() && after.size() == sizes.size(); ++i) {
            const int taken = before[i] - sizes[i];
            // Skips a panel whose width differs from the recorded one, and gives nothing back that
            // would leave the canvas without width.
            if (i != index && i != CanvasSection && sizes[i] == after[i] && taken > 0 && taken < sizes[CanvasSection]) {
                sizes[i] += taken;
                sizes[CanvasSection] -= taken;
            }
        }
        m_middle->setSizes(sizes);
        m_panelWidths->keepShownSizes();
    }
}

// Scale. The main editor's is the page view's, which also scales its preview.

int EditorView::scale() const
{
    // On another tab the scale is that of its editor; if it has none, the value last passed to
    // setScale() is returned.
    if (m_stack->currentIndex() == 0)
        return m_pageView->scale();
    const PageEdit* editor = currentPageEdit();
    return editor ? editor->scale() : m_scale;
}

// The percentage is remembered even if no editor is there to take it. The adaptive flag is read
// back from the editor afterwards and not assumed to be off.
void EditorView::setScale(int percent)
{
    m_scale = percent;
    if (m_stack->currentIndex() == 0) {
        m_pageView->setScale(percent);
        m_adaptiveScale = m_pageView->pageEdit()->isAdaptiveScale();
    } else if (PageEdit* editor = currentPageEdit()) {
        editor->setScale(percent);
        m_adaptiveScale = editor->isAdaptiveScale();
    }
}

void EditorView::setAdaptiveScale()
{
    m_adaptiveScale = true;
    if (m_stack->currentIndex() == 0)
        m_pageView->setAdaptiveScale(true);
    else if (PageEdit* editor = currentPageEdit())
        editor->setAdaptiveScale(true);
}

// Leaves m_scale and m_adaptiveScale as they are.
void EditorView::setAutoCenterScale()
{
    if (m_stack->currentIndex() == 0)
        m_pageView->setAutoCenterScale();
    else if (PageEdit* editor = currentPageEdit())
        editor->setAutoCenterScale();
}

// Pages

const Page* EditorView::editingPage() const
{
    // Also covers -1, which the tab bar gives when it has no current tab. A tab without a page
    // editor gives null.
    if (m_tabBar->currentIndex() <= 0)
        return m_pageView->page();
    const PageEdit* editor = pageEditAt(m_tabBar->currentIndex());
    return editor ? editor->page() : nullptr;
}

void EditorView::gotoPageAt(qint64 time)
{
    Story* story = m_courseware->selectionModel()->currentStoryToEdit();
    if (story) {
        // Brings the pages' times up to date before the lookup by time.
        story->updatePagesTimes();
        const int index = story->pageIndexAt(time);
        if (index >= 0) {
            // The page is chosen before the time is set, since choosing it can hand the timeline a
            // new page. If there is no story or no page at that time, the message below appears
            // and the selection stays.
            story->selectionModel()->setCurrentIndex(index, true);
            m_timeline->setCurrentStoryTime(time);
            return;
        }
    }
    ztcb::ToastLabel::showMessage(tr("Invalid time"), this, 2000);
}

void EditorView::prevPage()
{
    m_storyList->prevPage();
}

void EditorView::nextPage()
{
    m_storyList->nextPage();
}

void EditorView::setCurrentStoryTime(qint64 time)
{
    m_timeline->setCurrentStoryTime(time);
}

void EditorView::moveToPageEnd(Page* page)
{
    // A page of another story is ignored, as the timeline shows only the current one.
    if (!m_currentStory || !m_currentStory->contains(page))
        return;
    m_currentStory->selectionModel()->setCurrentPage(page, true);
    // This time counts from the start of the page, so its duration is its end;
    // setCurrentStoryTime() counts along the whole story.
    m_timeline->setCurrentTime(page->duration());
}

void EditorView::playOrStop()
{
    // The timeline plays the story; a panel tab or a text being edited keeps the key.
    if (m_tabBar->currentIndex() >= 1 || m_pageView->pageEdit()->isEditing())
        return;
    // Tested before the focus, so playing can be stopped even while a field has the keys; only
    // starting is refused there.
    if (m_timeline->isPlaying()) {
        m_timeline->stop();
        return;
    }
    // A Space typed into a field comes back as a release that the field leaves to its parents.
    const QWidget* focus = focusWidget();
    if (!focus)
        return;
    // Looks for part of the class name, so derived fields are recognised as long as their names
    // contain one of these words. A new kind of text field needs such a name to keep its Space
    // from starting the timeline.
    const QString kind = QString::fromLatin1(focus->metaObject()->className());
    for (const char* field : {"QSpinBox", "LineEdit", "TextEdit"}) {
        if (kind.contains(QLatin1String(field)))
            return;
    }
    m_timeline->play();
}

void EditorView::beginToSave()
{
    m_pageView->beginToSave();
    // Starts at 1 because page 0 is the page view, already told above. Stack pages without a page
    // editor are passed over.
    for (int i = 1; i < m_stack->count(); ++i)
        if (PageEdit* editor = pageEditAt(i))
            editor->beginToSave();
}

void EditorView::stopActivities()
{
    m_timeline->stop();
    m_pageView->pageEdit()->stopActivities();
}

void EditorView::endDrag()
{
    if (PageEdit* shown = currentPageEdit())
        shown->view()->endDrag();
}

bool EditorView::isPreviewMode() const
{
    return m_previewMode->isChecked();
}

// Following the document

void EditorView::onCurrentStoryChanged(Story* story)
{
    // The old story's connections go first, so that its later page changes no longer reach the
    // panels.
    for (const auto& connection : std::as_const(m_storyConnections))
        disconnect(connection);
    m_storyConnections.clear();
    m_currentStory = story;
    m_stateStrip->setStory(story);
    m_timeline->setStory(story);
    if (!story) {
        // Without a story the page is cleared as well, which empties and disables the panels that
        // depend on one.
        onCurrentPageChanged(nullptr);
        return;
    }
    m_storyConnections << connect(story->selectionModel(), &StorySelectionModel::currentPageChanged, this,
                                  &EditorView::onCurrentPageChanged);
    // The story may already have a current page, for which no signal will come, so it is taken
    // over by hand.
    onCurrentPageChanged(story->selectionModel()->currentPageToEdit());
}

void EditorView::onCurrentPageChanged(Page* page)
{
    // Setting the same page again must not clear the selection or close the open tabs.
    if (page == m_currentPage.data())
        return;
    if (m_currentPage) {
        m_currentPage->selectionModel()->clearSelection();
        // Goes to the main page before closing the others, from the last to the first: with tabs 0
        // to 3, it closes 3, 2 and 1, and no index still to come shifts.
        m_tabBar->setCurrentIndex(0);
        for (int i = m_tabBar->count() - 1; i > 0; --i)
            onTabClosed(i);
    }
    for (const auto& connection : std::as_const(m_pageConnections))
        disconnect(connection);
    m_pageConnections.clear();

    m_currentPage = page;
    m_layerList->setPage(page);
    m_layerList->setEnabled(page);
    m_pageView->setPage(page);
    m_pageView->setEnabled(page);
    m_stateStrip->setPage(page);
    m_timeline->setPage(page);
    m_settings->setLayer(page ? page->selectionModel()->currentLayerToEdit() : nullptr);
    m_settings->setEnabled(page);
    // Setting an invalid QVariant removes a dynamic property, so the mark is used up the first
    // time the page is shown.
    if (page && page->property("NewAdded").toBool())
        page->setProperty("NewAdded", QVariant());

    // Comes after the page view has its new page, because the tool bar asks editingPage() what it
    // may enable.
    backToEditMode();
    if (page) {
        m_pageConnections << connect(page, &Page::titleChanged, this, &EditorView::onPageTitleChanged);
        m_pageConnections << connect(page->selectionModel(), &PageSelectionModel::currentLayerChanged, this,
                                     &EditorView::onCurrentLayerChanged);
    }
}

void EditorView::onCurrentLayerChanged(Layer* current, Layer* /*previous*/)
{
    // Without a current layer the settings panel keeps the one it shows.
    if (current)
        m_settings->setLayer(current);
}

void EditorView::onPageTitleChanged(const QString& title)
{
    // Needs sender(), so this works only as a slot of the page's signal. A page without a tab
    // gives a negative index and is left alone.
    const int tab = pageTabIndex(qobject_cast<const Page*>(sender()));
    if (tab >= 0)
        m_tabBar->setTabText(tab, title);
}

void EditorView::onPreviewModeToggled(bool on)
{
    // The canvas previews from where the timeline stands, and goes on playing when the timeline plays.
    m_pageView->setPreviewMode(on);
    m_pageView->setCurrentTime(m_timeline->currentTime());
    // Leaving the preview also stops the timeline, including when backToEditMode() causes it.
    if (!on)
        m_timeline->stop();
    else if (m_timeline->isPlaying())
        m_pageView->play();
}

void EditorView::onModifiedChanged()
{
    // A change of the modified flag ends a running preview, and the tool bar refreshes Save on the
    // same path.
    backToEditMode();
}

void EditorView::backToEditMode()
{
    if (!m_editMode->isChecked())
        m_editMode->setChecked(true);
    // Runs even if edit mode was already on, since callers count on it to refresh the tool bar.
    m_toolBar->updateUiStatus();
}

void EditorView::yield(QUndoCommand* command)
{
    // No command means that nothing was changed, so the focus stays where it is too.
    if (!command)
        return;
    undo_stack::yield(this, &EditorView::undoCommandYielded, command);
    // Goes to the editor now shown, the main canvas or that of a tab, so that the next keys act on
    // the page there.
    if (PageEdit* editor = currentPageEdit())
        editor->setFocus(Qt::OtherFocusReason);
}

// Insertion

void EditorView::addElement(const QString& type, const QString& subType)
{
    // Here and in the methods below the inserter does the work; a command it makes comes back
    // through the yield() callback given in the constructor.
    m_inserter->addElement(type, subType);
}

void EditorView::addImageElement()
{
    m_inserter->addImageElement();
}

void EditorView::addMediaElement(const QString& kind)
{
    m_inserter->addMediaElement(kind);
}

void EditorView::addFiles(const QStringList& paths, const QPoint& point)
{
    // Also the target of the canvas's addFilesRequested signal, which supplies the paths and the
    // point.
    m_inserter->addFiles(paths, point);
}

void EditorView::addTableElement(int templateId)
{
    m_inserter->addTableElement(templateId);
}

void EditorView::addPPTComponent()
{
    m_inserter->addPPTComponent();
}

void EditorView::addDragDropExercise()
{
    m_inserter->addDragDropExercise();
}

void EditorView::editDragDropExercise(const Layer* layer)
{
    // Reached from the canvas when it asks to edit such an exercise; the layer tells the inserter
    // which one.
    m_inserter->editDragDropExercise(layer);
}

void EditorView::changeElementName(const Element* element, const QString& name)
{
    m_inserter->changeElementName(element, name);
}
