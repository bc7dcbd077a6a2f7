#pragma once

#include "editor/canvas/view/canvas_document.h"
#include "editor/canvas/view/selection_commands.h"
#include "editor/document/id.h"
#include "editor/services/text_paste_option.h"

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <optional>

class CanvasClipboard;
class CanvasGrips;
class CanvasInput;
class CanvasMediaFiles;
class Effect;
class EffectPerformer;
class Element;
class ElementItem;
class ElementsMoveFrameItem;
class ElementMimeData;
class Layer;
class LayerItem;
class Page;
class PageGraphicsScene;
class TransformGrip;
struct MaterialCompositeMimeItem;
struct MaterialFileMimeItem;

/// Orders elements by their z values, lowest first, as clipboard records keep them.
bool sortElementsByZValue(const Element* a, const Element* b);

/// The element canvas of a page editor: a view on one page scene in which the course maker selects, moves, resizes,
/// rotates and edits the elements of the current layer. Each finished user action leaves as one undo command through
/// undoCommandYielded(). A read-only view only shows the page. Scales are factors (1.0 is 100 percent).
///
/// The view keeps the zoom, the scene rectangle, its binding to the scene's page and current layer and the editing
/// modes, and hands the rest to collaborators that it owns: CanvasInput answers the mouse and the keys, CanvasGrips
/// keeps the transform grips, CanvasClipboard and CanvasMediaFiles move content in and out, and SelectionCommands
/// builds the commands on the selection.
class PageGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    class UndoCommandGenerator;

    /// The clip shape that a double-click on a picture starts with: a rectangle.
    static constexpr int kRectangleClip = 1;

    /// What the current press does.
    enum class MouseMode { None = 0, RubberBand = 1, Decided = 3, Panning = 4 };

    /// The effect whose badge a graphics item is, or null. The effect editor, which makes the badges, installs it.
    using EffectLabelLookup = std::function<Effect*(QGraphicsItem* label)>;
    static void setEffectLabelLookup(EffectLabelLookup lookup);

    PageGraphicsView(PageGraphicsScene* scene, bool readOnly, QWidget* parent = nullptr);
    ~PageGraphicsView() override;

    PageGraphicsScene* pageScene() const { return m_scene; }
    const Page* page() const;
    const Layer* currentLayer() const;
    LayerItem* currentLayerItem() const;
    bool isReadOnly() const { return m_readOnly; }
    /// A view that shows its page as a sample, as a preview does, draws no transform grips: its elements are still
    /// selected, and edited in place, but not moved, turned or resized.
    void setTransformGripsShown(bool shown);
    bool transformGripsShown() const { return m_transformGripsShown; }
    bool isEditable() const;
    bool isEditing() const { return m_editingItem != nullptr; }
    ElementItem* editingItem() const { return m_editingItem; }
    /// Plays the previews that the shown page asks for; null in a read-only view.
    EffectPerformer* effectPerformer() const { return m_performer; }
    bool isHandMode() const;
    /// Whether the last press hit the drag-and-drop exercise's tip.
    bool isExerciseTipSelected() const;
    /// The element kinds that are edited in place: text, tables, dynamic panels, web widgets and input boxes.
    static bool isEditableInPlace(const Element& element);

    // Scene rectangle and zoom

    void setScale(double scale);
    void updateSceneRect();
    void resizeSceneRect();
    /// The page's rectangle in viewport pixels.
    QRect pageContentRect() const;

    /// Stops previews, cancels a clip and lets the editing item store its edit.
    void stopActivities();
    /// The same, then prepares the scene for saving.
    void beginToSave();
    /// Ends a drag that the button still holds, as letting the button go would: a handle's drag yields its step now,
    /// and the button moves nothing more. An undo or redo does this first, so that it never pulls from under a drag
    /// the handle and what it drags.
    void endDrag();

    // Editing modes

    void editElement(int elementId);
    void editElementItem(ElementItem* item, int previousMode);
    void beginToClip(int clipShape);
    void executeClip();
    bool cancelClip();
    void selectAll();
    void showContextMenu();
    /// Keys that the frame hands over from outside the view; true when taken.
    bool deliverKeyEvent(QKeyEvent* event);

    // Transform grips

    TransformGrip* takeTransformGrip();
    TransformGrip* getTransformGrip(ElementItem* item) const;
    TransformGrip* relatedTransformGrip(QGraphicsItem* item) const;
    bool showTransformGrip(ElementItem* item);
    /// A null item hides every grip.
    bool hideTransformGrip(ElementItem* item, bool force);
    bool showTransformGrips(const QSet<ElementItem*>& items);
    void selectItem(ElementItem* item);
    void unselectItem(ElementItem* item);
    bool isTransforming() const;
    bool areMultiGripsShown() const;
    const QList<TransformGrip*>& transformGrips() const;
    ElementsMoveFrameItem* moveFrame() const;
    void beginToGrabSnapshot();
    void endGrabSnapshot();

    // Clipboard and drops

    bool canCopy() const;
    bool copy();
    bool cut();
    bool canPaste() const;
    bool paste(TextPasteOption option);
    /// Pastes the clipboard's elements into `parent`'s group, or beside the selection.
    void pasteTo(Element* parent);
    void addElements(const ElementMimeData& record, Element* parent);
    /// Library files and composites become elements once their files are in the courseware; nothing is added when
    /// the import fails or is cancelled.
    void addMaterialResources(const QList<MaterialFileMimeItem>& items);
    void addMaterialComposites(const QList<MaterialCompositeMimeItem>& items, Element* parent);
    /// Adds copies of the selection where it stands, as an Alt-drag does; the clipboard is not touched.
    void cloneSelectedElements();
    /// Replaces the file of the first selected picture, sound or video by one the user chooses; `keepSize` keeps a
    /// picture's size.
    void replaceFile(bool keepSize);
    void saveAsFile();

    // Commands on the selection

    /// Whether del() would remove something.
    bool canDelete() const;
    bool del();
    void moveLeft(int step);
    void moveRight(int step);
    void moveUp(int step);
    void moveDown(int step);
    /// Whether zMove() of that kind would move something.
    bool canZMove(int kind) const;
    /// 0 up one step, 1 down one step, 2 to the top, 3 to the bottom.
    void zMove(int kind);
    void zMoveUp() { zMove(0); }
    void zMoveDown() { zMove(1); }
    void zMoveToTop() { zMove(2); }
    void zMoveToBottom() { zMove(3); }
    void setElementsLockState(bool locked);
    void lockElements() { setElementsLockState(true); }
    void unlockElements() { setElementsLockState(false); }
    void hideElements();
    void buildGroup();
    /// Whether buildGroup() would make a step.
    bool canBuildGroup() const;
    void cancelGroup();
    void buildRadioGroup();
    void cancelRadioGroup();
    /// Asks the host for the exercise editor of the current layer, which yields the layer's exercise command when
    /// the teacher accepts it.
    void editDragDropExercise();
    /// Asks, and replaces the layer's exercise by an empty one.
    void delDragDropExercise();
    /// A picture of the elements alone, as the viewport shows them.
    QPixmap grabElementsSnapshot(const QList<const Element*>& elements);

