#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QTimer>

namespace ztcp {

/// A line along the top of its parent that shrinks from the full width to nothing. It is hidden while idle.
class CountdownBar : public QFrame
{
    Q_OBJECT

public:
    explicit CountdownBar(QWidget* parent);

    void start(qint64 durationMs);
    void stop();

private:
    void advance();

    qint64 m_duration = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace ztcp
