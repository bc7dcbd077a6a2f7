/*
 * Turns live PCM and I420 pictures into calls on one FileOutput. Both OpenFile() forms describe
 * the wanted media in a MediaInfo and meet in Open(), which has the header written before anything
 * else is accepted. Sound collects in m_pending and leaves in pieces of at most one encoder frame.
 * A picture is copied into m_picture and then written not at all, once or several times, so that
 * the video's length follows either the sound written so far or, through m_pacer, the wall clock.
 */
#include "media_engine/ztav/movie_engine/output/output_writer_impl.h"

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ztav {

namespace {

/// The samples of a frame when the encoder takes any number.
constexpr int kDefaultFrameSamples = 1024;
// Shared by the notes on dropped and on slow pictures, since both go by m_lastNoteMs.
constexpr std::int64_t kNoteIntervalMs = 5000;
/// Beyond this many pictures behind, every catching up is noted.
constexpr int kFarBehindFrames = 60;
constexpr int kBytesPerSample = 2;

MediaInfo WantedSound(int sampleRate, int channels)
{
    MediaInfo wanted;
    wanted.hasAudio = true;
    wanted.frameSize = kDefaultFrameSamples;
    wanted.sampleRate = sampleRate;
    wanted.channels = channels;
    wanted.channelLayout = ChannelMask(MakeChannelLayout(0, channels));
    // The same format as MakeAudioFrame() allocates, so samples can be copied into the frame
    // unchanged.
    wanted.sampleFormat = AV_SAMPLE_FMT_S16;
    return wanted;
}

// Goes row by row because the two strides may differ. Both must be at least `width`; padding
// behind a target row is left as it is.
void CopyPlane(const std::uint8_t* source, int sourceStride, std::uint8_t* target, int targetStride, int width,
               int rows)
{
    for (int row = 0; row < rows; ++row)
        std::memcpy(target + row * targetStride, source + row * sourceStride, static_cast<size_t>(width));
}

} // namespace

int OutputWriterImpl::OpenFile(const char* path, int sampleRate, int channels, int width, int height,
                               int framesPerSecond, bool audioPaced)
{
    if (m_opened)
        return TraceError("%s already opend", "OpenFile");
    MediaInfo wanted = WantedSound(sampleRate, channels);
    wanted.hasVideo = true;
    wanted.width = width;
    wanted.height = height;
    wanted.frameRate = {framesPerSecond, 1};
    wanted.pixelFormat = AV_PIX_FMT_YUV420P;
    m_output.SetWidth(width);
    m_output.SetHeight(height);
    if (Open(path, wanted) != 0)
        return -1;
    m_audioPaced = audioPaced;
    m_pacer.Reset(framesPerSecond);
    return 0;
}

int OutputWriterImpl::OpenFile(const char* path, int sampleRate, int channels)
{
    if (m_opened)
        return TraceError("%s already opend", "OpenFile");
    if (Open(path, WantedSound(sampleRate, channels)) != 0)
        return -1;
    m_audioPaced = true;
    m_pacer.Reset(0);
    return 0;
}

int OutputWriterImpl::Open(const char* path, const MediaInfo& wanted)
{
    m_output.SetSampleRate(wanted.sampleRate);
    if (m_output.Init(path, wanted) != 0)
        return TraceError("%s output init failed", "OpenFile");
    // m_opened is still false here, so Close() would not release the output after a failed header;
    // it has to happen on the spot.
    if (m_output.WriteHeader() != 0) {
        m_output.Release();
        return -1;
    }
    m_wanted = wanted;
    // Asked after Init(), because the encoder's own frame size replaces the wanted 1024, such as
    // 1152 samples for MP3 at 44100 Hz.
    m_frameSamples = m_output.info().frameSize > 0 ? m_output.info().frameSize : kDefaultFrameSamples;
    // What a former recording left short of a frame is no part of this one.
    m_pending.Clear();
    m_opened = true;
    return 0;
}

// On a closed writer this only clears the pacer and answers 0. Dropping both frames lets the next
// recording have another picture size and sound format. The results are joined with a bitwise or,
// so every step is carried out even if another one fails, and one failure is enough to make the
// result nonzero.
int OutputWriterImpl::Close()
{
    int result = 0;
    if (m_opened) {
        m_opened = false;
        m_picture.reset();
        m_audioFrame.reset();
        result = m_output.Flush() | m_output.WriteTrailer() | m_output.Release();
    }
    m_pacer.Clear();
    return result;
}

// Allocates the frame at the first sound and keeps it until Close(), with room for m_frameSamples
// per channel.
bool OutputWriterImpl::MakeAudioFrame()
{
    if (m_audioFrame)
        return true;
    m_audioFrame = AllocAudioFrame(AV_SAMPLE_FMT_S16, MakeChannelLayout(0, m_wanted.channels), m_wanted.sampleRate,
                                   m_frameSamples);
    if (m_audioFrame)
        return true;
    TraceError("%s alloc failed", "AllocAudioFrame");
    return false;
}

int OutputWriterImpl::WriteAudioFrame(const std::int16_t* samples, std::uint32_t lengthBytes)
{
    if (!m_opened) {
        TraceWarning("%s must open file", "WriteAudioFrame");
        return -1;
    }
    // Sound dropped in a pause counts as success, so a caller need not stop delivering.
    if (m_paused)
        return 0;
    if (!samples)
        return -1;
    if (!MakeAudioFrame())
        return TraceError("%s alloc failed", "WriteAudioFrame");

    // All that has come goes on at once, in pieces of at most a frame, so that the sound's duration is what the
    // microphone has given and the pictures are placed against it.
    const auto sampleBytes = static_cast<std::uint32_t>(m_wanted.channels * kBytesPerSample);
    m_pending.Append(samples, lengthBytes);
    // With stereo, a sample takes 4 bytes: 10002 pending bytes are 2500 samples, which leave as
    // 1024, 1024 and 452 for a frame of 1024. The 2 bytes that make no whole sample wait for the
    // next call.
    while (m_pending.Size() >= sampleBytes) {
        const auto pieceSamples = std::min<std::uint32_t>(static_cast<std::uint32_t>(m_pending.Size()) / sampleBytes,
                                                          static_cast<std::uint32_t>(m_frameSamples));
        // A frame made writable anew gets room for the samples that it says it holds.
        m_audioFrame->nb_samples = m_frameSamples;
        // The encoder may still hold a reference to what it was sent last. The frame then gets a
        // buffer of its own, and the copy below cannot alter sound already handed over.
        if (av_frame_make_writable(m_audioFrame.get()) < 0)
            return TraceError("%s alloc failed", "WriteAudioFrame");
        m_audioFrame->nb_samples = static_cast<int>(pieceSamples);
        std::memcpy(m_audioFrame->data[0], m_pending.Data(), pieceSamples * sampleBytes);
        m_pending.Consume(pieceSamples * sampleBytes);
        // The piece has left m_pending by now, so a failed write is not tried again; what follows
        // it stays for the next call.
        if (m_output.WriteAudioFrame(*m_audioFrame) != 0)
            return -1;
    }
    return 0;
}

// The size matters only for the first picture. Later calls reuse that frame, which is why
// WriteVideoFrame() compares sizes first, and merely detach it from a buffer the encoder may still
// be reading.
bool OutputWriterImpl::MakePicture(int width, int height)
{
    if (m_picture)
        return av_frame_make_writable(m_picture.get()) >= 0;
    m_picture = AllocPicture(width, height);
    if (m_picture)
        return true;
    TraceError("%s alloc failed", "AllocPicture");
    return false;
}

int OutputWriterImpl::WriteVideoFrame(const I420VideoFrame& frame)
{
    if (!m_opened) {
        TraceWarning("%s must open file", "WriteVideoFrame");
        return -1;
    }
    if (m_paused)
        return 0;
    const int width = frame.width();
    const int height = frame.height();
    if (width <= 0 || height <= 0)
        return -1;
    // A recording keeps the size of its first picture; a picture of another size is refused.
    if (m_picture && (m_picture->width != width || m_picture->height != height))
        return TraceError("%s size changed", "WriteVideoFrame");
    if (!MakePicture(width, height))
        return TraceError("%s alloc failed", "WriteVideoFrame");

    CopyPlane(frame.buffer(PlaneType::Y), frame.stride(PlaneType::Y), m_picture->data[0], m_picture->linesize[0], width,
              height);
    // Chroma has half the width and height, rounded up so that odd sizes keep their last column
    // and row: 641x481 gives 321x241.
    CopyPlane(frame.buffer(PlaneType::U), frame.stride(PlaneType::U), m_picture->data[1], m_picture->linesize[1],
              (width + 1) / 2, (height + 1) / 2);
    CopyPlane(frame.buffer(PlaneType::V), frame.stride(PlaneType::V), m_picture->data[2], m_picture->linesize[2],
              (width + 1) / 2, (height + 1) / 2);
    return m_audioPaced ? WritePicturePacedByAudio() : WritePicturePacedByClock();
}

int OutputWriterImpl::WritePicturePacedByAudio()
{
    const std::int64_t audioMs = m_output.AudioDurationMs();
    const std::int64_t videoMs = m_output.VideoDurationMs();
    const std::int64_t nowMs = TickNowMs();
    // At least 1, because the frame rate is a divisor below.
    const int fps = std::max(1, m_output.info().frameRate.Rounded());
    // The picture takes the frame time nearest to the sound that has come with it; one whose nearest time is
    // taken already is dropped, and so is one before any sound, which would push the sound back.
    const std::int64_t halfFrameMs = 500 / fps;
    // At 25 frames per second half a frame is 20 ms: with 1000 ms of sound, a picture is still
    // written when the video stands at 1019 ms and dropped when it stands at 1020 ms.
    if (audioMs == 0 || videoMs >= audioMs + halfFrameMs) {
        if (nowMs - m_lastNoteMs > kNoteIntervalMs) {
            TraceNote("%s drop video frame,audio_duration_ms:%lld,video_duration_ms:%lld", "WriteVideoFrame",
                      static_cast<long long>(audioMs), static_cast<long long>(videoMs));
            m_lastNoteMs = nowMs;
        }
        return 0;
    }

    // A video more than two frame times behind is caught up by repeating the picture. At 25 frames
    // per second, a lag of 200 ms makes 5 copies, while 100 ms rounds down to 2 and gets a single
    // one. The first picture of a recording goes out once, however long the sound already is.
    int times = 1;
    if (videoMs > 0 && audioMs - videoMs > 2000 / fps) {
        const auto behind = static_cast<int>((audioMs - videoMs) * fps / 1000);
        if (behind > 2) {
            times = behind;
            if (behind > kFarBehindFrames || nowMs - m_lastNoteMs > kNoteIntervalMs) {
                TraceWarning("%s frame slowly:%d", "WriteVideoFrame", behind);
                // Only a lag of fewer than 60 pictures restarts the interval, so notes about
                // longer ones do not hold back the ordinary notes.
                if (behind < kFarBehindFrames)
                    m_lastNoteMs = nowMs;
            }
        }
    }
    int result = 0;
    for (int i = 0; i < times; ++i)
        result = m_output.WriteVideoFrame(*m_picture);
    return result;
}

// A negative count from the pacer drops the picture, and 0 still writes it once; 3 writes it three
// times. Count() is called for every copy, so the pacer also knows of the repeats. The number due
// is fetched before the loop, so counting does not change how often it runs.
int OutputWriterImpl::WritePicturePacedByClock()
{
    const int due = m_pacer.FramesDue();
    if (due < 0)
        return 0;
    int result = 0;
    for (int i = 0; i < std::max(due, 1); ++i) {
        m_pacer.Count();
        result = m_output.WriteVideoFrame(*m_picture);
    }
    return result;
}

std::int64_t OutputWriterImpl::GetDurationMs() const
{
    return m_opened ? m_output.DurationMs() : 0;
}

// The flag is independent of opening: it can be set before OpenFile(), and Close() leaves it as it
// is.
int OutputWriterImpl::Pause()
{
    m_paused = true;
    m_pacer.Clear();
    return 0;
}

int OutputWriterImpl::Resume()
{
    // Cleared before pictures are let through again, so that pacing by the clock does not go on
    // from a state that predates the pause.
    m_pacer.Clear();
    m_paused = false;
    return 0;
}

} // namespace ztav