signals:
    void undoCommandYielded(QUndoCommand* command);
    /// An element's editing in place began or ended (editingItem()).
    void editingChanged();
    void effectPreviewBegin(const QList<ElementItem*>& items);
    void effectPreviewEnd(const QList<ElementItem*>& items);
    void sceneRectChanged();
    void editPageRequested(Element* element, Page* page);
    void editElementRequested(int elementId);
    void centerChanged(bool centered);
    void addFilesRequested(const QStringList& paths, const QPoint& scenePos);
    /// The editors of folders above the canvas, which the host opens: the dynamic-panel editor of the element (394 x
    /// 344, whose page requests it relays as editPageRequested()) and the drag-and-drop exercise editor of the layer.
    void dynamicPanelEditorRequested(Element* element);
    void dragDropExerciseEditRequested(const Layer* layer);

public:
    // For the collaborators that do the view's work.

    /// Sets the editing item's mode, 0 unless said, and ends its editing.
    void leaveEditMode(int mode = 0);
    /// Yields a command; false for null.
    bool yieldCommand(std::unique_ptr<QUndoCommand> command);
    /// Yields the command, joined with the copies of an Alt-drag that are waiting for it.
    void yieldStep(std::unique_ptr<QUndoCommand> command);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    /// The builder of the current layer's selection commands, in an editable view with a current layer.
    std::optional<SelectionCommands> selectionCommands() const;

    // Scene binding
    void onSceneAboutToBeReset();
    void onSceneReset();
    void onCurrentLayerChanged(Layer* current, Layer* previous);
    void stopEffectPreviews();
    QRectF globalViewRect() const;

    void execContextMenu();

    bool m_readOnly;
    bool m_transformGripsShown = true;
    PageGraphicsScene* m_scene;
    CanvasDocument m_document;
    ElementItem* m_editingItem = nullptr;
    QRect m_lastSceneRect;
    QPointer<const Page> m_boundPage;
    QPointer<Layer> m_boundLayer;
    EffectPerformer* m_performer = nullptr;
    std::unique_ptr<CanvasGrips> m_grips;
    std::unique_ptr<CanvasClipboard> m_clipboard;
    std::unique_ptr<CanvasMediaFiles> m_mediaFiles;
    std::unique_ptr<CanvasInput> m_input;
};
