/*
 * Draws a picture element through one child pixmap item, remade from the origin picture at the
 * element's size. updateImage gives the plain picture; the clip preview and the final cut both
 * start from it. Flips are a transform on the pixmap item and the shadow is an effect on the
 * content item, so neither is in the pixmap itself, and grab has to put them in. The clip outline
 * is kept in scene coordinates and mapped into the pixmap item whenever it is used.
 */
#include "editor/items/content/element_image_content_item.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/resources/resource.h"
#include "editor/items/content/picture_shadow.h"
#include "editor/services/util/geometry.h"
#include "model/elements/element_pic.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMovie>
#include <QPainter>

namespace {

// A shadowed picture is rendered with this much room on every side.
constexpr int kShadowRoom = 20;
constexpr int kClipQuality = 100;
constexpr double kWholeRectTolerance = 0.5;
constexpr int kEllipseClip = static_cast<int>(ztc::ClipShape::Ellipse);
constexpr int kRectangleClip = static_cast<int>(ztc::ClipShape::Rectangle);
constexpr int kTransforming = 1;

const ztc::ElementPic& pictureModel(const Element& element)
{
    return static_cast<const ztc::ElementPic&>(*element.model());
}

QImage mirroredAsFlipped(const QImage& image, const Element& element)
{
    if (!element.isHorizontalFlip() && !element.isVerticalFlip())
        return image;
    return image.mirrored(element.isHorizontalFlip(), element.isVerticalFlip());
}

} // namespace

ElementImageContentItem::ElementImageContentItem(ElementItem* owner)
    : ContentItem(owner)
    , m_pixmapItem(new QGraphicsPixmapItem(this))
{
    m_pixmapItem->setTransformationMode(Qt::SmoothTransformation);
}

ElementImageContentItem::~ElementImageContentItem()
{
    // The movie has no parent object, so it is deleted by hand; the pixmap item goes with its
    // graphics parent.
    delete m_movie;
}

QString ElementImageContentItem::pictureFile() const
{
    const ztc::ElementPic& model = pictureModel(*element());
    // The origin comes first because the shown resource may be a rendering that already holds the
    // shadow and flips, which would then be applied twice.
    const std::string& id = model.GetOriginResId().empty() ? model.GetResId() : model.GetOriginResId();
    return element()->courseware()->resourceLocalFileName(QString::fromStdString(id));
}

QSize ElementImageContentItem::targetSize() const
{
    return QSize(qRound(rect().width()), qRound(rect().height()));
}

const QPixmap& ElementImageContentItem::sourcePicture(const QString& file)
{
    // The cache is keyed by file name alone. Scaling starts from this full-size picture each time,
    // so repeated resizes do not blur it further.
    if (file != m_sourceFile) {
        m_sourceFile = file;
        m_source = QPixmap(file);
    }
    return m_source;
}

void ElementImageContentItem::showMovie(const QString& file)
{
    if (!m_movie) {
        m_movie = new QMovie;
        // The movie is its own connection context, so the connection ends when updateImage or the
        // destructor deletes it.
        QObject::connect(m_movie, &QMovie::frameChanged, m_movie,
                         [this] { m_pixmapItem->setPixmap(m_movie->currentPixmap()); });
    }
    // A movie already playing this file goes on from its current frame; a resize only changes the
    // scaled size below.
    if (m_movie->fileName() != file) {
        m_movie->stop();
        m_movie->setFileName(file);
        m_movie->start();
    }
    m_movie->setScaledSize(targetSize());
    m_pixmapItem->setPixmap(m_movie->currentPixmap());
}

