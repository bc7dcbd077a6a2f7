/*
 * Makes a movie through one recording channel, which the constructor creates, and polls it after
 * start. openFile has to succeed before start and addVideoFrame do anything, whereas addSlice
 * needs only the channel. close ends the job at any stage, and onProgressTimeout calls it before
 * it emits finished or failed.
 */
#include "media/engine_backend/media_maker.h"

#include "media/engine_backend/engine_channel.h"
#include "media/engine_backend/job_poll.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include <QPointer>

#include <utility>

namespace ztcm {
namespace {

using Recording = ztav::MediaRecording;

constexpr int kPollIntervalMs = 500;
constexpr int kMakeError = 1;

// Outlives the single maker, so that the static costMSecs can draw on earlier jobs.
JobSpeed madeMsPerMs(10);

} // namespace

class MediaMaker::Impl
{
public:
    explicit Impl(MediaMaker& maker)
        : maker(maker)
    {
        // The result shows in the channel itself, which openFile and addSlice test before use.
        channel.create(ZtavMediaEngineWrapper::instance()->maker());
    }

    void onProgressTimeout()
    {
        const double percent = channel.call(&Recording::GetProgress);
        if (percent < 0) {
            // Closed first, so that a listener of failed finds no file open and no poll running.
            maker.close();
            emit maker.failed(kMakeError, tr("Failed to make the video file"));
            return;
        }
        madeMsPerMs.measure(totalMs, percent, poll.elapsedMs());

        // A listener may close the maker or delete it.
        const QPointer<MediaMaker> alive(&maker);
        emit maker.progress(percent);
        // alive is tested first, because this object is gone with a deleted maker. A poll that no
        // longer runs means that a listener closed the maker.
        if (alive && poll.isStarted() && percent >= JobPoll::kComplete) {
            maker.close();
            emit maker.finished();
        }
    }

    MediaMaker& maker;
    EngineChannel<Recording> channel;
    JobPoll poll{kPollIntervalMs, [this] { onProgressTimeout(); }};
    // While this is true the channel exists, so start, addVideoFrame and pendingVideoFrameCount
    // test only this flag.
    bool opened = false;
    qint64 totalMs = 0;
};

MediaMaker::MediaMaker(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

MediaMaker::~MediaMaker() = default;

bool MediaMaker::openFile(const QString& output, int width, int height, int frameRate, int audioBitRate,
                          int videoBitRate)
{
    if (m_impl->opened || output.isEmpty() || !m_impl->channel)
        return false;
    m_impl->opened = m_impl->channel.call(&Recording::OpenFile, qUtf8Printable(output), width, height, frameRate,
                                          audioBitRate, videoBitRate)
                     == 0;
    // Nothing creates the channel again, so later calls of openFile and addSlice return false.
    if (!m_impl->opened)
        m_impl->channel.destroy();
    return m_impl->opened;
}

bool MediaMaker::addSlice(int index, const QString& path, int startMs, int endMs)
{
    if (!m_impl->channel
        || m_impl->channel.call(&Recording::AddSlice, index, qUtf8Printable(path), startMs, endMs) != 0)
        return false;
    // Widened before the subtraction, so that the difference of two int values cannot overflow.
    m_impl->totalMs += qint64{endMs} - startMs;
    return true;
}

bool MediaMaker::start()
{
    if (m_impl->poll.isStarted() || !m_impl->opened)
        return false;
    if (m_impl->channel.call(&Recording::Start) != 0) {
        // Also clears the opened flag, so another start needs a new openFile.
        close();
        return false;
    }
    m_impl->poll.start();
    return true;
}

int MediaMaker::addVideoFrame(qint64 timestampMs, const VideoFrame& frame)
{
    // The size in bytes and the dimensions are taken from the frame itself and passed on without
    // comparing them with the opened size.
    if (!m_impl->opened)
        return -1;
    return m_impl->channel.call(&Recording::PutVideoLive, reinterpret_cast<const std::uint8_t*>(frame.data.constData()),
                                frame.data.size(), frame.size.width(), frame.size.height(), timestampMs);
}

int MediaMaker::pendingVideoFrameCount() const
{
    return m_impl->opened ? m_impl->channel.call(&Recording::GetPendingVideoNum) : -1;
}

void MediaMaker::close()
{
    m_impl->poll.stop();
    // The flag is cleared as it is read, so a second close sends nothing to the engine. A close
    // without an open file leaves the added slices and their total alone.
    if (std::exchange(m_impl->opened, false)) {
        m_impl->channel.call(&Recording::CloseFile);
        m_impl->totalMs = 0;
    }
}

qint64 MediaMaker::costMSecs(qint64 lengthMs)
{
    return madeMsPerMs.costMSecs(lengthMs);
}

} // namespace ztcm
