/*
 * Draws a dynamic panel on the canvas from child items stacked over a plain background. Changes of
 * geometry or of the panel's states lead to showStateContent, which gets a picture from
 * snapshotPicture, sizes the clipping view and sets up the scroll bars; moving a bar then only
 * shifts the picture inside the view. The border is the pen of the overlay, and the markers follow
 * the panel's flags. The child items do not lay themselves out, so each change of the item's
 * rectangle has to pass through onGeometryChanged.
 */
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"

#include "base/util.h"
#include "editor/canvas/page_view/dynamic_panel_page_edit.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/services/style/style_resources.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/properties/property_background_border.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <QScrollBar>

namespace {

constexpr int kFirstState = 0;
constexpr int kMarkerInset = 12;
constexpr double kOverlayAlpha = 0.45;

/// Marks a panel for the teacher: its content is a picture of its first state, not the state itself.
QColor tint()
{
    QColor tint(QStringLiteral("#DCF0FD"));
    tint.setAlphaF(kOverlayAlpha);
    return tint;
}

// The cast relies on the property type to identify the class. The result may be null, and callers
// check it.
const ztc::PropertyBackgroundBorder* borderOf(const Element& element)
{
    return static_cast<const ztc::PropertyBackgroundBorder*>(
        element.model()->GetPropertyByType(ztc::PropertyType::BackgroundBorder));
}

const ztc::PropertyDynamicPanel* flagsOf(const Element& element)
{
    return static_cast<const ztc::PropertyDynamicPanel*>(
        element.model()->GetPropertyByType(ztc::PropertyType::DynamicPanel));
}

// The marker icons are shown at half their pixel size: a square icon of 48 pixels becomes 24, and
// one of 49 becomes 25, as the half is rounded.
QPixmap halved(const QPixmap& picture)
{
    return picture.scaled(qRound(picture.width() / 2.0), qRound(picture.height() / 2.0), Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

} // namespace

const QString ElementDynamicPanelItem::kType = QStringLiteral("dynamicPanel");

ElementDynamicPanelItem::ElementDynamicPanelItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    // The move marker is centred on the top left corner and half of the border's width lies
    // outside the rectangle, so clipping to the item's shape would cut both. Only the view clips,
    // to hide the scrolled-out part of the picture.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    setFlag(QGraphicsItem::ItemClipsToShape, false);
    element->setMinimumSize({40, 40});

    m_horizontalBar = addBar(Qt::Horizontal, "dp_horz_sb", m_horizontalProxy);
    m_verticalBar = addBar(Qt::Vertical, "dp_vert_sb", m_verticalProxy);
    m_view = new QGraphicsRectItem(this);
    // The stacking among the children is view 0, overlay 5, scroll bars 10, markers 20. The
    // overlay thus tints the picture but not the bars or the markers. The picture's own value of
    // 10 counts only inside the view.
    m_view->setZValue(0);
    m_view->setPen(Qt::NoPen);
    m_view->setBrush(Qt::NoBrush);
    m_view->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    m_view->setFlag(QGraphicsItem::ItemClipsToShape, true);
    m_overlay = new QGraphicsRectItem(this);
    m_overlay->setZValue(5);
    m_overlay->setBrush(tint());

    // The picture item is created with the first picture shown, so a bar may report a value before
    // there is anything to move. Scrolling to 30 puts the picture 30 units left of the view's
    // edge.
    connect(m_horizontalBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_snapshot)
            m_snapshot->setPos(m_view->rect().left() - value, m_snapshot->pos().y());
    });
    connect(m_verticalBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_snapshot)
            m_snapshot->setPos(m_snapshot->pos().x(), m_view->rect().top() - value);
    });
    updateBorderStyle();
}

void ElementDynamicPanelItem::registerItem()
{
    ElementItemFactoryManager::addDefaultFactory(
        [] { return std::make_unique<ElementItemFactoryTmpl<ElementDynamicPanelItem>>(); });
}

// The proxy takes ownership of the bar, and this item owns the proxy as its child. The bar stays
// hidden until showStateContent finds that the picture needs it.
QScrollBar* ElementDynamicPanelItem::addBar(Qt::Orientation orientation, const char* name, QGraphicsProxyWidget*& proxy)
{
    auto* bar = new QScrollBar(orientation);
    bar->setObjectName(QLatin1String(name));
    bar->setStyleSheet(QStringLiteral("QScrollBar::handle{background:#dfdfdf;}"));
    proxy = new QGraphicsProxyWidget(this);
    proxy->setWidget(bar);
    proxy->setZValue(10);
    proxy->hide();
    return bar;
}

