/*
 * Shows an audio element by painting its background itself and laying a translucent player widget
 * over it through a proxy. Changes to the element or the item's geometry lead to updateSizes(),
 * which derives the resize flags, the player's form, its margins and its size from the play mode
 * and the item's rectangle. Painting on the canvas and grab() share paintBackground(), so both
 * show the same picture.
 */
#include "editor/items/media/element_audio_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/media/audio_player_widget.h"
#include "editor/items/media/media_length.h"
#include "editor/services/style/style_resources.h"
#include "model/elements/element_audio.h"

#include <QGraphicsProxyWidget>
#include <QPainter>

namespace {

// The icon is drawn from the bar picture's outer strips.
constexpr QSize kBarPicture{405, 60};
// Two strips of 30 x 60 side by side make a 60 x 60 icon; the 345 pixels between them are left
// out.
constexpr int kStripWidth = 30;
constexpr double kIconInset = 6;
// Wider bars get more room around the player.
constexpr double kWideBar = 214;
constexpr QMargins kWideMargins{8, 5, 24, 5};
constexpr QMargins kNarrowMargins{4, 0, 12, 0};
// The player shows its controls in at most this much of the element, from its top-left corner.
constexpr QSizeF kLargestPlayer{400, 60};

ztc::ElementAudio& audioModel(Element& element)
{
    // The cast is unchecked: the element's model must exist and be a ztc::ElementAudio.
    return static_cast<ztc::ElementAudio&>(*element.model());
}

const ztc::ElementAudio& audioModel(const Element& element)
{
    return static_cast<const ztc::ElementAudio&>(*element.model());
}

QCursor lockCursor(bool locked)
{
    return locked ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor();
}

} // namespace

const QString ElementAudioItem::kType = QStringLiteral("audio");

ElementAudioItem::ElementAudioItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new QGraphicsProxyWidget(this))
    , m_player(new AudioPlayerWidget)
    , m_background(QStringLiteral(":/images/widget/audio_bg.png"))
{
    // The proxy takes ownership of the player, which must have no parent at this point; m_player
    // stays a plain pointer to it.
    m_proxy->setWidget(m_player);
    // The item paints the bar under the player.
    m_player->setAttribute(Qt::WA_TranslucentBackground);
    m_player->setCursor(style_resources::cursors::moveCursor());
    setFlag(ItemClipsToShape);
    setFlag(ItemClipsChildrenToShape);
}

bool ElementAudioItem::isCompact() const
{
    return audioModel(*element()).GetModeType() == ztc::AudioModeType::Compact;
}

QString ElementAudioItem::mediaFile() const
{
    return element()->courseware()->resourceLocalFileName(QString::fromStdString(audioModel(*element()).GetResId()));
}

void ElementAudioItem::updateFromElement()
{
    ElementItem::updateFromElement();
    m_player->setMediaUrl(mediaFile(), audioModel(*element()).GetDuration());
    updateSizes();
}

void ElementAudioItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    // Kinds handled here do not reach the base class; the others go to it unchanged.
    if (kind == element_change::ResourceReplaced) {
        m_player->setMediaUrl(mediaFile(), audioModel(*element()).GetDuration());
    } else if (kind == element_change::Locked) {
        m_player->setLocked(element()->isLocked());
        m_player->setCursor(lockCursor(element()->isLocked()));
    } else if (kind == element_change::AudioPlayMode) {
        // The mode's step sizes the element; the item follows from the element's report.
        updateSizes();
    } else {
        ElementItem::onElementChanged(kind, property, value);
    }
}

void ElementAudioItem::updateSizes()
{
    const bool compact = isCompact();
    elementToEdit()->setHorizontallyResizable(compact);
    elementToEdit()->setVerticallyResizable(compact);
    elementToEdit()->setSameRatio(compact);
    elementToEdit()->setAspectRatio(1.0);
    // Form and margins are set before the geometry, because the player's relayout() on a resize
    // works from them.
    m_player->setCompactMode(compact);
    if (compact)
        m_player->setContentsMargins(0, 0, 0, 0);
    else
        m_player->setContentsMargins(rect().width() > kWideBar ? kWideMargins : kNarrowMargins);
    // Each side is bounded separately: a 405 x 60 bar gets a player of 400 x 60, a 100 x 100 icon
    // one of 100 x 60.
    m_proxy->setGeometry(QRectF(rect().topLeft(), rect().size().boundedTo(kLargestPlayer)));
}

void ElementAudioItem::paintBackground(QPainter& painter, const QRectF& r, double rightHalfOverlap) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isCompact()) {
        // The source strips are x 0 to 30 and 375 to 405. An overlap of 1 moves the right half
        // left: in an icon 60 wide at x 0 it covers 29 to 59.
        const double half = r.width() / 2;
        painter.drawPixmap(QRectF(r.x(), r.y(), half, r.height()), m_background,
                           QRectF(0, 0, kStripWidth, kBarPicture.height()));
        painter.drawPixmap(QRectF(r.x() + half - rightHalfOverlap, r.y(), half, r.height()), m_background,
                           QRectF(kBarPicture.width() - kStripWidth, 0, kStripWidth, kBarPicture.height()));
        return;
    }
    const QRect whole = r.toRect();
    painter.drawPixmap(whole.topLeft(),
                       m_background.scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ElementAudioItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // On the canvas the right half starts a pixel early, so that no seam shows between the halves.
    paintBackground(*painter, rect(), 1);
}

bool ElementAudioItem::isInteractiveArea(const QPointF& point)
{
    // The icon responds inside a rim of 6: at 60 x 60 from the origin, between 6 and 54 in both
    // directions. The rim is left for selecting and dragging.
    if (isCompact())
        return rect().adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset).contains(point);
    return m_player->isInteractiveArea(m_proxy->mapFromParent(point).toPoint());
}

QCursor ElementAudioItem::interactiveCursor(const QPointF&)
{
    return Qt::PointingHandCursor;
}

void ElementAudioItem::beginToSave()
{
    // When the page is being left, the model is not touched.
    if (isLeavingPage())
        return;
    // A file that could not be opened leaves no duration to keep; the stored one stays.
    if (const qint64 length = media_length::toStore(*element(), m_player->duration(), mediaFile()); length > 0)
        audioModel(*elementToEdit()).SetDuration(length);
}

void ElementAudioItem::stopActivities()
{
    m_player->pause();
}

QPixmap ElementAudioItem::grab()
{
    // At least 1 x 1, since a pixmap with an empty side is null and cannot be painted on.
    QPixmap pixmap(qMax(1, element()->width()), qMax(1, element()->height()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBackground(painter, QRectF(0, 0, pixmap.width(), pixmap.height()), 0);
    // render() opens its own painter on the pixmap, and a paint device takes one at a time, so
    // this one has to end first.
    painter.end();
    m_player->render(&pixmap, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap;
}

QVariant ElementAudioItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = ElementItem::itemChange(change, value);
    // This change is reported after the move, when pos() already holds the new place.
    if (change == ItemPositionHasChanged && isGeometryReady())
        updateElementRect();
    return result;
}

void ElementAudioItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    // The margins depend on the width: narrowing a bar from 215 to 214 switches it to the narrow
    // ones.
    updateSizes();
}
