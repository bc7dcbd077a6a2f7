#pragma once

#include "editor/canvas/page_view/banded_grab.h"
#include "editor/services/text_paste_option.h"

#include <QFrame>
#include <QPixmap>

class Element;
class Layer;
class Page;
class PageGraphicsScene;
class PageGraphicsView;
class QKeyEvent;
class QUndoCommand;

namespace ztcm {
struct VideoFrame;
}

/// The frame in which one page is shown and edited: it owns the page scene and the canvas view on it, fits the page
/// into itself on request, and relays the view's and the scene's requests (undo commands, undo and redo, an
/// element's inner page, files to add, renaming) to its owner. Scales are percent.
class PageEdit : public QFrame
{
    Q_OBJECT

public:
    /// The scale the frame has before any zoom is applied.
    static constexpr int kInitialScale = 20;
    static constexpr int kMinimumScale = 25;
    static constexpr int kMaximumScale = 200;

    /// A read-only frame only shows the page; `alignment` places the page in the view.
    PageEdit(bool readOnly, Qt::Alignment alignment, QWidget* parent = nullptr);
    ~PageEdit() override;

    PageGraphicsView* view() const { return m_view; }
    PageGraphicsScene* scene() const { return m_scene; }
    const Page* page() const;
    void setPage(Page* page);

    int scale() const { return m_scale; }
    /// Accepted from 25 to 200 percent; leaves the adaptive fit.
    void setScale(int percent);
    bool isAdaptiveScale() const { return m_adaptiveScale; }
    /// While on, a story page is fitted into the frame whenever the frame or the page changes.
    void setAdaptiveScale(bool on);
    void autoResizeView();
    void setAutoCenterScale();
    /// The page's rectangle in this frame's coordinates.
    QRect pageContentRect() const;

    void stopActivities();
    bool isEditing() const;
    void zMove(int kind);
    void beginToClip(int clipShape);
    /// Pastes in the target's format.
    bool paste();
    bool del();
    bool cut();
    bool copy();
    bool deliverKeyEvent(QKeyEvent* event);

    /// Around a thumbnail grab: the grips, and the scene's guides and shade, are hidden.
    void beginToGrapSnapshot();
    void endGrabSnapshot();
    /// The page as shown; null without a page.
    QPixmap grabSnapshot() const;
    /// The picture that grabSnapshot() takes, to be drawn in bands, within beginToGrapSnapshot() and
    /// endGrabSnapshot(); null where it takes none.
    BandedGrab bandedSnapshot() const;
    void showContextMenu(bool withRename);
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);

    virtual void beginToSave();

signals:
    void scaleChanged(int scale);
    /// The scene's rectangles that changed, in its coordinates.
    void sceneChanged(const QList<QRectF>& region);
    void centerChanged(bool checked);
    void undoCommandYielded(QUndoCommand* command);
    void undoRequested();
    void redoRequested();
    void editPageRequested(Element* element, Page* page);
    void addFilesRequested(const QStringList& fileNames, const QPoint& initPos);
    void renameRequested();
    /// The editors that the host opens for the canvas (PageGraphicsView has the same signals): the dynamic-panel
    /// editor of the element, whose page requests come back as editPageRequested(), and the drag-and-drop exercise
    /// editor of the layer, whose accepted result the host yields as the layer's exercise command.
    void dynamicPanelEditorRequested(Element* element);
    void dragDropExerciseEditRequested(const Layer* layer);

protected:
    /// Called at the end of every page change.
    virtual void onPageChanged(Page* page, const Page* previous);
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The page's rectangle in the viewport, which the grabs picture; invalid without a viewport.
    QRect snapshotRect() const;

    bool m_adaptiveScale = false;
    int m_scale = kInitialScale;
    PageGraphicsScene* m_scene;
    PageGraphicsView* m_view;
};
