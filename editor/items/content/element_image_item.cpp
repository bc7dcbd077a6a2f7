/*
 * Connects a picture element to the content item that draws it: model changes, geometry changes
 * and clip steps arrive here and are passed on. While clipping, whatever moves or turns the item
 * must also refresh the clip preview, whose outline is fixed in the scene. On saving, a picture
 * whose look needs it is rendered to a new resource, which becomes the shown one while the origin
 * keeps the plain picture. The content can be destroyed before the item, so its pointer is checked
 * before use.
 */
#include "editor/items/content/element_image_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/resources/resource.h"
#include "editor/items/content/element_image_content_item.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/services/style/style_resources.h"
#include "model/elements/element_pic.h"

#include <QGraphicsScene>

namespace {

constexpr int kRenderedQuality = 100;
constexpr qint64 kAnySize = -1;

ztc::ElementPic& pictureModel(Element& element)
{
    return static_cast<ztc::ElementPic&>(*element.model());
}

const ztc::ElementPic& pictureModel(const Element& element)
{
    return static_cast<const ztc::ElementPic&>(*element.model());
}

} // namespace

const QString ElementImageItem::kType = QStringLiteral("image");

ElementImageItem::ElementImageItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_content(new ElementImageContentItem(this))
{}

bool ElementImageItem::isClipping() const
{
    return static_cast<const ImageElement*>(element())->isClipping();
}

void ElementImageItem::updateLockCursor()
{
    setCursor(element()->isLocked() ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor());
}

void ElementImageItem::updateFromElement()
{
    ElementItem::updateFromElement();
    if (!m_content)
        return;
    m_content->updateImage();
    m_content->setShadowType(static_cast<int>(pictureModel(*element()).GetShadow()));
    updateLockCursor();
}

// The three kinds handled here do not reach the base class; all others go there unchanged.
void ElementImageItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ztc::ElementPic& model = pictureModel(*elementToEdit());
    if (kind == element_change::ResourceReplaced) {
        if (m_content)
            m_content->updateImage();
    } else if (kind == element_change::Locked) {
        updateLockCursor();
    } else if (kind == element_change::PictureShadow) {
        // A copy, because the model's shown id is written below. An empty origin means that the
        // shown picture is the origin.
        const std::string originId = model.GetOriginResId().empty() ? model.GetResId() : model.GetOriginResId();
        const QString origin = element()->courseware()->resourceLocalFileName(QString::fromStdString(originId));
        // A rendering holds a single frame, so an animated picture gives up its shadow and shows
        // its origin again.
        if (origin.contains(".gif")) {
            model.SetShadow(ztc::PictureShadowType::None);
            model.SetResId(originId);
        } else if (m_content) {
            m_content->setShadowType(static_cast<int>(model.GetShadow()));
        }
    } else {
        ElementItem::onElementChanged(kind, property, value);
    }
}

bool ElementImageItem::isImageGreatlyZoomout() const
{
    return derived_kinds::isGreatlyZoomedOut(*element());
}

