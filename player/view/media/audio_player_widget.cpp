/*
 * Lays the shared clip controls out in a row and, in the button-only form, shows an animated
 * picture instead of the play button while that button is checked. The base class reports each
 * phase through enterPhase, which enables the controls and matches the animation to the button. A
 * press on the animation is handed to the hidden button, so both forms stop along the same path.
 */
#include "player/view/media/audio_player_widget.h"

#include "base/widgets/widget_util.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSlider>

namespace ztcp {

AudioPlayerWidget::AudioPlayerWidget(bool buttonOnly, QWidget* parent)
    : ClipPlayerWidget("slider", parent)
    , m_buttonOnly(buttonOnly)
    , m_playContainer(ztcb::makeNamed<QWidget>("play_container", this))
    , m_playing(ztcb::makeNamed<QLabel>("playing", m_playContainer))
{
    m_playing->setAlignment(Qt::AlignCenter);
    m_playing->setScaledContents(true);
    m_playing->hide();
    playButton()->setParent(m_playContainer);

    for (QWidget* widget : std::initializer_list<QWidget*>{slider(), timeLabel()}) {
        widget->setEnabled(false);
        widget->setHidden(buttonOnly);
    }
}

void AudioPlayerWidget::enterPhase(Phase phase)
{
    // Nothing here disables the slider again, so after the first load it can also choose the
    // starting point of a paused clip.
    if (phase == Phase::Loaded)
        slider()->setEnabled(true);
    timeLabel()->setEnabled(duration() > 0);
    updatePlayingAnimation();
}

void AudioPlayerWidget::updatePlayingAnimation()
{
    const bool animated = m_buttonOnly && playButton()->isChecked();
    // The movie is created at first need and then kept, with the label as its owner.
    if (animated && !m_playing->movie())
        m_playing->setMovie(new QMovie(QStringLiteral(":/ztcp/style/images/widget/av_playing.gif"), {}, m_playing));
    if (QMovie* movie = m_playing->movie())
        animated ? movie->start() : movie->stop();
    m_playing->setVisible(animated);
    playButton()->setVisible(!animated);
}

void AudioPlayerWidget::mousePressEvent(QMouseEvent* event)
{
    // click() works on a hidden button too, and here it unchecks the button, which pauses the
    // clip.
    if (childAt(event->pos()) == m_playing)
        playButton()->click();
    else
        ClipPlayerWidget::mousePressEvent(event);
}

void AudioPlayerWidget::resizeEvent(QResizeEvent* event)
{
    ClipPlayerWidget::resizeEvent(event);
    const QRect area = contentsRect();
    const int side = area.height();
    m_playContainer->setGeometry(area.left(), area.top(), side, side);
    playButton()->resize(side, side);
    m_playing->resize(side, side);

    const int timeWidth = timeLabel()->sizeHint().width();
    // QRect::right() is one less than left plus width, hence the 1. In an area 200 wide and 30
    // high, a label 40 wide starts at 160, and the slider gets the 130 pixels from 30 to 159.
    timeLabel()->setGeometry(area.right() + 1 - timeWidth, area.top(), timeWidth, side);
    const int sliderHeight = slider()->sizeHint().height();
    slider()->setGeometry(area.left() + side, area.top() + (side - sliderHeight) / 2, area.width() - side - timeWidth,
                          sliderHeight);
}

} // namespace ztcp
