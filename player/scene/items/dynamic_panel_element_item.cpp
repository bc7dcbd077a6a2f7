/*
 * Builds a scrollable window onto the page of whichever panel the element names as current.
 * Construction makes the clip rectangle and two hidden bars; the update from the element adds
 * handles, border and page. A later change of panel goes through showCurrentPanel(), which hands
 * the page to one reused page item, sets what is visible at the start and lays out the bars. The
 * bars' values hold the scroll position: the wheel and dragging change them, and scrollPanel()
 * moves the page item to match.
 */
#include "player/scene/items/dynamic_panel_element_item.h"

#include "base/text_util.h"
#include "base/util.h"
#include "model/elements/element_text.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/effect_list.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/scene/close_button_item.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/item_style.h"
#include "player/scene/items/picture_file.h"
#include "player/scene/move_handler_item.h"
#include "player/scene/page_graphics_item.h"
#include "player/scene/page_graphics_scene.h"

#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ztcp {

namespace {

// Bars, border and handles are siblings, so a handle stays above the border it overlaps. PageZ
// counts only inside the clip item, whose own z value stays at 0, below the others.
enum Stacking { PageZ = 10, ScrollBarZ = 11, BorderZ = 15, HandleZ = 20 };

constexpr int kBarThickness = 8;
/// On both sides of a scroll bar.
constexpr int kBarGap = 3;
// A shown bar takes 8 + 2 * 3 = 14 pixels off the box.
constexpr int kBarRoom = kBarThickness + 2 * kBarGap;
constexpr int kCloseButtonInset = 12;
// A usual wheel notch reports a delta of 120, which moves the page by 120 / 15 = 8 pixels.
constexpr int kWheelDeltaPerPixel = 15;

QPixmap halved(const QString& resourcePath)
{
    return scaledPicture(resourcePath, QPixmap(resourcePath).size() / 2);
}

bool isText(const Element& element)
{
    return element.value()->As<ztc::ElementText>() != nullptr;
}

// A text whose entry works on parts of it does not count: the element has to stay shown while
// initPanel() hides just the letters concerned.
bool awaitsTriggeredEntry(const Element& element)
{
    const EffectList effects(&element);
    return std::any_of(effects.begin(), effects.end(), [&](const Effect& effect) {
        return effect.purpose() == ztc::EffectPurpose::Trigger && effect.type() == ztc::EffectType::Enter
               && effect.effectValue() != ztc::EffectActionType::Invalid
               && !(isText(element) && ztcb::text_util::isPartTextEnterEffect(*effect.value()));
    });
}

// An element gets its key with its first matching effect, so a text without a match is absent from
// the result rather than present with an empty list.
template <class Predicate>
PartTextEffects textEffects(const QList<Element*>& elements, Predicate wanted)
{
    PartTextEffects found;
    for (Element* element : elements) {
        if (!isText(*element))
            continue;
        for (const Effect& effect : EffectList(element)) {
            if (wanted(effect))
                found[element].append(effect);
        }
    }
    return found;
}

} // namespace

// The bars are made before m_panelItem receives its null value, so createScrollBar() must not
// change a bar's value: that would call scrollPanel(), which reads m_panelItem.
DynamicPanelElementItem::DynamicPanelElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_horizontal(createScrollBar(Qt::Horizontal, QStringLiteral("dp_horz_sb")))
    , m_vertical(createScrollBar(Qt::Vertical, QStringLiteral("dp_vert_sb")))
    , m_clipItem(new QGraphicsRectItem(this))
{
    // The page item is a child of this rectangle, so what scrolls outside it is not drawn.
    // Clipping here and not on the whole item lets the move handle reach past the panel's edge.
    m_clipItem->setFlags(ItemClipsToShape | ItemClipsChildrenToShape);
    m_clipItem->setPen(Qt::NoPen);
}

void DynamicPanelElementItem::showCurrentPanel()
{
    Page* page = currentPage();
    if (!page) {
        // The empty braces make the invalid size -1 x -1, which exceeds no box, so both bars are
        // hidden and their ranges become 0 to 0.
        layOutScrollBars({});
        if (m_panelItem) {
            m_panelItem->hide();
            m_panelItem->setPage(nullptr);
        }
        return;
    }

    page->discard();
    if (!m_panelItem)
        createPanelItem();
    m_panelItem->setPage(page);
    // initPanel() reads the page back from the item, so setPage() has to come first. The bars
    // follow last, as their layout also positions the page item.
    initPanel();
    m_panelItem->show();
    layOutScrollBars({page->contentWidth(), page->contentHeight()});
}

