#pragma once

#include "media/media_types.h"
#include "player/scene/element_item.h"

#include <QObject>

namespace ztcp {

class ClipPlayerWidget;
class GraphicsProxyWidget;

/// What audio and video elements share: a player widget that pauses the story when it starts, and whose doings become
/// the element's events.
class ClipElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    ~ClipElementItem() override;

    bool isPlaying() const override;
    void play() override;
    void pause() override;
    void stop() override;
    /// A clip that was streaming goes on from its downloaded file.
    void onResourceReady() override;

protected:
    struct Clip
    {
        std::string resourceId;
        qint64 duration;
        bool autoFlip;
        EventType beganEvent;
    };

    /// Takes the widget.
    ClipElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent, ClipPlayerWidget* widget, Clip clip);

    GraphicsProxyWidget* proxy() const { return m_proxy; }
    ClipPlayerWidget* widget() const { return m_widget; }

    virtual void pauseStory() = 0;
    void onUpdateFromElement() override;
    void onPlayFinished();

private:
    QString address() const;
    void load(qint64 position);
    void onBeganToPlay();
    void onStateChanged(ztcm::MediaState state);

    const Clip m_clip;
    ClipPlayerWidget* const m_widget;
    GraphicsProxyWidget* const m_proxy;
    QString m_loadedAddress;
    bool m_finished = false; ///< Since it last played.
};

} // namespace ztcp
