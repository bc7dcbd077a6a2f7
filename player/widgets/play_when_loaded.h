#pragma once

#include <QString>

class QObject;

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

/// A media player that starts to play whenever a medium has loaded. The editor's back end has the medium loaded
/// before `open` returns, the player library's some time later; this plays in both.
ztcm::MediaPlayer* createPlayWhenLoaded(QObject* parent);
/// Opens a medium from its start to its end, and plays it if it has loaded already.
bool openToPlay(ztcm::MediaPlayer& player, const QString& url);

} // namespace ztcp
