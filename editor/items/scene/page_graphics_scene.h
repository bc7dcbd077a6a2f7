#pragma once

#include "editor/document/states/state.h"
#include "editor/services/text_paste_option.h"

#include <QDeadlineTimer>
#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

#include <memory>

class ElementItem;
class Guideline;
class Layer;
class LayerItem;
class Page;
class PageGraphicsItem;
class QUndoCommand;

namespace ztcm {
struct VideoFrame;
}

/// The scene of one edited page. It holds one page item for the page shown, paints what lies around it (the plain
/// backdrop of a panel page; the guides and the shade around a story page), relays the page item's signals and is
/// the channel through which items hand undo commands up (pushUndoCommand()).
///
/// It owns its page item and its guides; the page belongs to the document. GUI thread only.
class PageGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit PageGraphicsScene(QObject* parent = nullptr);
    ~PageGraphicsScene() override;

    const Page* page() const { return m_page; }
    /// The same, writable, for the layer list, which builds its commands on the page that the scene shows.
    Page* pageToEdit() { return m_page; }
    PageGraphicsItem* pageItem() const { return m_pageItem; }
    double scale() const { return m_scale; }
    bool isReadOnly() const { return m_readOnly; }
    Guideline& guideline() { return *m_guideline; }

    /// The one undo stack, which its owner sets; items read its state here (a text's index), never push on it.
    QUndoStack* undoStack() const { return m_undoStack; }
    void setUndoStack(QUndoStack* stack) { m_undoStack = stack; }

    void setPage(Page* page);
    /// Whether leaving a page has its items store what they show, as before a save: a scene that shows pages only
    /// for their thumbnails leaves them as they were, so that a thumbnail costs no picture of every element.
    void setStoresOnLeave(bool stores) { m_storesOnLeave = stores; }
    /// Whether the items store their pending edits because their page is being left, not because it is saved.
    bool isLeavingPage() const { return m_leavingPage; }
    /// Has the item store the edit that it holds open, as a step, and nothing derived from what it shows: as when its
    /// page is left, so that an undo that follows gives back what was stored.
    void storeOpenEdit(ElementItem& item);
    /// Whether a page set afterwards has the items of its elements built a few at a time by buildMore(), so that
    /// input between the slices waits for one slice at most, or all at once (the default).
    void setBuildsInSlices(bool inSlices) { m_buildsInSlices = inSlices; }
    /// Whether the scene is shown on a screen (the default), or built off it for pictures and derived values, where
    /// an item makes no web view: one would start the web engine and load OpenGL for nothing that a teacher sees.
    void setShownOnScreen(bool shown) { m_shownOnScreen = shown; }
    bool isShownOnScreen() const { return m_shownOnScreen; }
    /// Builds items of the page's elements until the deadline has passed; true once the page has them all.
    bool buildMore(const QDeadlineTimer& deadline);
    bool isBuilt() const;
    /// Takes the page's element items down until the deadline has passed, so that leaving the page costs little;
    /// true once none is left. Until the page is left the scene counts as not built.
    bool takeDownMore(const QDeadlineTimer& deadline);
    void setReadOnly(bool readOnly);
    /// The view's zoom factor.
    void setScale(double scale);
    void beginToSave();
    void stopActivities();
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);

    /// The page's rectangle in the scene; null without a page item.
    QRectF contentBoundingRect() const;
    /// The rectangle in the scene that the page's background paints opaque before any item: what lies beneath it never
    /// shows. Null where the background shows what lies beneath, as a colour that is not opaque.
    QRectF opaqueBackgroundRect() const;
    LayerItem* currentLayerItem() const;
    LayerItem* layerItem(Layer* layer) const;
    bool isHitBackground(const QGraphicsItem* item) const;
    /// Whether an item of the page still readies what it shows (ElementItem::isLoading(): a web widget its page, a
    /// video its first frame), so that a picture of the page would show its stand-in instead of what the learner sees.
    bool isLoadingItem() const;

    /// While a thumbnail is grabbed, nothing but the page is drawn, and no element dimmed for a state's edit.
    void beginToGrabSnapshot();
    void endGrabSnapshot();
    /// The editor's marks: everything on the scene beside the page item (grips, effect edit aids, highlights, frames),
    /// the badges and lock marks over elements, and what items draw into their own content (a text's letter ranges,
    /// a group's frame, the cross of a state's tab). Left out of a picture, they are faded out rather than hidden, so
    /// that an item that has the mouse keeps it through a grab in the middle of a drag.
    void setEditorMarksShown(bool shown);

    /// Hands the command up; whoever takes undoCommandYielded() owns it.
    void pushUndoCommand(QUndoCommand* command);

    static QGraphicsItem* ancestorItem(QGraphicsItem* item, int type);
    static QList<QGraphicsItem*> ancestorItems(const QList<QGraphicsItem*>& items, int type);
    static ElementItem* ancestorElementItem(QGraphicsItem* item);
    static QList<ElementItem*> ancestorElementItems(const QList<QGraphicsItem*>& items);
    static bool isTypedItem(QGraphicsItem& item, int type);

signals:
    void sceneAboutToBeReset();
    void sceneReset();
    void elementItemAdded(ElementItem* item);
    void elementItemRemoved(ElementItem* item);
    void elementItemChanged(ElementItem* item, int change = -1);
    void undoCommandYielded(QUndoCommand* command);
    void pasteRequested(TextPasteOption type);
    void undoRequested();
    void redoRequested();
    void widgetElementLoadFinished();
    void stateElementItemAdded(ElementItem* item);
    void stateElementItemRemove(ElementItem* item);
    void stateEditBegin(State* state);
    void stateEditEnd(State* state);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void setDimmingShown(bool shown);
    void reset(Page* page, bool save);
    void connectPageItem();

    bool m_readOnly = false;
    bool m_storesOnLeave = true;
    bool m_leavingPage = false;
    bool m_buildsInSlices = false;
    bool m_shownOnScreen = true;
    double m_scale = 1.0;
    Page* m_page = nullptr;
    PageGraphicsItem* m_pageItem = nullptr; // a top-level item of the scene
    bool m_snapshot = false;
    std::unique_ptr<Guideline> m_guideline;
    QPointer<QUndoStack> m_undoStack;
};