void ElementImageContentItem::updateImage()
{
    const QString file = pictureFile();
    if (element_util::containsGif(*element())) {
        showMovie(file);
    } else {
        // A still picture drops the movie, which would otherwise go on replacing the pixmap with
        // its frames; isAnimated also relies on the null pointer.
        delete m_movie;
        m_movie = nullptr;
        const QPixmap& source = sourcePicture(file);
        const QSize size = targetSize();
        if (source.isNull() || source.size() == size)
            m_pixmapItem->setPixmap(source);
        else
            m_pixmapItem->setPixmap(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (element()->isHorizontalFlip() || element()->isVerticalFlip())
        flip();
}

// Turns the picture half a circle about its own centre, which mirrors it: at a width of 100, x =
// 30 goes to -20, then 20, then 70. The transform is built from both flags and replaces the
// previous one, so repeated calls do not add up.
void ElementImageContentItem::flip()
{
    const QRectF bounds = m_pixmapItem->boundingRect();
    const double w = bounds.width(), h = bounds.height();
    QTransform transform;
    transform.translate(w / 2, h / 2);
    transform.rotate(element()->isHorizontalFlip() ? 180 : 0, Qt::YAxis);
    transform.rotate(element()->isVerticalFlip() ? 180 : 0, Qt::XAxis);
    transform.translate(-w / 2, -h / 2);
    m_pixmapItem->setTransform(transform);
}

void ElementImageContentItem::setClipMask(const QPainterPath& scenePath)
{
    // Starts from the plain picture again, since the pixmap may still hold the white veil of the
    // last preview.
    updateImage();
    m_clipPath = scenePath;
    // Mapping into the pixmap item undoes position, rotation and flips, so the outline fits the
    // unflipped pixmap it is painted on.
    const QPainterPath local = m_pixmapItem->mapFromScene(scenePath);
    const QSize size(int(rect().width()), int(rect().height()));
    if (size.isEmpty())
        return;
    QPixmap preview(size);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, m_pixmapItem->pixmap());
    QPainterPath outside;
    outside.addRect(0, 0, size.width(), size.height());
    // What is left after taking the outline out of the full rectangle is veiled in half-opaque
    // white; the part to keep stays clear.
    outside = outside.subtracted(local);
    painter.setOpacity(0.5);
    painter.fillPath(outside, Qt::white);
    painter.end();
    m_pixmapItem->setPixmap(preview);
}

// The outline stays put in the scene while the picture moves or turns, so its place on the picture
// is worked out anew here.
void ElementImageContentItem::updateClippingMask()
{
    setClipMask(m_clipPath);
}

ElementImageContentItem::ClipInfo ElementImageContentItem::executeClip()
{
    auto* picture = static_cast<ImageElement*>(elementToEdit());
    // Clipping ends before the checks below, so it is over even when a default ClipInfo is
    // returned.
    picture->setClipping(false);
    const double W = rect().width(), H = rect().height();
    const QPainterPath outline = m_pixmapItem->mapFromScene(m_clipPath);
    QPainterPath whole;
    whole.addRect(0, 0, W, H);
    const QPainterPath kept = whole.intersected(outline);
    // Nothing to cut out of: the whole picture stays as it was.
    if (kept.isEmpty() || W < 1 || H < 1 || pictureFile().isEmpty())
        return {};
    const int shape = picture->clippingShape();
    // Only a rectangle can keep the whole picture; an ellipse of the same bounds still cuts the
    // corners off.
    if (shape == kRectangleClip && util::isRectEqual(kept.boundingRect(), QRectF(0, 0, W, H), kWholeRectTolerance))
        return {};

    // Removes the preview's veil, which would otherwise be cut into the saved picture.
    updateImage();
    QPixmap cut(qRound(W), qRound(H));
    cut.fill(Qt::transparent);
    {
        QPainter painter(&cut);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setClipPath(kept);
        painter.drawPixmap(0, 0, m_pixmapItem->pixmap());
    }

    // The result takes the size of the outline, not of the part kept, and stays transparent where
    // the outline reaches past the picture. An ellipse gets one transparent pixel on each side: an
    // outline of 200 x 100 gives 202 x 102, drawn at (1, 1).
    const QRectF source = outline.boundingRect();
    const double border = shape == kEllipseClip ? 2 : 0;
    const QSizeF size(source.width() + border, source.height() + border);
    QPixmap target(int(size.width()), int(size.height()));
    // An outline under one pixel wide or high truncates to 0, which makes a null pixmap.
    if (target.isNull())
        return {};
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        const QRect from(ztcb::util::rounding(source.x()), ztcb::util::rounding(source.y()),
                         ztcb::util::rounding(source.width()), ztcb::util::rounding(source.height()));
        const int at = shape == kEllipseClip ? 1 : 0;
        painter.drawPixmap(QRect(QPoint(at, at), from.size()), cut, from);
    }

    const Resource resource = savePixmap(target, kClipQuality);
    if (!resource.model())
        return {};
    ClipInfo info;
    info.resourceId = resource.id();
    // The cut picture becomes its own origin, so later loads and renderings start from it and not
    // from the uncut one.
    info.originResourceId = resource.id();
    // The centre is mapped through the flip and the rotation, then the unrotated box is laid
    // around it: a centre of (500, 300) with 202 x 102 gives (399, 249). The rotation is reported
    // separately.
    const QPointF centre = mapToScene(m_pixmapItem->mapToParent(source.center()));
    info.x = centre.x() - size.width() / 2;
    info.y = centre.y() - size.height() / 2;
    info.width = size.width();
    info.height = size.height();
    info.rotation = element()->rotation();
    return info;
}

