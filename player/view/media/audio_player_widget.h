#pragma once

#include "player/view/media/clip_player_widget.h"

namespace ztcp {

/// The learner's controls for one audio clip.
class AudioPlayerWidget : public ClipPlayerWidget
{
    Q_OBJECT
    Q_PROPERTY(bool buttonOnly MEMBER m_buttonOnly CONSTANT)

public:
    /// With `buttonOnly` there is no slider or time, and an animation takes the button's place while the clip plays.
    explicit AudioPlayerWidget(bool buttonOnly, QWidget* parent = nullptr);

protected:
    void enterPhase(Phase phase) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePlayingAnimation();

    bool m_buttonOnly;
    QWidget* const m_playContainer;
    QLabel* const m_playing;
};

} // namespace ztcp
