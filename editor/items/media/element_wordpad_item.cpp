/*
 * Paints a box from the element's model in three passes, back to front: fill, picture, border.
 * Nothing of the look is copied into the item: a change of look asks for a repaint, and the paint
 * reads the model afresh. The one thing kept between paints is the decoded picture, together with
 * the file name it came from.
 */
#include "editor/items/media/element_wordpad_item.h"

#include "base/util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/page.h"
#include "model/elements/element_wordpad.h"

#include <QPainter>

namespace {

constexpr QSizeF kLeastSize{100, 100};

} // namespace

const QString ElementWordpadItem::kType = QStringLiteral("wordpad");

ElementWordpadItem::ElementWordpadItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    element->setMinimumSize(kLeastSize);
}

void ElementWordpadItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    using namespace element_change;
    // These kinds alter the look within an unchanged box, so a repaint is enough. The base class
    // handles the rest.
    switch (kind) {
    case LineType:
    case Thickness:
    case FillColor:
    case LineColor:
    case WordpadBackground:
        update();
        break;
    default:
        ElementItem::onElementChanged(kind, property, value);
    }
}

const QPixmap& ElementWordpadItem::background()
{
    // The cast is unchecked, so this item may stand only for an element whose model is a wordpad.
    const auto& model = static_cast<const ztc::ElementWordpad&>(*element()->model());
    const QString id = QString::fromStdString(model.GetResId());
    const QString file = id.isEmpty() ? QString() : element()->page()->resourceLocalFileName(id);
    // The file name decides whether to decode again, so a repaint with the same resource costs a
    // string comparison. Without a resource the name is empty, and the picture held before is
    // dropped.
    if (file != m_backgroundFile) {
        m_backgroundFile = file;
        m_background = file.isEmpty() ? QPixmap() : QPixmap(file);
    }
    return m_background;
}

void ElementWordpadItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const auto& model = static_cast<const ztc::ElementWordpad&>(*element()->model());
    const ztc::PropertyShape* shape = model.GetShapeProperty();
    // Without shape properties nothing is painted, the picture included.
    if (!shape)
        return;
    const bool bordered = shape->lineType != ztc::LineType::None;
    // A border without a line takes no room, whatever its thickness. With a line of thickness 5, a
    // 200 x 100 box leaves 190 x 90 at (5, 5) for the fill and the picture.
    const int b = bordered ? qMax(0, shape->thickness) : 0;
    const QRectF r = rect();
    const QRectF inner = r.adjusted(b, b, -b, -b);

    if (!shape->fillColor.empty()) {
        QColor fill;
        fill.setNamedColor(QString::fromStdString(shape->fillColor));
        if (fill.alpha() > 0)
            painter->fillRect(inner, fill);
    }
    const QPixmap& picture = background();
    // The picture is stretched to the inner box, and its proportions are not kept.
    if (!picture.isNull())
        painter->drawPixmap(inner, picture, picture.rect());
    if (!bordered || b <= 0)
        return;

    painter->save();
    // Inside the box, on whole pixels: a rectangle inset by the integer half of an odd width, as drawn without
    // antialiasing, would straddle the edge of the box and leave a seam before the fill on the antialiased canvas.
    const double h2 = b / 2.0;
    QColor line;
    line.setNamedColor(QString::fromStdString(shape->color));
    painter->setPen(
        QPen(QBrush(line), b, ztcb::util::toQtPenStyle(static_cast<int>(shape->lineType)), Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // A pen paints half its width to either side of its path. At thickness 5 the path lies 2.5
    // inside the box, so the stroke covers 0 to 5 and ends where the fill begins.
    const QRectF border = r.adjusted(h2, h2, -h2, -h2);
    if (shape->roundRadius != 0)
        painter->drawRoundedRect(border, shape->roundRadius, shape->roundRadius, Qt::AbsoluteSize);
    else
        painter->drawRect(border);
    painter->restore();
}

bool ElementWordpadItem::isInteractiveArea(const QPointF&)
{
    return false;
}
