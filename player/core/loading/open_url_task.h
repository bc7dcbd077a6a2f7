#pragma once

#include "media/media_types.h"
#include "webapi/task.h"

namespace ztcm {
class AbstractLineMediaPlayer;
}

namespace ztcp {

class Courseware;

/// Opens a media address and, once its duration is known, rebuilds the courseware as one story that plays it.
/// The task deletes itself when it has ended.
class OpenUrlTask : public ztcb::Task
{
    Q_OBJECT

public:
    OpenUrlTask(const QString& url, qint64 startPosition, Courseware* courseware, ztcm::AbstractLineMediaPlayer* player,
                QObject* parent);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void onMediaStatusChanged(ztcm::MediaStatus status);
    void onError();
    void stopListening();

    const QString m_url;
    const qint64 m_startPosition;
    Courseware* const m_courseware;
    ztcm::AbstractLineMediaPlayer* const m_player;
};

} // namespace ztcp