// Decides which resource the model names when the page is saved: the stored one when it still
// fits, the origin when no rendering is needed, or a fresh rendering from grab.
void ElementImageItem::beginToSave()
{
    if (isLeavingPage())
        return;
    ztc::ElementPic& model = pictureModel(*elementToEdit());
    const QString id = QString::fromStdString(model.GetResId());
    // A lesson made elsewhere may store a shadow or a flip with the plain picture, which the player would show
    // stretched over the room of the shadow, or a rendering of another look: that rendering is made whether or not
    // the element changed.
    const bool kept = !element()->isModified() && element_util::isResourceValid(*element(), id, kAnySize)
                      && !derived_kinds::lacksRendering(*element());
    if (kept && !derived_kinds::derivesAfresh(*element()))
        return;
    // An empty origin is the shown picture itself, as older content stores it; it is written only where the shown
    // picture becomes a rendering of it, so that a picture shown as it is leaves its record as it was.
    const std::string origin = model.GetOriginResId().empty() ? model.GetResId() : model.GetOriginResId();
    const bool rendered = m_content && derived_kinds::needsRendering(*element());
    if (!rendered) {
        // Without shadow or flip to render, the shown id goes back to the origin, and an old
        // rendering is no longer named by the model.
        if (model.GetResId() != origin)
            model.SetResId(origin);
        return;
    }
    const QPixmap picture = m_content->grab();
    // Rendered anew for a package: a stored rendering that shows the picture stays.
    if (kept && model.GetResId() != origin
        && derived_kinds::showsAsStored(picture.toImage(), *element(), model.GetResId()))
        return;
    const Resource resource = savePixmap(picture, kRenderedQuality);
    // When saving fails, the model keeps the ids it had, since both are written only after this
    // check.
    if (!resource.model())
        return;
    // With the origin recorded, the next load draws from the plain picture and not from this
    // rendering.
    model.SetOriginResId(origin);
    model.SetResId(resource.id().toStdString());
    // Removes the file of the rendering just replaced. With origin A, shown R1 and new R2, R1
    // goes; on a first rendering the old id is A itself, which must stay. The file also stays when
    // saving gave the same id again.
    if (!id.isEmpty() && id != QString::fromStdString(model.GetOriginResId()) && id != resource.id())
        courseware_util::removeResourceLocalFile(*elementToEdit()->courseware(), id);
}

void ElementImageItem::resetGraphicsEffect()
{
    if (m_content)
        m_content->setShadowType(static_cast<int>(pictureModel(*element()).GetShadow()));
}

QPixmap ElementImageItem::grab()
{
    return m_content ? m_content->grab() : ElementItem::grab();
}

// The argument is not used: the content reads both flips from the element, which must therefore be
// changed before this call.
void ElementImageItem::flip(bool)
{
    if (m_content)
        m_content->flip();
}

void ElementImageItem::move(const QPointF& pos)
{
    // The base class moves the item first, since the outline is mapped through the item's new
    // position.
    ElementItem::move(pos);
    if (isClipping() && m_content)
        m_content->updateClippingMask();
}

void ElementImageItem::setClipMask(const QPainterPath& scenePath)
{
    if (m_content)
        m_content->setClipMask(scenePath);
}

undo_cmds::ClippingCommand::ClipInfo ElementImageItem::executeClip()
{
    return m_content ? m_content->executeClip() : undo_cmds::ClippingCommand::ClipInfo{};
}

// Loading the picture again drops the preview's veil; the element's clipping state is not touched
// here.
void ElementImageItem::cancelClip()
{
    if (m_content)
        m_content->updateImage();
}

QGraphicsItem* ElementImageItem::originalContentItem() const
{
    return m_content;
}

void ElementImageItem::destoryOriginalContentItem()
{
    if (!m_content)
        return;
    // The content leaves its parent and the scene before it is deleted, so neither still holds it.
    // The null pointer then turns the other methods' content calls off, and grab falls back to the
    // base class.
    m_content->setParentItem(nullptr);
    if (m_content->scene())
        m_content->scene()->removeItem(m_content);
    delete m_content;
    m_content = nullptr;
}

QVariant ElementImageItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Only changes that have already taken effect count, because the outline must be mapped with
    // the item's new geometry.
    const bool geometric = change == ItemPositionHasChanged || change == ItemTransformHasChanged
                           || change == ItemRotationHasChanged || change == ItemScaleHasChanged
                           || change == ItemTransformOriginPointHasChanged;
    if (geometric && m_content && isClipping())
        m_content->updateClippingMask();
    return ElementItem::itemChange(change, value);
}

void ElementImageItem::onCurrentModeChanged(int previous, int current)
{
    if (m_content)
        m_content->onCurrentModeChanged(previous, current);
}

void ElementImageItem::onGeometryChanged(const QRectF& now, const QRectF&)
{
    if (!m_content)
        return;
    // The pixmap is drawn from the content's own (0, 0), so the content has to sit at the
    // rectangle's top-left corner.
    m_content->setPos(now.topLeft());
    m_content->updateImage();
    // The reload above shows the plain picture, so the veil is painted again at the new size.
    if (isClipping())
        m_content->updateClippingMask();
}
