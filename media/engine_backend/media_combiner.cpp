/*
 * Hands slices of files to an engine channel, starts the joining and polls it until it ends. The
 * channel is created on demand by addSlice or start; after a successful start, onProgressTimeout
 * reads the percentage and emits progress, finished or failed. stop ends a running job but keeps
 * the channel for the next one, while destroyChannel gives the channel up as well.
 */
#include "media/engine_backend/media_combiner.h"

#include "base/log_stream.h"
#include "media/engine_backend/engine_channel.h"
#include "media/engine_backend/job_poll.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include <QPointer>

namespace ztcm {
namespace {

using Combine = ztav::MediaCombine;

constexpr int kPollIntervalMs = 100;
constexpr int kCombineError = 2;

// Shared by all combiners, so that the static costMSecs can use what an earlier job measured.
JobSpeed combinedMsPerMs(10);

} // namespace

class MediaCombiner::Impl
{
public:
    explicit Impl(MediaCombiner& combiner)
        : combiner(combiner)
    {}

    bool initChannel()
    {
        if (channel)
            return true;
        const bool created = channel.create(ZtavMediaEngineWrapper::instance()->combiner());
        if (created && channel.call(&Combine::Init) == 0)
            return true;
        // A channel that failed to initialise is not kept, so a channel that exists is one that
        // Init accepted.
        channel.destroy();
        ztcb::logStream(ztcb::LogLevel::Warning).debug()
            << (created ? "Failed to init combiner channel." : "Failed to create combiner channel.");
        return false;
    }

    void onProgressTimeout()
    {
        const double percent = channel.call(&Combine::GetProgress);
        if (percent < 0) {
            // Stopped before the signal, so a listener of failed can start the next job at once.
            combiner.stop();
            fail();
            return;
        }
        combinedMsPerMs.measure(totalMs, percent, poll.elapsedMs());

        // A listener may stop the combiner or delete it.
        const QPointer<MediaCombiner> alive(&combiner);
        emit combiner.progress(percent);
        // The order matters: a deleted combiner has taken this object with it, so nothing here may
        // be read before alive is tested. At full percentage the job also waits for Running to
        // return nonzero, and the next poll asks again.
        if (alive && poll.isStarted() && percent >= JobPoll::kComplete && channel.call(&Combine::Running) != 0) {
            combiner.stop();
            emit combiner.finished();
        }
    }

    void fail() { emit combiner.failed(kCombineError, tr("Can't open file.")); }

    MediaCombiner& combiner;
    EngineChannel<Combine> channel;
    JobPoll poll{kPollIntervalMs, [this] { onProgressTimeout(); }};
    qint64 totalMs = 0;
};

MediaCombiner::MediaCombiner(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

MediaCombiner::~MediaCombiner() = default;

bool MediaCombiner::addSlice(int index, const QString& path, qint64 startMs, qint64 endMs)
{
    if (!m_impl->initChannel()
        || m_impl->channel.call(&Combine::AddSlice, index, qUtf8Printable(path), toEngineMs(startMs), toEngineMs(endMs))
               != 0)
        return false;
    // Slices of 0 to 5000 and 8000 to 10000 add up to 7000, the length that the speed is measured
    // by.
    m_impl->totalMs += endMs - startMs;
    return true;
}

bool MediaCombiner::start(const QString& output, int width, int height, int frameRate, int videoBitRate,
                          int audioBitRate, int sampleRate)
{
    // These refusals return false without a signal. Later failures also emit failed.
    if (m_impl->poll.isStarted() || output.isEmpty() || !m_impl->initChannel())
        return false;
    const auto& channel = m_impl->channel;
    if (channel.call(&Combine::OpenFile, qUtf8Printable(output), width, height, frameRate, videoBitRate, audioBitRate,
                     sampleRate)
        == 0) {
        if (channel.call(&Combine::Start) == 0) {
            m_impl->poll.start();
            return true;
        }
        // The output was opened but the job did not begin, so the file is closed again.
        channel.call(&Combine::CloseFile);
    }
    m_impl->fail();
    return false;
}

void MediaCombiner::stop()
{
    // Slices added before start survive a stop that finds no running job.
    if (!m_impl->poll.isStarted())
        return;
    m_impl->poll.stop();
    m_impl->channel.call(&Combine::CloseFile);
    m_impl->channel.call(&Combine::ClearSlices);
    m_impl->totalMs = 0;
}

// Unlike stop, this also works when slices were added but no job was started.
void MediaCombiner::destroyChannel()
{
    m_impl->poll.stop();
    m_impl->channel.destroy();
    m_impl->totalMs = 0;
}

qint64 MediaCombiner::costMSecs(qint64 lengthMs)
{
    return combinedMsPerMs.costMSecs(lengthMs);
}

} // namespace ztcm
