#include "player/scene/items/clip_element_item.h"

#include "player/core/runtime/element.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/view/media/clip_player_widget.h"

#include <QPointer>

namespace ztcp {

ClipElementItem::ClipElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent,
                                 ClipPlayerWidget* widget, Clip clip)
    : ElementItem(layerItem, element, parent)
    , m_clip(std::move(clip))
    , m_widget(widget)
    , m_proxy(new GraphicsProxyWidget(this))
{
    m_proxy->embed(m_widget);
    if (element->canClick() || element->hasHover())
        m_widget->setCursor(Qt::PointingHandCursor);
    else if (qgraphicsitem_cast<ElementItem*>(parent))
        m_widget->setCursor(parent->cursor());

    connect(m_widget, &ClipPlayerWidget::beginToPlay, this, &ClipElementItem::onBeganToPlay);
    connect(m_widget, &ClipPlayerWidget::playFinished, this, &ClipElementItem::onPlayFinished);
    connect(m_widget, &ClipPlayerWidget::stateChanged, this, &ClipElementItem::onStateChanged);
}

ClipElementItem::~ClipElementItem()
{
    m_widget->disconnect(this);
    m_widget->stop();
}

bool ClipElementItem::isPlaying() const
{
    return m_widget->isPlaying();
}

void ClipElementItem::play()
{
    m_widget->play();
}

void ClipElementItem::pause()
{
    m_widget->pause();
}

void ClipElementItem::stop()
{
    m_widget->stop();
}

void ClipElementItem::onResourceReady()
{
    if (address() == m_loadedAddress)
        return;
    const bool wasPlaying = isPlaying();
    load(m_widget->playPosition());
    if (wasPlaying && !isRetired())
        play();
}

void ClipElementItem::onUpdateFromElement()
{
    m_proxy->setGeometry(rect());
    load(0);
}

void ClipElementItem::onPlayFinished()
{
    const QPointer<QObject> alive(this);
    m_finished = true;
    raiseEvent(EventType::MediaStop);
    if (alive && m_clip.autoFlip)
        raiseEvent(EventType::AutoFlip);
}

QString ClipElementItem::address() const
{
    return element()->resourceAbsoluteAddress(QString::fromStdString(m_clip.resourceId));
}

void ClipElementItem::load(qint64 position)
{
    m_loadedAddress = address();
    m_widget->setMediaUrl(m_loadedAddress, qMax<qint64>(0, m_clip.duration), position);
}

void ClipElementItem::onBeganToPlay()
{
    const QPointer<QObject> alive(this);
    pauseStory();
    if (alive)
        raiseEvent(m_clip.beganEvent);
}

void ClipElementItem::onStateChanged(ztcm::MediaState state)
{
    if (state == ztcm::MediaState::Playing) {
        m_finished = false;
        raiseEvent(EventType::MediaPlay);
    } else if (state == ztcm::MediaState::Stopped && !m_finished && !m_widget->atEnd()) {
        // The widget pauses by stopping its media player.
        raiseEvent(EventType::MediaPause);
    }
}

} // namespace ztcp