void ElementDynamicPanelItem::setEditorMarksShown(bool shown)
{
    ElementItem::setEditorMarksShown(shown);
    // The page as learners see it has no tint; the border is the element's own.
    m_overlay->setBrush(shown ? QBrush(tint()) : QBrush(Qt::NoBrush));
}

// Paints the background only; the picture, tint, border, bars and markers are child items that
// paint themselves.
void ElementDynamicPanelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const ztc::PropertyBackgroundBorder* border = borderOf(*element());
    if (border)
        painter->fillRect(rect(), QColor(QString::fromStdString(border->backgroundColor)));
}

void ElementDynamicPanelItem::updateBorderStyle()
{
    const ztc::PropertyBackgroundBorder* border = borderOf(*element());
    const QColor colour = border ? QColor(QString::fromStdString(border->borderColor)) : QColor();
    // A pen of width 0 would not vanish: Qt draws it as a line one pixel wide. Missing, zero or
    // fully transparent borders therefore switch the pen off explicitly.
    if (!border || border->borderLineType == ztc::LineType::None || border->borderThickness <= 0
        || colour.alpha() == 0) {
        m_overlay->setPen(Qt::NoPen);
        return;
    }
    QPen pen(QBrush(colour), border->borderThickness,
             ztcb::util::toQtPenStyle(static_cast<int>(border->borderLineType)), Qt::SquareCap, Qt::BevelJoin);
    m_overlay->setPen(pen);
}

// Gives a null picture for an index out of range, and also when a stored picture cannot be loaded:
// drawing the state is tried only when it names no stored picture.
QPixmap ElementDynamicPanelItem::snapshotPicture(int index)
{
    const auto* model = element()->model()->As<ztc::ElementDynamicPanel>();
    const Courseware* courseware = element()->courseware();
    if (!model || !courseware || index < 0 || index >= model->GetPanels().GetCount())
        return {};
    const std::string& snapshot = model->GetPanels().GetAt(index)->snapshot;
    if (!snapshot.empty())
        return QPixmap(courseware->resourceLocalFileName(QString::fromStdString(snapshot)));
    // A lesson made elsewhere may store a state without its picture. The canvas draws one and stores nothing; a save
    // of the page changed stores it.
    auto* panel = dynamic_cast<DynamicPanelElement*>(elementToEdit());
    if (!panel)
        return {};
    // Asking whether the key exists, rather than whether the picture is null, also remembers a
    // drawing that came out empty, so it is not repeated at every resize.
    if (!m_drawnStates.contains(index))
        m_drawnStates.insert(index, DynamicPanelPageEdit::drawState(*panel, index));
    return m_drawnStates.value(index);
}

void ElementDynamicPanelItem::hideSnapshot()
{
    m_horizontalProxy->hide();
    m_verticalProxy->hide();
    if (m_snapshot) {
        m_snapshot->hide();
        m_snapshot->setPixmap({});
    }
}

// A picture that fits is placed at the top left, unscaled. Otherwise bars take space from the
// view. Take an item of 200 by 100, a picture of 190 by 300 and bars 17 thick: the height needs a
// vertical bar, which leaves 200 - 17 - 6 = 177 of width, less than 190, so a horizontal bar is
// needed too. The view becomes 177 by 77, and the ranges end at 13 and 223.
void ElementDynamicPanelItem::showStateContent(int index)
{
    const QPixmap picture = snapshotPicture(index);
    if (picture.isNull()) {
        hideSnapshot();
        return;
    }
    if (!m_snapshot) {
        m_snapshot = new QGraphicsPixmapItem(m_view);
        m_snapshot->setTransformationMode(Qt::SmoothTransformation);
        m_snapshot->setZValue(10);
        m_snapshot->setPos(m_view->rect().topLeft());
    }
    m_snapshot->setPixmap(picture);
    m_snapshot->show();

    const QRectF area = rect();
    const int width = static_cast<int>(area.width());
    const int height = static_cast<int>(area.height());
    const int pictureWidth = picture.width();
    const int pictureHeight = picture.height();
    const int barWidth = m_verticalBar->sizeHint().width();
    const int barHeight = m_horizontalBar->sizeHint().height();
    if (pictureWidth <= width && pictureHeight <= height) {
        m_view->setRect(area);
        m_snapshot->setPos(area.topLeft());
        m_horizontalProxy->hide();
        m_verticalProxy->hide();
        return;
    }
    const bool vertical = pictureHeight > area.height();
    const bool horizontal =
        pictureWidth > area.width() || (vertical && pictureWidth > width - barWidth - 2 * kBarInset);
    int viewWidth = width;
    int viewHeight = height;
    if (vertical)
        viewWidth = width - 2 * kBarInset - barWidth;
    if (horizontal)
        viewHeight = height - 2 * kBarInset - barHeight;
    if (horizontal) {
        m_horizontalBar->setRange(0, pictureWidth - viewWidth);
        m_horizontalBar->setPageStep(viewWidth);
        m_horizontalProxy->setGeometry(
            QRectF(area.x(), area.y() + area.height() - kBarInset - barHeight, viewWidth, barHeight));
    }
    if (vertical) {
        m_verticalBar->setRange(0, pictureHeight - viewHeight);
        m_verticalBar->setPageStep(viewHeight);
        m_verticalProxy->setGeometry(
            QRectF(area.x() + area.width() - kBarInset - barWidth, area.y(), barWidth, viewHeight));
    }
    m_view->setRect(area.x(), area.y(), viewWidth, viewHeight);
    // Set after the ranges, since a smaller range can pull a bar's value down. The scroll position
    // otherwise survives a resize.
    m_snapshot->setPos(area.x() - (horizontal ? m_horizontalBar->value() : 0),
                       area.y() - (vertical ? m_verticalBar->value() : 0));
    m_horizontalProxy->setVisible(horizontal);
    m_verticalProxy->setVisible(vertical);
}

