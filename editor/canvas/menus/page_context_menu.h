#pragma once

#include <QList>
#include <QMenu>

class Element;
class Layer;
class PageGraphicsView;

/// The right-click menu of the page canvas, built anew for each popup: page actions when nothing is selected, the
/// drag-and-drop exercise's actions when its tip was pressed, and the element actions for the selection of the current
/// layer. Nearly every action calls an operation of the view.
class PageContextMenu : public QMenu
{
    Q_OBJECT

public:
    PageContextMenu(bool withRename, PageGraphicsView* view);

    static bool isLocked(const QList<Element*>& elements);
    static bool containsSummaryControl(const QList<Element*>& elements);
    static bool canBuildGroup(const QList<Element*>& elements);
    static bool canCancelGroup(const QList<Element*>& elements);
    static bool canBuildRadioGroup(const QList<Element*>& elements);
    static bool canCancelRadioGroup(const QList<Element*>& elements);
    static bool canLock(const QList<Element*>& elements);
    static bool canUnlock(const QList<Element*>& elements);

signals:
    void renameRequested();

private:
    void addPageActions(Layer* layer);
    void addDropExerciseActions();
    void addElementActions(Layer* layer, const QList<Element*>& elements);
    void addPasteAction(bool enabled);
    void addPasteFormatTextAction();
    void addMediaActions(const Element& element);
    void addGroupActions(const QList<Element*>& elements);
    void addZLevelActions(Layer* layer, const QList<Element*>& elements);
    void addResourceLibraryActions();
    /// An action with its shortcut shown in the menu.
    QAction* addShortcutAction(const QString& text, const QKeySequence& shortcut);

    PageGraphicsView* m_view;
};
