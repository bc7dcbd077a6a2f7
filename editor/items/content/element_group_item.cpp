#include "editor/items/content/element_group_item.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/element_manager/group_geometry.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/items/media/element_video_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_text.h"

#include <QHash>
#include <QPainter>

namespace {

constexpr int kResized = 5;
constexpr int kRotated = 7;
constexpr int kMoved = 2;
const QColor kFrameColour(QStringLiteral("#c4c4c4"));

/// Sets a flag of an item for the length of a scope, and clears another.
class ChildGeometryScope
{
public:
    explicit ChildGeometryScope(ElementItem& child)
        : m_child(child)
        , m_frozen(child.isGroupGeometryFrozen())
        , m_ready(child.isGeometryReady())
    {
        child.setGroupGeometryFrozen(true);
        child.setGeometryReady(false);
    }
    ~ChildGeometryScope()
    {
        m_child.setGroupGeometryFrozen(m_frozen);
        m_child.setGeometryReady(m_ready);
    }

private:
    ElementItem& m_child;
    bool m_frozen;
    bool m_ready;
};

/// A member's box inside a group of that size: each of its edges at its fraction of the group, to the nearest pixel,
/// so that a member that reached an edge of the group reaches it again and the group keeps the size it was given.
QRect memberBox(const ztc::LayoutPercent& layout, const QSize& group)
{
    const int left = qRound(layout.x * group.width());
    const int top = qRound(layout.y * group.height());
    const int right = qRound((layout.x + layout.width) * group.width());
    const int bottom = qRound((layout.y + layout.height) * group.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

const QString ElementGroupItem::kType = QStringLiteral("group");

ElementGroupItem::ElementGroupItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{}

void ElementGroupItem::updateElementPosition(ElementItem& item)
{
    const QPointF centre = item.mapToScene(item.rect().center());
    item.elementToEdit()->setPos(qRound(centre.x() - item.rect().width() / 2),
                                 qRound(centre.y() - item.rect().height() / 2), &item);
}

void ElementGroupItem::updateRect()
{
    if (!m_childrenReady || children().size() < 2)
        return;
    // The canvas fits the group exactly as the commands do: on the models, then the items follow. The members stay
    // where they are, so the group's new rectangle does not lay them out again from their fractions.
    const QRect before = element()->rect();
    group_geometry::fitGroup(*elementToEdit());
    const bool ready = isGeometryReady();
    setGeometryReady(false);
    setSceneRect(QRectF(element()->rect()), true, false);
    setGeometryReady(ready);
    for (ElementItem* child : children()) {
        const ChildGeometryScope scope(*child);
        child->updateRectFromElement();
    }
    // The fit wrote the model directly; the panels and the grip show the group's new rectangle from its report.
    if (element()->rect() != before)
        elementToEdit()->notifyChanged(element_change::Rect, ztc::PropertyType::Layout, this);
    if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene()))
        emit pageScene->elementItemChanged(this, -1);
}

QSize ElementGroupItem::resizedChildSize(const ElementItem& child, const QSize& group) const
{
    const Element& element = *child.element();
    const QRect box = memberBox(element.model()->GetLayoutPercent(), group);
    const int boxWidth = box.width();
    const int boxHeight = box.height();
    if (!element.isSameRatio()) {
        const bool keepsHeight =
            element.isType("text") && !static_cast<const ztc::ElementText&>(*element.model()).IsTextArea();
        return QSize(boxWidth, keepsHeight ? int(child.rect().height()) : boxHeight);
    }
    QSize media;
    if (element.isType("image"))
        media = static_cast<const ImageElement&>(element).pictureSize();
    else if (element.isType("video"))
        media = static_cast<const ElementVideoItem&>(child).resolution();
    if (media.width() <= 0 || media.height() <= 0)
        return {};
    // A box of no height still has a ratio; products instead of integer quotients keep the picture inside it.
    const qint64 w = qMax(1, boxWidth);
    const qint64 h = qMax(1, boxHeight);
    if (qint64(media.width()) * h < w * media.height())
        return QSize(int(media.width() * h / media.height()), int(h));
    return QSize(int(w), int(media.height() * w / media.width()));
}

bool ElementGroupItem::placeResizedChild(ElementItem& child, const QSize& size, const QSize& group)
{
    Element& element = *child.elementToEdit();
    const QRect before = element.rect();
    const QRect box = memberBox(element.model()->GetLayoutPercent(), group);
    const ChildGeometryScope scope(child);
    const int localX = box.x();
    const int localY = box.y();
    element.setLocalX(localX);
    element.setLocalY(localY);
    // Placed before it is sized, so that the element's rectangle is written once, where it ends.
    child.setPosAndRect(QPointF(localX + rect().x(), localY + rect().y()),
                        QRectF(child.rect().topLeft(), QSizeF(size)));
    updateChildRotationAndPosition(child);
    return element.rect() != before;
}

void ElementGroupItem::updateChildRotationAndPosition(ElementItem& child)
{
    child.elementToEdit()->setRotation(int(element()->rotation() + child.rotation()), nullptr, false);
    updateElementPosition(child);
}

void ElementGroupItem::updateChildrenRect(int kind)
{
    if (kind != kResized) {
        for (ElementItem* child : children()) {
            if (!child->element() || !child->element()->model())
                continue;
            const ChildGeometryScope scope(*child);
            updateChildRotationAndPosition(*child);
        }
        return;
    }
    // The item's rectangle, rounded as it is written to the element: a resize on the canvas tells its new geometry
    // before the element has it.
    const QSize group = rect().size().toSize();
    QSizeF least(0, 0);
    for (ElementItem* child : children()) {
        if (!child->element() || !child->element()->model())
            continue;
        const QSize size = resizedChildSize(*child, group);
        if (!size.isValid())
            continue;
        const bool reported = placeResizedChild(*child, size, group);
        if (size.width() <= child->minimumSize().width())
            least.setWidth(group.width());
        if (size.height() <= child->minimumSize().height())
            least.setHeight(group.height());
        elementToEdit()->setMinimumSize(least);
        // Shapes and lines render their pictures again at the next save, not on every step of the drag. A member
        // whose rectangle changed was marked by its report already.
        if (!reported)
            child->elementToEdit()->setModified(true);
    }
}

void ElementGroupItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    if (kind == element_change::Locked)
        return;
    ElementItem::onElementChanged(kind, property, value);
    if (kind == element_change::X || kind == element_change::Y || kind == element_change::Pos)
        updateChildrenRect(kind);
}

