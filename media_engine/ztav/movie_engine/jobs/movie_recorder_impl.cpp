/*
 * Records a movie from sound taken out of slices and pictures pushed by the caller. OpenFile()
 * starts the job paused, AddSlice() lists the sound, and Start() fixes the total length and lets
 * the worker go. The sound sets the pace: at each checkpoint of the SliceWriter the worker takes
 * pictures from the queue until they reach beyond the sound written so far. PutVideoLive() fills
 * that queue from the caller's side under a lock, and Close() ends the worker before it clears
 * anything.
 */
#include "media_engine/ztav/movie_engine/jobs/movie_recorder_impl.h"

#include "media_engine/ztav/movie_engine/jobs/output_format.h"
#include "media_engine/ztav/movie_engine/jobs/slice_writer.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <libyuv/convert.h>

#include <cinttypes>
#include <utility>

namespace ztav {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::uint32_t kIdleWaitMs = 100;

// A movie that is all but complete is finished without the pictures that have not come after this time.
constexpr std::int64_t kPictureTimeoutMs = 9000;
constexpr std::int64_t kAlmostCompletePercent = 99;
// The export pushes one more picture at the very end, and takes a movie that is finished before that for cut short.
constexpr std::int64_t kClosingPictureWaitMs = 1000;

/// Converting costs no more than a plain copy would, and the queue takes 3/8 of the memory.
AvPtr<AVFrame> MakePicture(const std::uint8_t* argb, int width, int height)
{
    AvPtr<AVFrame> picture = AllocPicture(width, height);
    if (picture) {
        // The rows of the source are taken as tightly packed, 4 bytes a pixel. libyuv's ARGB means
        // the bytes B, G, R, A in memory.
        libyuv::ARGBToI420(argb, width * kBytesPerPixel, picture->data[0], picture->linesize[0], picture->data[1],
                           picture->linesize[1], picture->data[2], picture->linesize[2], width, height);
    }
    return picture;
}

} // namespace

std::unique_ptr<MovieRecorder> MovieRecorder::Create()
{
    return std::make_unique<MovieRecorderImpl>();
}

int MovieRecorderImpl::OpenFile(const char* path, int width, int height, int frameRate, int audioKbps, int videoKbps)
{
    if (!path)
        return -1;
    if (m_job.IsOpened())
        return TraceError("[recording] already opend(%s)", path);

    // Video counts 1024 bits to the kilobit and sound 1000: 2000 becomes 2048000, and 128 becomes
    // 128000. The products are formed in 64 bits and clipped to the int range instead of
    // overflowing.
    m_wanted = MakeMovieInfo(path, width, height, frameRate, av_clipl_int32(std::int64_t{videoKbps} * 1024),
                             av_clipl_int32(std::int64_t{audioKbps} * 1000));
    // Pushed pictures carry timestamps in ms, so the output must read them on that base.
    m_wanted.videoTimeBase = {kMilliseconds.num, kMilliseconds.den};
    m_totalMs = 0;
    if (m_output.Init(path, m_wanted) == 0 && m_job.Open([this] { return Record(); }))
        return 0;
    // Only the output is left to release, as a job that fails to open closes itself.
    m_output.Release();
    return -1;
}

int MovieRecorderImpl::Close()
{
    // Comes first, because the worker uses the slices, the picture state and the output, the last
    // two without a lock.
    m_job.Close();
    m_slices.Clear();
    m_pictures = {};

    CriticalSectionScope lock(m_queueLock);
    m_queue.clear();
    m_maxPtsMs = 0;
    return m_output.Release();
}

int MovieRecorderImpl::AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs)
{
    m_slices.Put(key, path, {startMs, endMs});
    return 0;
}

int MovieRecorderImpl::Start()
{
    // Must precede Resume(): the worker reads the total as soon as it is let go.
    m_totalMs = m_slices.TotalLengthMs();
    TraceNote("[recording] total recording time is: %" PRId64, m_totalMs.load());
    m_job.Resume();
    return 0;
}

int MovieRecorderImpl::PutVideoLive(const std::uint8_t* argb, int length, int width, int height, std::int64_t ptsMs)
{
    // The job counts as running from OpenFile() on, even while paused, so pictures can be queued
    // before Start().
    if (!m_job.IsRunning())
        return TraceError("[recording] PutVideoLive no open");
    // The size is computed in 64 bits, so large dimensions cannot overflow. A 1280x720 picture
    // must have exactly 3686400 bytes.
    if (!argb || width != m_wanted.width || height != m_wanted.height
        || length != std::int64_t{width} * height * kBytesPerPixel)
        return TraceError("[recording] PutVideoLive len:%d wxh(%d:%d) mismatch", length, width, height);

    // Allocated and converted before the lock is taken, so the worker can go on emptying the queue
    // meanwhile.
    AvPtr<AVFrame> picture = MakePicture(argb, width, height);
    if (!picture) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Av, -1, "[recording] PutVideoLive AllocPicture error");
        return -1;
    }
    picture->pts = ptsMs;

    CriticalSectionScope lock(m_queueLock);
    // Timestamps may repeat but not go back: after 80, another 80 is queued and 79 is refused.
    // Negative ones are refused from the start.
    if (ptsMs < m_maxPtsMs)
        return TraceError("[recording] PutVideoLive pts error (%" PRId64 " < %" PRId64 ")", ptsMs, m_maxPtsMs);
    m_maxPtsMs = ptsMs;
    m_queue.push_back(std::move(picture));
    // Cuts short the worker's idle sleep in WriteNextPicture().
    m_job.Wake();
    return static_cast<int>(m_queue.size());
}

