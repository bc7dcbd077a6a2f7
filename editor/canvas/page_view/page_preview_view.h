#pragma once

#include <QFrame>

class Page;

namespace ztcp {
class Player;
}

/// The live preview of one page: the embedded player plays a one-page courseware made from the page's model, so that
/// the preview shows every edit made before it started. Times are milliseconds.
class PagePreviewView : public QFrame
{
    Q_OBJECT

public:
    explicit PagePreviewView(QWidget* parent = nullptr);

    /// Plays the page from `position`; without a page the player only stops.
    void start(Page* page, qint64 position);
    void stop();
    void play();
    void pause();
    void setCurrentTime(qint64 time);
    qint64 currentTime() const;
    void setSpeed(double speed);
    void setScale(int percent);
    void setAdaptiveScale(bool adaptive);
    ztcp::Player* player() const { return m_player; }

signals:
    /// 0 running, 1 paused, 2 stopped.
    void stateChanged(int newState, int previousState);

private:
    ztcp::Player* m_player;
};