void ElementGroupItem::move(const QPointF& pos)
{
    ElementItem::move(pos);
    updateChildrenRect(kMoved);
}

void ElementGroupItem::updateRotation(double)
{
    updateChildrenRect(kRotated);
}

void ElementGroupItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    updateChildrenRect(kResized);
}

void ElementGroupItem::onChildAdded(ElementItem*) {}

void ElementGroupItem::onChildRemoved(ElementItem*) {}

QPixmap ElementGroupItem::grab()
{
    QHash<ElementItem*, QRectF> places;
    QRectF united;
    for (ElementItem* child : children()) {
        QRectF place = child->mapRectToParent(child->rect());
        united = united.united(place);
        if (element_util::isLineType(child->element()->type())) {
            const int t = static_cast<const ztc::ElementLineBase&>(*child->element()->model()).GetThickness();
            place.translate(-2 * t, -2 * t);
        }
        places.insert(child, place);
    }
    QPixmap pixmap(qMax(1, int(united.width())), qMax(1, int(united.height())));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (ElementItem* child : children()) {
        QPixmap picture = child->grab();
        if (child->rotation() != 0)
            picture = picture.transformed(QTransform().rotate(child->rotation()), Qt::FastTransformation);
        // A member's picture leaves out its opacity, which the canvas applies as it paints the member.
        painter.setOpacity(child->opacity());
        painter.drawPixmap(places.value(child).topLeft() - united.topLeft(), picture);
    }
    return pixmap;
}

void ElementGroupItem::setEditorMarksShown(bool shown)
{
    m_frameShown = shown;
    update();
}

void ElementGroupItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool shown = isChildSelected() || (element()->isChildLocked() && element()->isSelected());
    if (!shown || !m_frameShown)
        return;
    painter->setRenderHint(QPainter::Antialiasing, int(rotation()) % 90 != 0);
    const double width = 1 / sceneScale();
    painter->setPen(QPen(QBrush(kFrameColour), width, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect().adjusted(width, width, -width, -width));
}
