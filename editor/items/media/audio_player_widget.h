#pragma once

#include "editor/items/media/media_player_frame.h"

class QMovie;

/// Plays an audio element on the canvas: a play button, a position slider and the time left, or in compact form a
/// square button that an animation replaces while the sound plays.
class AudioPlayerWidget : public MediaPlayerFrame
{
    Q_OBJECT
    // The style sheet gives the compact button its own picture.
    Q_PROPERTY(bool compact READ isCompactMode)

public:
    explicit AudioPlayerWidget(QWidget* parent = nullptr);

    /// A negative duration is probed shortly after.
    void setMediaUrl(const QString& url, qint64 durationMs);
    void reset() override;
    /// Inside the play button, its animation or the slider.
    bool isInteractiveArea(const QPoint& widgetPos) const;
    void setCompactMode(bool compact);
    bool isCompactMode() const { return m_compact; }
    QLabel* playingLabel() const { return m_playingLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void aboutToPlay() override;
    void onPlayToggled() override;

private:
    void updatePlayingAnimation();
    void relayout();

    QFrame* m_playFrame;
    QLabel* m_playingLabel;
    QMovie* m_playingMovie = nullptr;
    bool m_compact = false;
};
