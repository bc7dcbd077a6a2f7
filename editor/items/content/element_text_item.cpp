/*
 * Shows a text element on the canvas by passing changes of the element, its mode and its geometry
 * on to one content item, made in the constructor, which holds the editor. What is worked out here
 * is pointer and key routing: the element's current mode is asked afresh on each call, so no copy
 * of it can go stale. Hover moves use the same area test to pick the cursor.
 */
#include "editor/items/content/element_text_item.h"

#include "editor/document/elements/element.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/services/style/style_resources.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QGraphicsSceneHoverEvent>
#include <QScrollBar>

namespace {

constexpr int kEditing = 2;

} // namespace

const QString ElementTextItem::kType = QStringLiteral("text");

ElementTextItem::ElementTextItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_content(new ElementTextContentItem(this))
{
    // Graphics items get no hover events by default, and without them hoverMoveEvent would not set
    // the cursor.
    setAcceptHoverEvents(true);
}

bool ElementTextItem::isEditing() const
{
    return element()->currentMode() == kEditing;
}

QTextEdit* ElementTextItem::edit() const
{
    return m_content->edit();
}

QString ElementTextItem::toHtml() const
{
    return m_content->toHtml();
}

QString ElementTextItem::toPlainText() const
{
    return m_content->edit()->toPlainText();
}

void ElementTextItem::pasteAsUndoStep(TextPasteOption option)
{
    m_content->paste(option);
}

void ElementTextItem::pasteText(TextPasteOption option)
{
    m_content->pasteAsCommandResult(option);
}

void ElementTextItem::setAutoAdjustSize(bool on)
{
    m_content->setAutoAdjustSize(on);
}

void ElementTextItem::responseTextEffects()
{
    m_content->refreshTextEffects();
}

void ElementTextItem::setEditorMarksShown(bool shown)
{
    m_content->setEditorMarksShown(shown);
}

QRectF ElementTextItem::scrollBarStrip() const
{
    // The strip lies inside the right edge at full height: with a right edge of 400 and a bar 12
    // wide it spans x 388 to 400.
    const QRectF r = rect();
    const double width = m_content->edit()->verticalScrollBar()->width();
    return QRectF(r.right() - width, r.top(), width, r.height());
}

bool ElementTextItem::isInteractiveArea(const QPointF& point)
{
    if (isEditing())
        return rect().contains(point);
    // The cast is unchecked, so this item may only be made for an element whose model is an
    // ElementText.
    const auto& model = static_cast<const ztc::ElementText&>(*element()->model());
    return model.IsTextArea() && scrollBarStrip().contains(point);
}

QCursor ElementTextItem::interactiveCursor(const QPointF& point)
{
    const auto& model = static_cast<const ztc::ElementText&>(*element()->model());
    // Tested before the mode, so that the bar keeps the arrow while the text around it has the
    // I-beam.
    if (model.IsTextArea() && scrollBarStrip().contains(point))
        return Qt::ArrowCursor;
    return isEditing() ? QCursor(Qt::IBeamCursor) : cursor();
}

bool ElementTextItem::hasCustomContextMenu() const
{
    // A locked element offers no menu of its own, even in editing mode.
    return isEditing() && !element()->isLocked();
}

bool ElementTextItem::isAcceptable(const QKeyEvent&) const
{
    return isEditing();
}

void ElementTextItem::updateFromElement()
{
    ElementItem::updateFromElement();
    m_content->updateFromElement();
}

void ElementTextItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    // The base class handles the change first, then the content item.
    ElementItem::onElementChanged(kind, property, value);
    m_content->onElementChanged(kind, property, value);
}

void ElementTextItem::onCurrentModeChanged(int previous, int current)
{
    m_content->onCurrentModeChanged(previous, current);
}

void ElementTextItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    m_content->onGeometryChanged(now, before);
}

void ElementTextItem::beginToSave()
{
    m_content->beginToSave();
}

QPixmap ElementTextItem::grab()
{
    return m_content->grab();
}

// Left empty because the content item shows the text.
void ElementTextItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QGraphicsItem* ElementTextItem::originalContentItem() const
{
    return m_content;
}

void ElementTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
}

void ElementTextItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
    // On a locked element the cursor stays as it was last set.
    if (!element()->isLocked())
        setCursor(isInteractiveArea(event->pos()) ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor());
}

void ElementTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
}
