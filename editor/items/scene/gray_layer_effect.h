#pragma once

#include <QGraphicsColorizeEffect>
#include <QPixmap>

/// The grey over a layer that is shown while another one is current. It colourises like QGraphicsColorizeEffect, but
/// keeps the result while the layer's picture stays the same, so that repaints over an unchanged layer cost a copy.
class GrayLayerEffect : public QGraphicsColorizeEffect
{
    Q_OBJECT

public:
    explicit GrayLayerEffect(QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;

private:
    QImage colourised(const QPixmap& source) const;

    qint64 m_sourceKey = 0;
    QColor m_cachedColor;
    qreal m_cachedStrength = -1;
    QPixmap m_result;
};
