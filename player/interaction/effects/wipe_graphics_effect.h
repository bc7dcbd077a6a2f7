#pragma once

#include <QGraphicsEffect>
#include <QPainterPath>
#include <QString>

namespace ztcp {

/// Clips an item to the part that a wipe has revealed so far.
class WipeGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit WipeGraphicsEffect(QObject* parent = nullptr);

    /// Begins a wipe of `duration` milliseconds towards "left", "right", "up" or "down", or "clockwise" or
    /// "anticlockwise" from the top. With any other direction nothing shows before the end.
    void wipe(const QString& direction, int duration);
    /// Ignores a time outside the wipe.
    void setCurrentTime(qint64 ms);

protected:
    void draw(QPainter* painter) override;

private:
    QPainterPath revealedPart() const;

    QString m_direction;
    int m_duration = 0;
    qint64 m_currentTime = 0;
};

} // namespace ztcp
