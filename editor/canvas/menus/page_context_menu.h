#pragma once

#include <QList>
#include <QMenu>

class Element;
class Layer;
class PageGraphicsView;

namespace ztc {
class ResourceDir;
}

/// The right-click menu of the page canvas, built anew for each popup: page actions when nothing is selected, the
/// drag-and-drop exercise's actions when its tip was pressed, and the element actions for the selection of the current
/// layer. Nearly every action calls an operation of the view.
class PageContextMenu : public QMenu
{
    Q_OBJECT

public:
    PageContextMenu(bool withRename, PageGraphicsView* view);

    static bool isLocked(const QList<const Element*>& elements);
    static bool containsSummaryControl(const QList<const Element*>& elements);
    static bool canBuildGroup(const QList<const Element*>& elements);
    static bool canCancelGroup(const QList<const Element*>& elements);
    static bool canBuildRadioGroup(const QList<const Element*>& elements);
    static bool canCancelRadioGroup(const QList<const Element*>& elements);
    static bool canLock(const QList<const Element*>& elements);
    static bool canUnlock(const QList<const Element*>& elements);

    /// Adds the current layer's selected elements to the library folder as one composite named `name`, with a picture
    /// of them and the resources they use. False when there is nothing to add, no library, or the picture could not
    /// be stored; nothing is added then.
    bool addCompositeToLibrary(ztc::ResourceDir& folder, const QString& name);

signals:
    void renameRequested();

private:
    void addPageActions(const Layer* layer);
    void addDropExerciseActions();
    void addElementActions(const QList<const Element*>& elements);
    void addPasteAction(bool enabled);
    void addPasteFormatTextAction();
    void addMediaActions(const Element& element);
    void addGroupActions(const QList<const Element*>& elements);
    /// The stacking entries that the selection can take.
    void addZLevelActions();
    /// "Add to Resource Library" with a submenu of the folders that can take composites; for editors of the library.
    void addResourceLibraryActions();
    void addResourceDirMenu(QMenu* menu, ztc::ResourceDir& folder);
    /// Asks for the composite's name, then adds it to the folder that the path names then.
    void addElementCompositeToLibrary(const QString& folderPath);
    /// An action with its shortcut shown in the menu.
    QAction* addShortcutAction(const QString& text, const QKeySequence& shortcut);

    PageGraphicsView* m_view;
};
