#pragma once

#include "editor/items/element/element_item.h"

class FrameProxyWidget;
class VideoPlayerWidget;

/// A video element, played in place. The video draws through the scene: new frames repaint the proxy, so that the
/// rendered scene and grabs show them too.
class ElementVideoItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementVideoItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~ElementVideoItem() override;

    VideoPlayerWidget* playerWidget() const { return m_player; }
    /// The least size keeps the video's ratio with the smaller side at 80 and the width at 120.
    void updateMinimumSize();
    QSize resolution() const;

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    /// Stores the poster as the cover when there is none, and the probed duration; leaving the page only keeps the
    /// poster of a video without a cover for the save.
    void beginToSave() override;
    void stopActivities() override;
    QPixmap grab() override;
    /// Until the player has the first frame of a video without a cover, or knows it gets none.
    bool isLoading() const override;

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    QString localFile(const std::string& id) const;

    FrameProxyWidget* m_proxy;
    VideoPlayerWidget* m_player;
};