void DynamicPanelElementItem::initPanel()
{
    const Page* page = m_panelItem ? m_panelItem->page() : nullptr;
    if (!page)
        return;

    QList<Element*> all;
    QList<Element*> hidden;
    for (const Layer* layer : page->layers()) {
        for (Element* element : layer->elements()) {
            all.append(element);
            if (awaitsTriggeredEntry(*element))
                hidden.append(element);
        }
    }
    // The order matters, because the hidden elements are also in the full list and would be shown
    // again by a later call for all.
    m_panelItem->setElementItemsVisible(all, true);
    m_panelItem->setElementItemsVisible(hidden, false);

    const auto isTriggeredFill = [](const Effect& effect) {
        return effect.purpose() == ztc::EffectPurpose::Trigger
               && effect.effectValue() == ztc::EffectActionType::TextFill;
    };
    const auto revealsLetters = [](const Effect& effect) {
        return ztcb::text_util::isPartTextEnterEffect(*effect.value());
    };
    m_panelItem->setPartTextFill(textEffects(all, isTriggeredFill), false);
    // Letters that an effect brings in start hidden whatever that effect's purpose, and texts
    // inside groups are included.
    m_panelItem->hidePartText(textEffects(page->elementsWithGroupChildren(), revealsLetters));
}

void DynamicPanelElementItem::pause()
{
    if (m_panelItem)
        m_panelItem->pause();
}

void DynamicPanelElementItem::stop()
{
    if (m_panelItem)
        m_panelItem->stop();
}

void DynamicPanelElementItem::onResourceReady()
{
    ElementItem::onResourceReady();
    if (m_panelItem)
        m_panelItem->refresh();
}

void DynamicPanelElementItem::onElementChanged(ElementChange change)
{
    // A change of panel is dealt with here alone; the base class gets the other changes.
    if (change == ElementChange::CurrentPanelChange)
        showCurrentPanel();
    else
        ElementItem::onElementChanged(change);
}

void DynamicPanelElementItem::updateCursor()
{
    ElementItem::updateCursor();
    if (m_panelItem)
        m_panelItem->updateCursor();
}

void DynamicPanelElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(rect(), modelColor(panel()->value()->GetBackgroundColor()));
}

void DynamicPanelElementItem::onUpdateFromElement()
{
    // Each run adds new handles and a new border, so one run per item is assumed.
    createHandles();
    createBorder();
    showCurrentPanel();
}

void DynamicPanelElementItem::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // Without a vertical bar the event is left unaccepted, so that it can reach what lies beneath,
    // such as an outer panel. Otherwise setValue() keeps the result within the range, and the
    // bar's signal moves the page.
    event->setAccepted(m_vertical.proxy->isVisible());
    if (event->isAccepted())
        m_vertical.bar->setValue(m_vertical.bar->value() - event->delta() / kWheelDeltaPerPixel);
}

DynamicPanelElement* DynamicPanelElementItem::panel() const
{
    return static_cast<DynamicPanelElement*>(element());
}

Page* DynamicPanelElementItem::currentPage() const
{
    // The model's panel gives only the id of its page; the courseware turns that into the runtime
    // page. An unknown panel, or one without a page, gives null.
    const auto* current = panel()->value()->GetPanel(panel()->currentPanel().toStdString());
    return current && current->page ? element()->courseware()->pageById(current->page->GetId()) : nullptr;
}

DynamicPanelElementItem::ScrollBar DynamicPanelElementItem::createScrollBar(Qt::Orientation orientation,
                                                                            const QString& name)
{
    auto* bar = new QScrollBar(orientation);
    bar->setObjectName(name);
    bar->setStyleSheet(QStringLiteral("QScrollBar::handle{background:#dfdfdf;}"));
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    // This class is no QObject, so the bar serves as context and the connection ends with it.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] { scrollPanel(); });

    auto* proxy = new GraphicsProxyWidget(this);
    proxy->embed(bar);
    proxy->setZValue(ScrollBarZ);
    proxy->hide();
    return {bar, proxy};
}

