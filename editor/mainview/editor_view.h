#pragma once

#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <utility>

class ContentInserter;
class Courseware;
class EditorToolBar;
class PageEdit;
class PageView;
class StateEditView;
class TimelineEditView;
class LayerListWidget;
class MediaResourceListView;
class PageSettingsWidget;
class PanelWidths;
class StoryListWidget;
class Element;
class Layer;
class QButtonGroup;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QUndoCommand;

/// The working area of the open courseware: the tool bar above the story and layer lists, the canvas with the
/// timeline under it, and the settings panel. It follows the courseware's current story and page and hands them to
/// its panels, has its ContentInserter turn insert requests into undo commands and relays every command that it or a
/// panel builds through undoCommandYielded(); it never runs a command itself. The courseware outlives the view.
class EditorView : public QFrame
{
    Q_OBJECT

public:
    /// The sections of the "middle" splitter.
    enum Section { KnowledgePointSection = 0, ListSection = 1, CanvasSection = 2, SettingsSection = 3 };
    static constexpr int kSectionCount = 4;

    EditorView(Courseware* courseware, QWidget* parent = nullptr);
    ~EditorView() override;

    const Courseware* courseware() const { return m_courseware; }
    EditorToolBar* toolBar() const { return m_toolBar; }
    PageSettingsWidget* settingsWidget() const { return m_settings; }
    LayerListWidget* layerList() const { return m_layerList; }
    StoryListWidget* storyList() const { return m_storyList; }
    MediaResourceListView* mediaList() const { return m_mediaList; }

    // Panels
    QList<int> viewSizes() const;
    bool isKnowledgePointListVisible() const { return isSubViewVisible(KnowledgePointSection); }
    /// Shown at least 200 wide, and wide enough for the points' names and pages where the canvas can spare it.
    void setKnowledgePointListVisible(bool visible);
    bool isPageListVisible() const;
    void setPageListVisible(bool visible) { setSubViewVisible(ListSection, visible, 200); }
    bool isSettingsWidgetVisible() const;
    void setSettingsWidgetVisible(bool visible) { setSubViewVisible(SettingsSection, visible, 280); }
    bool isSubViewVisible(int index) const;
    /// `size` is what a hidden section gets when it is shown; the canvas gives it up. The canvas itself stays. Hiding
    /// it again gives back what the other panels gave up for it, where they still have the widths it left them.
    void setSubViewVisible(int index, bool visible, int size);

    // Scale, in percent
    int scale() const;
    void setScale(int percent);
    bool isAdaptiveScale() const { return m_adaptiveScale; }
    void setAdaptiveScale();
    void setAutoCenterScale();

    // Pages
    /// The page of the canvas tab in front: the current story page, or a panel page of a dynamic panel.
    const Page* editingPage() const;
    const Page* currentPage() const { return m_currentPage; }
    PageView* pageView() const { return m_pageView; }
    StateEditView* stateStrip() const { return m_stateStrip; }
    TimelineEditView* timeline() const { return m_timeline; }
    /// The page editor of the canvas tab in front, or null.
    PageEdit* currentPageEdit() const;
    /// 0 is the main page editor; panel tabs follow.
    PageEdit* pageEditAt(int index) const;
    /// 0 for the current page, the tab of a panel page, -1 for a page without a tab.
    int pageTabIndex(const Page* page) const;
    /// Shows a page of an element: the current page, or a panel page of a dynamic panel in a tab of its own.
    void editElementPage(Element* element, Page* page);
    /// Runs the modal editor of a dynamic panel's name and states, from which one of its pages opens for editing.
    void editDynamicPanel(Element* element);
    const Story* currentStory() const { return m_currentStory; }
    void gotoPageAt(qint64 time);
    void prevPage();
    void nextPage();
    void setCurrentStoryTime(qint64 time);
    void moveToPageEnd(Page* page);
    void playOrStop();
    void beginToSave();
    void stopActivities();
    /// Ends a drag on the canvas shown that the button still holds, as letting it go would.
    void endDrag();
    bool isPreviewMode() const;

    // Insertion, by the view's ContentInserter
    void addElement(const QString& type, const QString& subType);
    void addImageElement();
    void addMediaElement(const QString& kind);
    /// `point` is where the files were dropped, or kInvalidElementPos.
    void addFiles(const QStringList& paths, const QPoint& point);
    void addTableElement(int templateId);
    void addPPTComponent();
    /// Runs the exercise dialog over a copy of the current layer's exercise; confirmed, the copy is one undo step.
    void addDragDropExercise();
    /// The same for the layer's exercise that the canvas asks to edit.
    void editDragDropExercise(const Layer* layer);
    void changeElementName(const Element* element, const QString& name);

    // Edit requests for the page editor in front; false when none took them.
    bool copy();
    bool cut();
    bool paste();
    bool del();
    void showContextMenu(bool atCursor);

    /// No drop point.
    static const QPoint kInvalidElementPos;

signals:
    void scaleChanged(int percent);
    void sceneChanged(bool centred);
    void undoCommandYielded(QUndoCommand* command);
    void undoRequested();
    void redoRequested();
    void renameRequested();
    void previewRequested();
    void saveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupUi();
    QWidget* setupCanvasArea();
    void setupShortcuts();

    void onCurrentStoryChanged(Story* story);
    void onCurrentPageChanged(Page* page);
    void onCurrentLayerChanged(Layer* current, Layer* previous);
    void onPageTitleChanged(const QString& title);
    void onTabCurrentChanged(int index);
    void onTabClosed(int index);
    void onPreviewModeToggled(bool on);
    void onPageAboutToBeDestroyed(Page* page);
    /// Connects the settings panel to the editor in front, in place of the one before.
    void bindSettingsPanel(PageEdit* editor);
    void onModifiedChanged();
    void backToEditMode();

    /// Yields `command` when there is one, and gives the canvas the focus.
    void yield(QUndoCommand* command);

    Courseware* m_courseware;
    QPointer<Story> m_currentStory;
    QPointer<Page> m_currentPage;
    EditorToolBar* m_toolBar = nullptr;
    PageSettingsWidget* m_settings = nullptr;
    LayerListWidget* m_layerList = nullptr;
    StoryListWidget* m_storyList = nullptr;
    MediaResourceListView* m_mediaList = nullptr;
    QSplitter* m_middle = nullptr;
    PanelWidths* m_panelWidths = nullptr; // Owned by the splitter.
    // By section shown from hidden: the splitter's sizes before it was shown and right after.
    QHash<int, std::pair<QList<int>, QList<int>>> m_sizesAroundShow;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    PageView* m_pageView = nullptr;
    StateEditView* m_stateStrip = nullptr;
    TimelineEditView* m_timeline = nullptr;
    QList<QMetaObject::Connection> m_editorConnections; // Of the settings panel to the editor in front.
    QHash<const Page*, QList<QMetaObject::Connection>> m_tabConnections;
    QPushButton* m_editMode = nullptr;
    QPushButton* m_previewMode = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    std::unique_ptr<ContentInserter> m_inserter;
    bool m_adaptiveScale = true;
    int m_scale = 100;
    QList<QMetaObject::Connection> m_storyConnections;
    QList<QMetaObject::Connection> m_pageConnections;
};
