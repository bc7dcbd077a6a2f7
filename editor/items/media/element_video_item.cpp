#include "editor/items/media/element_video_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/media/frame_proxy_widget.h"
#include "editor/items/media/media_length.h"
#include "editor/items/media/video_player_widget.h"
#include "editor/services/style/style_resources.h"
#include "media/media_player.h"
#include "model/elements/element_video.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>

#include <algorithm>

namespace {

constexpr double kLeastWidth = 120;
constexpr double kLeastSide = 80;
constexpr int kCoverQuality = 100;
// How many first pictures of videos on pages left are kept for the next save.
constexpr int kPostersKept = 4;

/// The first pictures of the files of videos without a cover that the canvas showed on pages since left, by resource
/// id, the latest last. A save stores them as covers: off the screen, an item builds no picture of its file.
QList<QPair<QString, QImage>>& postersOfPagesLeft()
{
    static QList<QPair<QString, QImage>> posters;
    return posters;
}

void keepPoster(const QString& resourceId, const QImage& poster)
{
    QList<QPair<QString, QImage>>& posters = postersOfPagesLeft();
    posters.erase(std::remove_if(posters.begin(), posters.end(),
                                 [&](const QPair<QString, QImage>& kept) { return kept.first == resourceId; }),
                  posters.end());
    posters.append({resourceId, poster});
    while (posters.size() > kPostersKept)
        posters.removeFirst();
}

QImage posterOfPageLeft(const QString& resourceId)
{
    for (const QPair<QString, QImage>& kept : qAsConst(postersOfPagesLeft()))
        if (kept.first == resourceId)
            return kept.second;
    return {};
}

/// The first picture of the file, read as the save runs: the pages that a save finds without an item that opened the
/// file are many, and a lesson made elsewhere stores no cover.
QImage firstPicture(const QString& file)
{
    ztcm::MediaPlayer player;
    if (file.isEmpty() || !player.open(file))
        return {};
    const QImage picture = player.grab(0).toImage();
    player.stop();
    return picture;
}

ztc::ElementVideo& videoModel(Element& element)
{
    return static_cast<ztc::ElementVideo&>(*element.model());
}

const ztc::ElementVideo& videoModel(const Element& element)
{
    return static_cast<const ztc::ElementVideo&>(*element.model());
}

} // namespace

const QString ElementVideoItem::kType = QStringLiteral("video");

ElementVideoItem::ElementVideoItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new FrameProxyWidget([this] { return m_player->lastFrame(); }, this))
    , m_player(new VideoPlayerWidget(false))
{
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setWidget(m_player);
    m_player->setMinimumSize(0, 0);
    m_player->setCursor(style_resources::cursors::moveCursor());
    QObject::connect(m_player, &VideoPlayerWidget::framePainted, m_proxy, [proxy = m_proxy] { proxy->update(); });
    QObject::connect(m_player, &VideoPlayerWidget::posterSettled, this, &ElementItem::urlLoadFinished);
}

ElementVideoItem::~ElementVideoItem()
{
    m_player->disconnect();
    m_player->stop();
}

QString ElementVideoItem::localFile(const std::string& id) const
{
    return id.empty() ? QString() : element()->page()->resourceLocalFileName(QString::fromStdString(id));
}

void ElementVideoItem::updateFromElement()
{
    ElementItem::updateFromElement();
    const ztc::ElementVideo& model = videoModel(*element());
    m_player->setMediaUrl(localFile(model.GetResId()), model.GetDuration(), localFile(model.GetSnapshot()));
    m_player->setControlBarVisible(model.IsControlBarVisible());
    updateMinimumSize();
}

void ElementVideoItem::updateMinimumSize()
{
    if (m_player->posterFrame().size.isEmpty()) {
        elementToEdit()->setMinimumSize({kLeastWidth, kLeastSide});
        return;
    }
    const double ratio = element()->aspectRatio();
    if (kLeastWidth / ratio < kLeastSide)
        elementToEdit()->setMinimumSize({double(int(kLeastSide * ratio)), kLeastSide});
    else
        elementToEdit()->setMinimumSize({kLeastWidth, double(int(kLeastWidth / ratio))});
}

QSize ElementVideoItem::resolution() const
{
    return m_player->resolution();
}

void ElementVideoItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    const ztc::ElementVideo& model = videoModel(*element());
    if (kind == element_change::VideoControlBar) {
        m_player->setControlBarVisible(model.IsControlBarVisible());
    } else if (kind == element_change::ResourceReplaced) {
        // The step of the replacement gives the element the length and the cover of the file it plays.
        m_player->setMediaUrl(localFile(model.GetResId()), model.GetDuration(), localFile(model.GetSnapshot()));
    } else if (kind == element_change::Locked) {
        m_player->setLocked(element()->isLocked());
        m_player->setCursor(element()->isLocked() ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor());
    } else {
        ElementItem::onElementChanged(kind, property, value);
    }
}

bool ElementVideoItem::isInteractiveArea(const QPointF& point)
{
    return m_player->isInteractiveArea(m_proxy->mapFromParent(point).toPoint());
}

QCursor ElementVideoItem::interactiveCursor(const QPointF&)
{
    return Qt::PointingHandCursor;
}

void ElementVideoItem::beginToSave()
{
    const ztcm::VideoFrame& poster = m_player->posterFrame();
    QImage picture;
    if (!poster.data.isEmpty())
        picture = QImage(reinterpret_cast<const uchar*>(poster.data.constData()), poster.size.width(),
                         poster.size.height(), QImage::Format_RGB32);
    const QString file = QString::fromStdString(videoModel(*element()).GetResId());
    if (isLeavingPage()) {
        if (!picture.isNull() && videoModel(*element()).GetSnapshot().empty())
            keepPoster(file, picture.copy());
        return;
    }
    if (picture.isNull())
        picture = posterOfPageLeft(file);
    if (picture.isNull() && derived_kinds::lacksCover(*element()))
        picture = firstPicture(localFile(videoModel(*element()).GetResId()));
    ztc::ElementVideo& model = videoModel(*elementToEdit());
    if (picture.isNull()) {
        model.SetSnapshot({});
    } else if (model.GetSnapshot().empty() || derived_kinds::lacksCover(*element())) {
        const Resource cover = savePixmap(QPixmap::fromImage(picture), kCoverQuality);
        model.SetSnapshot(cover.model() ? cover.id().toStdString() : std::string());
    }
    // A file that could not be opened leaves no duration to keep; the stored one stays.
    if (const qint64 length = media_length::toStore(*element(), m_player->duration(), localFile(model.GetResId()));
        length > 0)
        model.SetDuration(length);
}

void ElementVideoItem::stopActivities()
{
    m_player->pause();
}

QPixmap ElementVideoItem::grab()
{
    // Drawn with a painter: OpenGL gives no picture of its own outside a window.
    QPixmap picture(m_player->size().expandedTo({1, 1}));
    QPainter painter(&picture);
    FrameProxyWidget::paintFrame(painter, picture.rect(), m_player->lastFrame());
    return picture;
}

bool ElementVideoItem::isLoading() const
{
    return m_player->isWaitingForPoster();
}

void ElementVideoItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    m_proxy->setGeometry(rect());
}