void DynamicPanelElementItem::createHandles()
{
    const auto place = [](QGraphicsItem* handle, const QPointF& pos) {
        handle->setPos(pos);
        handle->setZValue(HandleZ);
        handle->setCursor(Qt::PointingHandCursor);
    };
    if (panel()->value()->IsClosable()) {
        const QPixmap picture = halved(QStringLiteral(":/ztcp/style/images/player/dp/close.png"));
        // The picture's right and top edges end up 12 pixels inside the panel: in a box 400 wide
        // at the origin, a picture 24 wide goes to x = 400 - 24 - 12 = 364, y = 12.
        place(new CloseButtonItem(picture, this),
              rect().topRight() + QPointF(-picture.width() - kCloseButtonInset, kCloseButtonInset));
    }
    if (panel()->value()->IsMovable()) {
        const QPixmap picture = halved(QStringLiteral(":/ztcp/style/images/player/dp/move.png"));
        // Half the picture's size is taken off, which centres the handle on the corner.
        place(new MoveHandlerItem(picture, this), rect().topLeft() - QPoint(picture.width() / 2, picture.height() / 2));
    }
}

void DynamicPanelElementItem::createBorder()
{
    const ztc::ElementDynamicPanel& model = *panel()->value();
    const QColor color = modelColor(model.GetBorderColor());
    if (model.GetBorderLineType() == ztc::LineType::None || model.GetBorderThickness() <= 0 || color.alpha() == 0)
        return;

    // The pen is centred on the edge: a thickness of 4 reaches 2 pixels into the panel and 2 out
    // of it.
    auto* border = new QGraphicsRectItem(rect(), this);
    border->setPen(QPen(color, model.GetBorderThickness(),
                        ztcb::util::toQtPenStyle(static_cast<int>(model.GetBorderLineType())), Qt::SquareCap,
                        Qt::BevelJoin));
    border->setZValue(BorderZ);
}

void DynamicPanelElementItem::createPanelItem()
{
    using Item = PageGraphicsItem;
    using Scene = PageGraphicsScene;

    Scene* scene = pageScene();
    m_panelItem = new Item(scene->elementItemFactoryManager(), scene->player(), m_clipItem);
    m_panelItem->setZValue(PageZ);
    // The page's requests are passed on as the scene's own. This runs once per item, so no signal
    // is connected twice.
    QObject::connect(m_panelItem, &Item::choiceItemClicked, scene, &Scene::choiceItemClicked);
    QObject::connect(m_panelItem, &Item::downloadResourceRequested, scene, &Scene::downloadResourceRequested);
    QObject::connect(m_panelItem, &Item::viewImageRequested, scene, &Scene::viewImageRequested);
    QObject::connect(m_panelItem, &Item::nextPageRequested, scene, &Scene::nextPageRequested);
    QObject::connect(m_panelItem, &Item::prevPageRequested, scene, &Scene::prevPageRequested);
    QObject::connect(m_panelItem, &Item::replayRequested, scene, &Scene::replayRequested);
    QObject::connect(m_panelItem, &Item::selectionChanged, scene, &Scene::selectionChanged);
    QObject::connect(m_panelItem, &Item::aboutToRecord, scene, &Scene::stop);
}

void DynamicPanelElementItem::layOutScrollBars(const QSize& content)
{
    const QSize box = rect().size().toSize();
    // The vertical bar is decided first, since its room narrows the page. With a box of 400 x 300
    // and content of 395 x 500, it leaves a width of 386; 395 no longer fits, so the horizontal
    // bar appears too and leaves a height of 286.
    const bool vertical = content.height() > box.height();
    const int width = box.width() - (vertical ? kBarRoom : 0);
    const bool horizontal = content.width() > width;
    const int height = box.height() - (horizontal ? kBarRoom : 0);

    const auto setUp = [](const ScrollBar& scroll, bool shown, int total, int visible, const QRectF& geometry) {
        // The largest value brings the content's end to the visible edge: 500 - 286 = 214. A value
        // beyond a new range is pulled back into it.
        scroll.bar->setRange(0, shown ? total - visible : 0);
        scroll.bar->setPageStep(visible);
        scroll.proxy->setGeometry(geometry);
        scroll.proxy->setVisible(shown);
    };
    setUp(m_horizontal, horizontal, content.width(), width, QRectF(0, height + kBarGap, width, kBarThickness));
    setUp(m_vertical, vertical, content.height(), height, QRectF(width + kBarGap, 0, kBarThickness, height));
    m_clipItem->setRect(0, 0, width, height);
    // The bars signal only when a value changes, so a new page item would otherwise not be
    // positioned.
    scrollPanel();
}

void DynamicPanelElementItem::scrollPanel()
{
    if (m_panelItem)
        m_panelItem->setPos(-m_horizontal.bar->value(), -m_vertical.bar->value());
}

} // namespace ztcp
