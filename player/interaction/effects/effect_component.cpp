/*
 * Runs the state machine shared by effects and leaves the drawing to the virtual steps of
 * subclasses. A start from a stop calls init and showStart, setCurrentTime then calls showTime,
 * and a stop calls showEnd once. The state is changed before these steps, because they may call
 * back into the same object. The sound player is created on first use and dropped by stopSound.
 */
#include "player/interaction/effects/effect_component.h"

#include "media/media_player.h"
#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"

#include <QFile>

#include <utility>

namespace ztcp {

namespace {

/// How far into a pass its sound may still begin.
constexpr qint64 kSoundWindowMs = 200;

std::unique_ptr<ztcm::MediaPlayer> createSoundPlayer()
{
    using ztcm::MediaPlayer;

    auto owner = std::make_unique<ztcm::StreamMediaPlayer>();
    MediaPlayer* player = owner.get();
    // Plays once the media has loaded, for sources that are not ready when playSound asks. The
    // player is its own context, so the connection ends with it.
    QObject::connect(player, &MediaPlayer::mediaStatusChanged, player, [player](ztcm::MediaStatus status) {
        if (status == ztcm::MediaStatus::Loaded)
            player->play();
    });
    QObject::connect(player, &MediaPlayer::endPlay, player, &MediaPlayer::stop);
    QObject::connect(player, &MediaPlayer::finished, player, &MediaPlayer::stop);
    QObject::connect(player, &MediaPlayer::error, player, &MediaPlayer::stop);
    return owner;
}

} // namespace

EffectComponent::EffectComponent(ElementItem* item, const Effect& effect)
    : m_item(item)
    , m_effect(effect)
    , m_duration(effect.duration())
{}

EffectComponent::~EffectComponent()
{
    stopSound();
}

void EffectComponent::start(bool playSound)
{
    m_restorable = true;
    // Only a start from a stop begins anew; a paused or running effect just goes on as Running.
    const bool wasStopped = std::exchange(m_state, State::Running) == State::Stopped;
    if (playSound)
        this->playSound();
    if (wasStopped) {
        // Forgets the passes of the last run, so that repeatSound can sound them again.
        m_soundedPass = 0;
        init();
        showStart();
    }
}

void EffectComponent::pause()
{
    if (m_state != State::Running)
        return;
    m_state = State::Paused;
    if (m_soundPlayer)
        m_soundPlayer->pause();
}

void EffectComponent::resume()
{
    if (m_state != State::Paused)
        return;
    m_state = State::Running;
    if (m_soundPlayer)
        m_soundPlayer->resume();
}

void EffectComponent::setCurrentTime(qint64 ms)
{
    if (!isStopped())
        showTime(ms);
}

void EffectComponent::stop(bool stopSound)
{
    if (stopSound)
        this->stopSound();
    // A stop called from within showEnd finds the state already Stopped and does not run it twice.
    if (std::exchange(m_state, State::Stopped) != State::Stopped)
        showEnd();
}

void EffectComponent::gotoEnd()
{
    // Started first, because stop does nothing to show the end of an effect that is already
    // stopped.
    start(false);
    stop(true);
}

void EffectComponent::restore()
{
    // Cleared first, so a second restore, or one without a start, leaves the item alone.
    if (!std::exchange(m_restorable, false))
        return;
    stop(true);
    undo();
}

void EffectComponent::playSound()
{
    const QString id = m_effect.resId();
    if (id.isEmpty())
        return;
    QString address = m_item->element()->resourceAbsoluteFilePath(id);
    // The local file is preferred, and the URL is used when there is none.
    if (!QFile::exists(address))
        address = m_item->element()->resourceAbsoluteUrl(id);
    if (address.isEmpty())
        return;

    if (!m_soundPlayer)
        m_soundPlayer = createSoundPlayer();
    m_soundPlayer->stop();
    m_soundPlayer->open(address);
    m_soundPlayer->play();
}

void EffectComponent::stopSound()
{
    // Moved out first, so the member is already null while the player stops; it is disconnected so
    // that stopping it calls nothing.
    if (const auto player = std::move(m_soundPlayer)) {
        player->disconnect();
        player->stop();
    }
}

bool EffectComponent::isSoundPlaying() const
{
    return m_soundPlayer && m_soundPlayer->isPlaying();
}

void EffectComponent::repeatSound(qint64 ms, qint64 cycle)
{
    // The first pass is left out, as start plays its sound. With a cycle of 1000, 2100 lies 100
    // into pass 2 and plays; 2150 is the same pass and stays silent. The cycle must not be zero.
    const bool passBegins = ms > kSoundWindowMs && ms % cycle <= kSoundWindowMs;
    if (passBegins && m_effect.isRepeatSound() && std::exchange(m_soundedPass, ms / cycle) != ms / cycle)
        playSound();
}

qint64 EffectComponent::currentRepeatIndex(qint64 pageTime) const
{
    if (m_effect.repeatCount() <= 0 || m_effect.duration() <= 0)
        return 0;
    // Whole passes only: from a start at 1000 with a duration of 500, page time 2300 gives 1300 /
    // 500 = 2, or 4 for a reversing effect.
    return (pageTime - m_effect.startTime()) / m_effect.duration() * (m_effect.isReverse() ? 2 : 1);
}

double EffectComponent::alpha() const
{
    // The element holds a percentage: 40 becomes 0.4.
    return m_item->element()->alpha() / 100.0;
}

void EffectComponent::showItem()
{
    m_item->setOpacity(alpha());
    m_item->show();
}

void EffectComponent::hideItem()
{
    m_item->setOpacity(ElementItem::kHiddenOpacity);
    m_item->hide();
}

} // namespace ztcp
