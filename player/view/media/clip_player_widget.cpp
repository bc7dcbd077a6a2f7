/*
 * Runs one clip behind a checkable play button. Checking it creates a media player and opens the
 * URL at the slider's position; unchecking frees the player, and the slider alone remembers where
 * to resume. Signals from the player move the slider, set the length and end the clip, while
 * enterPhase tells the subclass about each stage. play() and pause() only click the button, so
 * code and learner take the same path.
 */
#include "player/view/media/clip_player_widget.h"

#include "base/widgets/slider.h"
#include "base/widgets/widget_util.h"
#include "media/media_player.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace ztcp {

using ztcm::MediaPlayer;

namespace {

constexpr qint64 kEndToleranceMs = 100;

QString readStyleSheet()
{
    QFile file(QStringLiteral(":/ztcp/qss/style/clip_players.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

ClipPlayerWidget::ClipPlayerWidget(const char* sliderName, QWidget* parent)
    : QFrame(parent)
    , m_playButton(ztcb::makeNamed<QPushButton>("play", this))
    , m_slider(ztcb::makeNamed<ztcb::Slider>(sliderName, Qt::Horizontal, this))
    , m_timeLabel(ztcb::makeNamed<QLabel>("time", this))
{
    // In a graphics scene the widget has no parent from which the player's style sheet could reach it.
    if (!parent) {
        static const QString sheet = readStyleSheet();
        setStyleSheet(sheet);
    }
    m_playButton->setCheckable(true);
    m_playButton->setFlat(true);
    m_playButton->setCursor(Qt::PointingHandCursor);
    updateLeftTime(0);

    connect(m_playButton, &QPushButton::clicked, this, &ClipPlayerWidget::onPlayClicked);
    connect(m_slider, &QSlider::valueChanged, this, &ClipPlayerWidget::onSliderMoved);
}

ClipPlayerWidget::~ClipPlayerWidget()
{
    // The subclass part is gone by now, so a signal from stop() must not lead to the pure virtual
    // enterPhase().
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

void ClipPlayerWidget::setMediaUrl(const QString& url, qint64 duration, qint64 position)
{
    m_url = url;
    m_duration = duration;
    // stop() rewinds to 0, so the wanted position can be shown only after it. With an unknown
    // duration and a position of 3000, the range becomes 0 to 3001, just enough to hold the
    // position.
    stop();
    showPosition(position, duration > 0 ? duration : position + 1);
}

void ClipPlayerWidget::play()
{
    if (!m_playButton->isChecked())
        m_playButton->click();
}

void ClipPlayerWidget::pause()
{
    if (m_playButton->isChecked())
        m_playButton->click();
}

void ClipPlayerWidget::stop()
{
    releasePlayer();
    // setChecked() does not emit clicked(), so onPlayClicked() does not run and no Paused phase is
    // entered.
    m_playButton->setChecked(false);
    showPosition(0, m_duration);
    enterPhase(Phase::Stopped);
}

bool ClipPlayerWidget::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

bool ClipPlayerWidget::atEnd() const
{
    return m_player && m_player->position() >= m_player->duration() - kEndToleranceMs;
}

qint64 ClipPlayerWidget::playPosition() const
{
    return m_slider->value();
}

void ClipPlayerWidget::updateLeftTime(qint64 ms)
{
    // Zero shows only when nothing at all is left.
    const qint64 seconds = ms != 0 && ms <= 1000 ? 1 : ms / 1000;
    // 400 ms gives 00:01, and minutes run on past the hour: 3725000 ms gives 62:05.
    m_timeLabel->setText(QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60));
}

void ClipPlayerWidget::onPlayClicked(bool checked)
{
    if (!checked) {
        releasePlayer();
        enterPhase(Phase::Paused);
        return;
    }

    if (!m_player)
        createPlayer();
    // The player must exist before this phase, because the video subclass attaches its output to
    // it here, ahead of open().
    enterPhase(Phase::Opening);
    // A signal sent during open() can reach finish() and, through stop(), clear m_player, so the
    // pointer is tested again before play().
    const bool opened = m_player->open(m_url, {}, {}, playPosition());
    if (!m_player)
        return; // The failure has been signalled already.
    if (opened)
        m_player->play();
    else
        finish();
}

void ClipPlayerWidget::onMediaStatusChanged(ztcm::MediaStatus status)
{
    if (status != ztcm::MediaStatus::Loaded || m_player->duration() <= 0)
        return;
    // The player's own length replaces the one passed to setMediaUrl().
    m_duration = m_player->duration();
    showPosition(playPosition(), m_duration);
    enterPhase(Phase::Loaded);
    if (m_playButton->isChecked())
        m_player->play();
}

void ClipPlayerWidget::onSliderMoved(int position)
{
    updateLeftTime(m_duration - position);
    if (m_player)
        m_player->setPosition(position);
}

void ClipPlayerWidget::createPlayer()
{
    m_player = new ztcm::StreamMediaPlayer(this);
    connect(m_player, &MediaPlayer::mediaStatusChanged, this, &ClipPlayerWidget::onMediaStatusChanged);
    connect(m_player, &MediaPlayer::beginToPlay, this, &ClipPlayerWidget::beginToPlay);
    connect(m_player, &MediaPlayer::stateChanged, this, &ClipPlayerWidget::stateChanged);
    connect(m_player, &MediaPlayer::finished, this, &ClipPlayerWidget::finish);
    connect(m_player, &MediaPlayer::error, this, &ClipPlayerWidget::finish);
    connect(m_player, &MediaPlayer::otherBeginToPlay, this, &ClipPlayerWidget::stop);
    connect(m_player, &MediaPlayer::positionChanged, this,
            [this](qint64 position) { showPosition(position, m_duration > 0 ? m_duration : position + 1); });
}

void ClipPlayerWidget::releasePlayer()
{
    // The member is cleared first, so that a slot of stateChanged that calls isPlaying() already
    // sees no player.
    MediaPlayer* player = std::exchange(m_player, nullptr);
    if (!player)
        return;
    // Of all that stopping sets off, such as a position of 0, only the state is of interest.
    const bool wasActive = !player->isStopped();
    player->disconnect(this);
    player->stop();
    // This can run inside one of the player's own signals, such as finished, so the player must
    // outlive the call.
    player->deleteLater();
    if (wasActive)
        emit stateChanged(ztcm::MediaState::Stopped);
}

void ClipPlayerWidget::finish()
{
    // A slot of playFinished may delete this widget. The signal goes out before stop(), while the
    // position and the player are still there to be asked.
    const QPointer alive(this);
    emit playFinished();
    if (alive)
        stop();
}

void ClipPlayerWidget::showPosition(qint64 position, qint64 length)
{
    // Without the blocker, each position report would come back through onSliderMoved() and seek
    // the player.
    const QSignalBlocker blocker(m_slider);
    // The range goes first because setValue() clamps to it. The time left is taken from the
    // clamped value: 5050 in a clip of 5000 leaves 0, not -50.
    m_slider->setRange(0, int(length));
    m_slider->setValue(int(position));
    updateLeftTime(length - m_slider->value());
}

} // namespace ztcp
