/*
 * Ties a play button, a slider and a time label to one media player. A click on the button opens
 * the medium at the slider's value and plays it, or stops the player; position reports move the
 * slider and the label, and a move of the slider seeks. The slider is moved from code with its
 * signals blocked, or each report would come back as a seek. Subclasses supply reset() and hook
 * into loading and playing.
 */
#include "editor/items/media/media_player_frame.h"

#include "base/widgets/slider.h"
#include "editor/items/media/media_time.h"
#include "media/media_player.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int kResetAfterEndMs = 40;
// The end of the medium resets at once when the handle is this close to the end of its groove.
constexpr int kEndSnapPixels = 10;

} // namespace

MediaPlayerFrame::MediaPlayerFrame(QPushButton* playButton, ztcb::Slider* slider, QLabel* timeLabel, QWidget* parent)
    : QFrame(parent)
    , m_playButton(playButton)
    , m_slider(slider)
    , m_timeLabel(timeLabel)
{
    m_playButton->setObjectName("play");
    m_playButton->setCheckable(true);
    m_playButton->setCursor(Qt::PointingHandCursor);
    m_slider->setCursor(Qt::PointingHandCursor);
    updateLeftTime(m_duration);
    m_playButton->installEventFilter(this);
    m_slider->installEventFilter(this);
    connect(m_playButton, &QPushButton::clicked, this, &MediaPlayerFrame::onPlayClicked);
    connect(m_slider, &QSlider::valueChanged, this, &MediaPlayerFrame::onSliderMoved);
}

MediaPlayerFrame::~MediaPlayerFrame()
{
    // The subclass is already destroyed here, so a signal from stop() that led to reset() would
    // call a pure virtual method. The connections are therefore cut before the player stops.
    m_playButton->removeEventFilter(this);
    m_slider->disconnect(this);
    m_slider->removeEventFilter(this);
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        delete m_player;
    }
}

void MediaPlayerFrame::setMedia(const QString& url, qint64 durationMs, int probeDelayMs)
{
    // Both fields are set before reset(), whose implementation may show the new duration. A player
    // that exists is kept, and takes the new address when it next opens.
    m_url = url;
    m_duration = durationMs;
    reset();
    // A known duration gives the slider its range at once, so that a drag before the first play starts there.
    if (durationMs >= 0)
        setSliderRange(durationMs);
    if (!url.isEmpty() && durationMs < 0)
        QTimer::singleShot(probeDelayMs, this, &MediaPlayerFrame::getDuration);
}

void MediaPlayerFrame::getDuration()
{
    // A play started before the probe has opened the medium and knows its duration; the probe would stop it.
    if (isPlaying())
        return;
    load(0);
    if (m_player)
        m_player->stop();
}

void MediaPlayerFrame::load(qint64 startMs)
{
    if (m_url.isEmpty())
        return;
    if (!m_player) {
        m_player = new ztcm::MediaPlayer(this);
        connect(m_player, &ztcm::MediaPlayer::finished, this, &MediaPlayerFrame::onPlayFinished);
        connect(m_player, &ztcm::MediaPlayer::otherBeginToPlay, this, &MediaPlayerFrame::pause);
        connect(m_player, &ztcm::MediaPlayer::positionChanged, this, &MediaPlayerFrame::onPositionChanged);
        onPlayerCreated();
    }
    openAt(startMs);
    m_duration = m_player->duration();
    // The range comes before onLoaded(), where a subclass may set the slider to the start: a value
    // beyond the old range would be clamped.
    setSliderRange(m_duration);
    updateLeftTime(m_duration);
    onLoaded(startMs);
}

void MediaPlayerFrame::openAt(qint64 startMs)
{
    m_player->open(m_url, {}, {}, startMs, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs);
}

void MediaPlayerFrame::pause()
{
    // Clicking the button keeps its state, the player and onPlayToggled() in step. An unchecked
    // button is left alone, as a click would start playing.
    if (m_playButton->isChecked())
        m_playButton->click();
}

void MediaPlayerFrame::stop()
{
    if (!m_player)
        return;
    // Disconnected first, so that stopping calls no handler. The button and the slider keep their
    // state, and the next load makes a new player.
    m_player->disconnect(this);
    m_player->stop();
    delete m_player;
    m_player = nullptr;
}

void MediaPlayerFrame::setLocked(bool locked)
{
    m_locked = locked;
    if (locked)
        reset();
    enableControls();
}

void MediaPlayerFrame::enableControls()
{
    const bool usable = !m_url.isEmpty() && !m_locked;
    m_playButton->setEnabled(usable);
    m_slider->setEnabled(usable);
}

void MediaPlayerFrame::updateLeftTime(qint64 ms)
{
    m_timeLabel->setText(media_time::remainingText(ms));
}

bool MediaPlayerFrame::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void MediaPlayerFrame::setSliderSilently(qint64 value)
{
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(int(value));
}

void MediaPlayerFrame::setSliderRange(qint64 duration)
{
    // Narrowing the range can move the value, which must not count as a seek.
    const QSignalBlocker blocker(m_slider);
    m_slider->setRange(0, int(qMax<qint64>(m_leastSliderMaximum, duration)));
}

bool MediaPlayerFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_playButton && watched != m_slider)
        return QFrame::eventFilter(watched, event);
    // Returning true swallows the event. While locked, that holds for left presses and double
    // clicks; other events still reach the controls.
    if (!m_locked)
        return false;
    return event->type() == QEvent::MouseButtonDblClick
           || (event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
}

void MediaPlayerFrame::onPlayClicked(bool checked)
{
    // The button has already toggled when the click arrives, so unchecked means pause.
    if (!checked) {
        if (m_player)
            m_player->stop();
        onPlayToggled();
        return;
    }
    aboutToPlay();
    if (m_player)
        openAt(m_slider->value());
    else
        load(m_slider->value());
    // load() makes no player without a medium, so the pointer is checked again.
    if (m_player)
        m_player->play();
    onPlayToggled();
}

void MediaPlayerFrame::onPositionChanged(qint64 position)
{
    setSliderSilently(position);
    updateLeftTime(m_duration - position);
}

void MediaPlayerFrame::onSliderMoved(int value)
{
    if (m_player)
        m_player->setPosition(value, ztcm::kSeekToleranceMs);
    updateLeftTime(m_duration - value);
}

void MediaPlayerFrame::onPlayFinished()
{
    const int maximum = m_slider->maximum();
    const double done = maximum > 0 ? double(m_slider->value()) / maximum : 1.0;
    // What is left of the range is measured in pixels of the slider. At a width of 300 and a
    // maximum of 60000, a value of 59000 leaves about 5 pixels and resets at once; 54000 leaves
    // about 30, so the handle first jumps to the end and the reset follows.
    if (int((1 - done) * m_slider->width()) <= kEndSnapPixels) {
        reset();
        return;
    }
    setSliderSilently(maximum);
    QTimer::singleShot(kResetAfterEndMs, this, &MediaPlayerFrame::reset);
}