QPixmap ElementImageContentItem::grab() const
{
    auto* effect = dynamic_cast<picture_shadow::ShadowEffect*>(graphicsEffect());
    if (effect) {
        // The frame leaves room for the shadow on every side, so 200 x 100 becomes 240 x 140 with
        // the picture at (20, 20).
        QPixmap framed(int(rect().width()) + 2 * kShadowRoom, int(rect().height()) + 2 * kShadowRoom);
        framed.fill(Qt::transparent);
        {
            QPainter painter(&framed);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.translate(kShadowRoom, kShadowRoom);
            effect->render(&painter);
            painter.drawPixmap(0, 0, m_pixmapItem->pixmap());
        }
        return QPixmap::fromImage(mirroredAsFlipped(framed.toImage(), *element()));
    }
    if (m_movie)
        return m_pixmapItem->pixmap();
    return QPixmap::fromImage(mirroredAsFlipped(m_pixmapItem->pixmap().toImage(), *element()));
}

void ElementImageContentItem::setShadowType(int type)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    imagePadding(left, top, right, bottom);
    picture_shadow::ShadowEffect* effect = picture_shadow::make(type, scene());
    if (effect)
        effect->setEffectPadding(left, top, right, bottom);
    // The item takes ownership of the effect and deletes the one before it; null just removes the
    // shadow.
    setGraphicsEffect(effect);
}

// Measures how far the child items reach past the rectangle on each side while transforming, and
// gives zeros in other modes. Children starting at -10 beside a rectangle starting at 0 give a
// left padding of 10.
void ElementImageContentItem::imagePadding(double& left, double& top, double& right, double& bottom) const
{
    left = top = right = bottom = 0;
    if (currentMode() != kTransforming)
        return;
    const QRectF c = childrenBoundingRect();
    const QRectF r = rect();
    left = r.left() - c.left();
    top = r.top() - c.top();
    right = c.right() - r.right();
    bottom = c.bottom() - r.bottom();
}

// The padding depends on the mode, which is read from the element and not from the arguments, so
// the element must already have its new mode.
void ElementImageContentItem::onCurrentModeChanged(int, int)
{
    auto* effect = dynamic_cast<picture_shadow::ShadowEffect*>(graphicsEffect());
    if (!effect)
        return;
    double left = 0, top = 0, right = 0, bottom = 0;
    imagePadding(left, top, right, bottom);
    effect->setEffectPadding(left, top, right, bottom);
}