int MovieRecorderImpl::GetPendingVideoNum() const
{
    if (!m_job.IsRunning())
        return TraceError("[recording] GetPendingVideoNum no open");
    CriticalSectionScope lock(m_queueLock);
    return static_cast<int>(m_queue.size());
}

bool MovieRecorderImpl::Record()
{
    m_job.progress().Start(0, m_totalMs);
    if (m_output.WriteHeader() != 0)
        return false;
    m_output.SetSourceInfo(m_wanted);
    // The writer below handles sound alone and sets no end for the pictures, so it is set here.
    m_output.SetEnd(true, m_totalMs);

    const char* kind = "";
    // The checkpoint does the picture work: each time the writer reports its sound position, the
    // pictures are brought past it before more sound is written.
    SliceWriter writer(m_output, SliceWriter::Streams::SoundOnly, "[recording]", m_job.closing(),
                       [this, &kind](std::int64_t positionMs) {
                           return m_job.Checkpoint(positionMs) && WritePicturesPast(positionMs, kind);
                       });
    int number = 0;
    for (const Slice& slice : m_slices.Copy()) {
        kind = slice.IsFiller() ? "dummy" : "file";
        // Only a stop ends the recording. A slice that cannot be opened or read has already been
        // filled to its full length, so the following ones keep their places.
        if (writer.WriteSlice(slice) == SliceResult::Stopped)
            return false;
        TraceNote("[recording] loop process record(%s), item_index=%d, prog_total_ms_=%" PRId64
                  ", total_record_time_=%" PRId64 ", one_total_ms=%" PRId64,
                  kind, ++number, writer.positionMs(), m_totalMs.load(), slice.range.LengthMs());
    }
    // With a total of 1000 ms this waits until the pictures cover more than 999, that is, the
    // whole movie.
    return WritePicturesPast(m_totalMs - 1, kind) && WriteLastPictures(kind) && writer.Finish();
}

/// Waits for the pictures that reach beyond the position, and writes them.
bool MovieRecorderImpl::WritePicturesPast(std::int64_t positionMs, const char* sliceKind)
{
    // For a total of 60000 ms this holds once more than 59400 ms of sound are written. Before that
    // the worker waits for pictures without a time limit.
    const bool almostComplete = m_output.AudioDurationMs() * 100 > m_totalMs * kAlmostCompletePercent;
    while (m_pictures.coveredMs <= positionMs && !m_pictures.ended) {
        if (!WriteNextPicture(sliceKind))
            return false;
        // A tick of 0 means that no picture has come yet, and then the timeout does not apply.
        if (almostComplete && m_pictures.takenTickMs > 0 && TickNowMs() - m_pictures.takenTickMs > kPictureTimeoutMs) {
            Trace::Add(ZtTraceLevel::Info, TraceModule::Utility, -1, "[recording] timeout have finished, %s",
                       sliceKind);
            m_pictures.ended = true;
        }
    }
    return true;
}

bool MovieRecorderImpl::WriteLastPictures(const char* sliceKind)
{
    // Each picture taken restarts the wait. After the long timeout above, or without any picture,
    // the loop is passed over at once.
    while (m_pictures.lastPtsMs < m_totalMs && TickNowMs() - m_pictures.takenTickMs < kClosingPictureWaitMs) {
        if (!WriteNextPicture(sliceKind))
            return false;
    }
    // Whatever the pictures still lack is filled up to the total, so that they end with the sound.
    return m_output.FillTo(true, m_totalMs) == 0;
}

/// Waits a moment if there is none. False if the job cannot go on.
bool MovieRecorderImpl::WriteNextPicture(const char* sliceKind)
{
    const AvPtr<AVFrame> picture = ReadFifo();
    if (!picture) {
        m_job.Sleep(kIdleWaitMs);
        return !m_job.closing();
    }

    const Rational frameRate = m_output.info().frameRate;
    m_pictures.lastPtsMs = picture->pts;
    // The extra 1 makes up for the division rounding down. At 30 frames a second a picture at 967
    // ms covers up to 967 + 33 + 1 = 1001, enough for a movie of 1000 ms.
    m_pictures.coveredMs = picture->pts + (frameRate.IsPositive() ? 1000 * frameRate.den / frameRate.num : 0) + 1;
    if (m_output.WriteVideoFrame(*picture) != 0) {
        TraceError("[recording] write failed, %s", sliceKind);
        return false;
    }
    m_pictures.takenTickMs = TickNowMs();
    return !m_job.closing();
}

AvPtr<AVFrame> MovieRecorderImpl::ReadFifo()
{
    CriticalSectionScope lock(m_queueLock);
    if (m_queue.empty())
        return nullptr;
    AvPtr<AVFrame> picture = std::move(m_queue.front());
    m_queue.pop_front();
    return picture;
}

} // namespace ztav
