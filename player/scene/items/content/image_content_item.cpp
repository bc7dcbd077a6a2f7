#include "player/scene/items/content/image_content_item.h"

#include "model/elements/element_pic.h"
#include "player/core/runtime/element.h"
#include "player/core/util.h"
#include "player/scene/items/picture_file.h"

#include <QCursor>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QMovie>

namespace ztcp {

namespace {

constexpr int kFailuresBeforeError = 3;

} // namespace

ImageContentItem::ImageContentItem(ElementItem* owner)
    : ContentItem(owner)
    , m_pixmapItem(new QGraphicsPixmapItem(this))
{
    setFlag(ItemHasNoContents);
    m_pixmapItem->setTransformationMode(Qt::SmoothTransformation);
    m_pixmapItem->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
}

void ImageContentItem::updateFromElement()
{
    const ztc::PropertyLayout& layout = element()->value()->GetLayout();
    m_imageRect = layout.isAutoAdjust ? util::calcImageRect(layout, *element()->page()) : rect();
    updateImage();
}

void ImageContentItem::updateImage()
{
    const QString path = filePath();
    const QFileInfo file(path);
    m_loaded = !path.isEmpty() && file.size() > 0;
    if (m_loaded) {
        m_reloadRequested = false;
        m_pixmapItem->show();
        if (file.fileName().contains(QLatin1String(".gif"), Qt::CaseInsensitive))
            playMovie(path);
        else
            setPixmap(path);
    } else if (++m_failures >= kFailuresBeforeError) {
        m_reloadRequested = false;
        showErrorPicture();
    } else {
        requestReload();
    }
}

void ImageContentItem::setPixmap(const QString& path)
{
    const QPixmap picture = loadPicture(path);
    if (picture.isNull())
        return;
    m_pixmapItem->setPixmap(
        picture.scaled(m_imageRect.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_pixmapItem->setPos(m_imageRect.topLeft());
}

void ImageContentItem::viewRawImage()
{
    emit viewImageRequested(filePath());
}

void ImageContentItem::updateCursor()
{
    ContentItem::updateCursor();
    m_pixmapItem->setCursor(cursor());
}

void ImageContentItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ContentItem::mousePressEvent(event);
    if (element()->inState() || event->button() != Qt::LeftButton)
        return;
    if (!m_loaded)
        requestReload();
    else if (element()->value()->As<ztc::ElementPic>()->IsEnlargeable())
        viewRawImage();
}

QString ImageContentItem::resourceId() const
{
    return QString::fromStdString(element()->value()->As<ztc::ElementPic>()->GetResId());
}

QString ImageContentItem::filePath() const
{
    return element()->resourceAbsoluteFilePath(resourceId());
}

void ImageContentItem::playMovie(const QString& path)
{
    if (!m_movie) {
        m_movie = new QMovie(this);
        connect(m_movie, &QMovie::frameChanged, this, [this] { m_pixmapItem->setPixmap(m_movie->currentPixmap()); });
    }
    m_pixmapItem->setPos(rect().topLeft());
    m_movie->stop();
    m_movie->setFileName(path);
    m_movie->setScaledSize(rect().size().toSize());
    m_movie->start();
}

void ImageContentItem::showErrorPicture()
{
    m_pixmapItem->setPixmap(QPixmap(QStringLiteral(":/ztcp/style/images/player/error.png")));
    m_pixmapItem->setPos(rect().center() - QRectF(m_pixmapItem->pixmap().rect()).center());
    m_pixmapItem->show();
}

void ImageContentItem::requestReload()
{
    if (m_reloadRequested)
        return;
    m_reloadRequested = true;
    m_pixmapItem->hide();
    emit reloadResourceRequested(element()->id(), resourceId());
}

} // namespace ztcp
