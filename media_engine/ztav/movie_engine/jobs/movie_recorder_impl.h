/*
 * Declares the recorder, which joins two threads: the caller's pushes pictures into a queue, and
 * the worker's takes them out and writes them beside the sound of the slices. The queue and its
 * highest timestamp share one lock, while the picture state belongs to the worker and is reset
 * once that has ended.
 */
#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/file/file_output.h"
#include "media_engine/ztav/movie_engine/jobs/movie_job.h"
#include "media_engine/ztav/movie_engine/jobs/slice_list.h"
#include "media_engine/ztav/movie_engine/movie_recorder.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <deque>

namespace ztav {

class MovieRecorderImpl final : public MovieRecorder
{
public:
    ~MovieRecorderImpl() override { Close(); }

    int OpenFile(const char* path, int width, int height, int frameRate, int audioKbps, int videoKbps) override;
    int Close() override;
    int IsOpened() const override { return YesOrNo(m_job.IsOpened()); }

    int AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs) override;
    int Start() override;
    int IsRunning() const override { return YesOrNo(m_job.IsRunning()); }
    // The total is 0 until Start() sets it, so an opened recording that has not been started
    // reports -1.
    double GetProgress() const override { return m_totalMs > 0 ? m_job.Percent() : -1; }

    int PutVideoLive(const std::uint8_t* argb, int length, int width, int height, std::int64_t ptsMs) override;
    int GetPendingVideoNum() const override;

private:
    /// How far the worker has got with the pushed pictures.
    struct Pictures
    {
        // Below any accepted timestamp, which marks that no picture has been taken.
        std::int64_t lastPtsMs = -1;
        // Starting at 0 makes a check at position 0 wait for the first picture.
        std::int64_t coveredMs = 0;   ///< The end of the last one.
        std::int64_t takenTickMs = 0; ///< 0 before the first.
        bool ended = false;           ///< The caller has stopped pushing.
    };

    bool Record();
    bool WritePicturesPast(std::int64_t positionMs, const char* sliceKind);
    bool WriteLastPictures(const char* sliceKind);
    bool WriteNextPicture(const char* sliceKind);
    AvPtr<AVFrame> ReadFifo();

    MovieJob m_job{"RecordingWorkerThread", "[recording] timed out waiting for the combine worker thread to stop."};
    FileOutput m_output{&m_job.closing()};
    MediaInfo m_wanted;
    SliceList m_slices;
    std::atomic<std::int64_t> m_totalMs{0}; ///< Fixed by Start().
    Pictures m_pictures;

    // Guards the queue and m_maxPtsMs together, so that checking a timestamp and queueing its
    // picture are one step.
    mutable CriticalSection m_queueLock;
    std::deque<AvPtr<AVFrame>> m_queue; ///< Stamped in ms.
    std::int64_t m_maxPtsMs = 0;
};

} // namespace ztav
