/*
 * Starts playback as soon as a medium has loaded, whether a signal reports that or it already
 * holds when opening returns.
 */
#include "player/widgets/play_when_loaded.h"

#include "media/media_player.h"

namespace ztcp {

namespace {

// Both ways may come for one medium, so a player that is already playing is left alone.
void playIfLoaded(ztcm::MediaPlayer& player)
{
    if (player.mediaStatus() == ztcm::MediaStatus::Loaded && !player.isPlaying())
        player.play();
}

} // namespace

ztcm::MediaPlayer* createPlayWhenLoaded(QObject* parent)
{
    auto* player = new ztcm::StreamMediaPlayer(parent);
    QObject::connect(player, &ztcm::MediaPlayer::mediaStatusChanged, player, [player](ztcm::MediaStatus status) {
        if (status == ztcm::MediaStatus::Loaded)
            playIfLoaded(*player);
    });
    return player;
}

bool openToPlay(ztcm::MediaPlayer& player, const QString& url)
{
    if (!player.open(url, {}, {}, 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs))
        return false;
    playIfLoaded(player);
    return true;
}

} // namespace ztcp