// The picture matters only on the first call for a marker; later calls return the existing item
// unchanged.
QGraphicsPixmapItem* ElementDynamicPanelItem::marker(QGraphicsPixmapItem*& marker, const QPixmap& picture)
{
    if (!marker) {
        marker = new QGraphicsPixmapItem(halved(picture), this);
        marker->setTransformationMode(Qt::SmoothTransformation);
        marker->setZValue(20);
    }
    return marker;
}

void ElementDynamicPanelItem::updateChildItems()
{
    const ztc::PropertyDynamicPanel* flags = flagsOf(*element());
    const QRectF area = rect();
    if (flags && flags->closable) {
        QGraphicsPixmapItem* close = marker(m_closeMarker, style_resources::dynamic_panel::closeIcon());
        // Uses the halved size: in an item 200 wide at x 0, a marker 24 wide stands at 200 - 24 -
        // 12 = 164.
        close->setPos(area.x() + area.width() - close->pixmap().width() - kMarkerInset, area.y() + kMarkerInset);
        close->show();
    } else if (m_closeMarker) {
        m_closeMarker->hide();
    }
    if (flags && flags->movable) {
        QGraphicsPixmapItem* move = marker(m_moveMarker, style_resources::dynamic_panel::moveHoverIcon());
        move->setPos(area.x() - move->pixmap().width() / 2, area.y() - move->pixmap().height() / 2);
        move->show();
    } else if (m_moveMarker) {
        m_moveMarker->hide();
    }
}

void ElementDynamicPanelItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementItem::onElementChanged(kind, property, value);
    switch (kind) {
    case element_change::Width:
    case element_change::Height:
    case element_change::Rect:
        showStateContent(kFirstState);
        break;
    case element_change::DynamicPanelPages:
        // The drawings are kept by index, and after a change of states an index may mean another
        // state or other content. Changes of size alone keep them.
        m_drawnStates.clear();
        showStateContent(kFirstState);
        break;
    case element_change::LineType:
    case element_change::Thickness:
    case element_change::LineColor:
        updateBorderStyle();
        break;
    case element_change::DynamicPanelClosable:
    case element_change::DynamicPanelMovable:
        updateChildItems();
        break;
    case element_change::BackgroundBorderColor:
        update();
        break;
    default:
        break;
    }
}

void ElementDynamicPanelItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    ElementItem::onGeometryChanged(now, before);
    m_overlay->setRect(now);
    // The view first gets the whole area, because showStateContent leaves its rectangle alone when
    // there is no picture. When bars are needed, that call narrows it again.
    m_view->setRect(now);
    showStateContent(kFirstState);
    updateChildItems();
}

// The view shrinks to make room for the bars, so inside the item the points outside it are those
// over the bars and the gaps around them. Without bars the view fills the item and no point within
// it counts.
bool ElementDynamicPanelItem::isInteractiveArea(const QPointF& point)
{
    return !m_view->rect().contains(point);
}

QCursor ElementDynamicPanelItem::interactiveCursor(const QPointF&)
{
    return Qt::ArrowCursor;
}
