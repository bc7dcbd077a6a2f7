#pragma once

#include "editor/canvas/view/canvas_document.h"
#include "editor/services/text_paste_option.h"

#include <QList>
#include <QMap>

#include <memory>

class Element;
class ElementMimeData;
class LayerMimeData;
class PageGraphicsView;
class QDragEnterEvent;
class QDropEvent;
class QUndoCommand;
struct MaterialCompositeMimeItem;
struct MaterialFileMimeItem;

/// What a canvas view moves in and out of its page: copy, cut and paste of every clipboard record the editor knows,
/// drops from the editor's lists and from the desktop, the resource library's files and composites, and the copies of
/// an Alt-drag. It works on the view's current layer and yields its commands through the view, which owns it.
class CanvasClipboard
{
public:
    explicit CanvasClipboard(PageGraphicsView& view);
    ~CanvasClipboard();

    bool canCopy() const;
    bool copy();
    bool cut();
    bool canPaste() const;
    bool paste(TextPasteOption option);
    void pasteTo(Element* parent);
    void addElements(const ElementMimeData& record, Element* parent);
    void addMaterialResources(const QList<MaterialFileMimeItem>& items);
    void addMaterialComposites(const QList<MaterialCompositeMimeItem>& items, Element* parent);
    void cloneSelectedElements();
    /// The copies that an Alt-drag left behind, waiting to join the drag's own step; null when there are none.
    std::unique_ptr<QUndoCommand> takePendingCopy();

    /// A drag over the view's viewport: true when accepted.
    bool viewportDragEnterEvent(QDragEnterEvent* event);
    /// True when the drop was taken.
    bool viewportDropEvent(QDropEvent* event);

    /// Pastes count again from none, as after a copy.
    void resetPasteCounts() { m_pasteCounts.clear(); }

private:
    bool canEditContent() const;
    /// Stops previews and clips, and has an open edit stored as a step.
    void stopActivities() const;
    void pasteLayers(const LayerMimeData& record);
    /// Brings the library's resources into the courseware, with a progress dialog while files download. True when
    /// all arrived.
    bool importMaterialFiles(const QList<QString>& ids);
    void yield(std::unique_ptr<QUndoCommand> command);

    PageGraphicsView& m_view;
    CanvasDocument m_document;
    // Pastes into each page, by its id, since the last copy or cut.
    QMap<int, int> m_pasteCounts;
    std::unique_ptr<QUndoCommand> m_pendingCopy;
};
