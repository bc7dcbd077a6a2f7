/*
 * Plays media by pulling: Read() takes one decoded frame from the input, puts sound into the
 * converter or keeps the picture, and reports which it was, after which GetAudioFrame() or
 * GetVideoFrame() hands out the converted result. Methods call each other with m_lock held, as
 * GetVideoFrameAt() does with Seek(), so that lock must allow the same thread to enter again;
 * m_infoLock must too. Data handed out stays in the player's own buffers.
 */
#include "media_engine/ztav/movie_engine/file/movie_player_impl.h"

#include "media_engine/ztav/common_video/yuv_call.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <libyuv/convert.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace ztav {

namespace {

constexpr int kMaxReadErrorsInARow = 20;
constexpr int kMaxReadsForAPicture = 100;
constexpr int kMinAudioFramesPerSecond = 10;
constexpr int kMaxAudioFramesPerSecond = 100;

} // namespace

std::unique_ptr<MoviePlayer> MoviePlayer::Create()
{
    return std::make_unique<MoviePlayerImpl>();
}

int MoviePlayerImpl::OpenFile(const char* source)
{
    CriticalSectionScope lock(m_lock);
    if (m_input.IsOpened())
        return TraceError("%s already opend", "OpenFile");
    if (m_input.Init(source) != 0)
        return -1;

    const MediaInfo& info = m_input.info();
    // Starts with the file's own rate and channels, so sound can be read without a call to
    // SetAudioOutput(). A failure releases the input, leaving the player closed.
    if (info.hasAudio && SetAudioOutput(info.sampleRate, info.channels) != 0) {
        m_input.Release();
        return -1;
    }
    PublishInfo();
    return 0;
}

int MoviePlayerImpl::CloseFile()
{
    // Must come before the lock: a read in another thread holds m_lock, and the flag makes it give
    // up. It is cleared again under the lock, or the next file could not be read.
    Interrupt();
    CriticalSectionScope lock(m_lock);
    m_interrupted = false;
    m_picture.reset();
    m_soundEnded = false;
    // The single | runs both releases, whatever the first one answers.
    const int result = m_audioConverter.Release() | m_input.Release();
    PublishInfo();
    return result;
}

int MoviePlayerImpl::IsOpened() const
{
    CriticalSectionScope lock(m_infoLock);
    return YesOrNo(m_info.hasVideo || m_info.hasAudio);
}

int MoviePlayerImpl::SetLoop(bool loop)
{
    m_loop = loop;
    return 0;
}

int MoviePlayerImpl::GetLoop(bool* loop) const
{
    *loop = m_loop;
    return 0;
}

int MoviePlayerImpl::SetPaused(bool paused)
{
    m_paused = paused;
    TraceNote("[player] SetPaused(%s)", paused ? "true" : "false");
    return 0;
}

// Chunk sizes are scaled with the rate: 1024 samples at 44100 Hz become 1115 at 48000 Hz, about 23
// ms either way. The lower bound of 1 keeps a chunk from being empty.
int MoviePlayerImpl::SetAudioOutput(int sampleRate, int channels)
{
    CriticalSectionScope lock(m_lock);
    const MediaInfo& input = m_input.info();
    if (!input.hasAudio || input.sampleRate <= 0 || sampleRate <= 0 || channels <= 0)
        return -1;

    MediaInfo output;
    // GetAudioFrame() relies on this format: interleaved 16-bit samples, all in data[0].
    output.sampleFormat = AV_SAMPLE_FMT_S16;
    output.sampleRate = sampleRate;
    output.channels = channels;
    output.channelLayout = input.channelLayout;
    // Chunks keep their length in time.
    output.frameSize = std::max(av_clipl_int32(av_rescale(input.frameSize, sampleRate, input.sampleRate)), 1);
    m_audioConverter.Release();
    return m_audioConverter.Init(input, output);
}

int MoviePlayerImpl::Seek(std::int64_t positionMs)
{
    CriticalSectionScope lock(m_lock);
    return FinishSeek(m_input.Seek(positionMs));
}

int MoviePlayerImpl::SeekAudio(std::int64_t timeMs)
{
    CriticalSectionScope lock(m_lock);
    return FinishSeek(m_input.SeekAudio(timeMs));
}

int MoviePlayerImpl::GetVideoSize(int* width, int* height) const
{
    CriticalSectionScope lock(m_infoLock);
    if (IsOpened() != 0)
        return -1;
    *width = m_info.width;
    *height = m_info.height;
    return 0;
}

int MoviePlayerImpl::GetAudioFramesPerSecond() const
{
    CriticalSectionScope lock(m_infoLock);
    // 44100 Hz with 1024 samples a frame gives 43. Without a frame size the result is 0, which the
    // clamp raises to 10.
    const int frames = m_info.frameSize > 0 ? m_info.sampleRate / m_info.frameSize : 0;
    return std::clamp(frames, kMinAudioFramesPerSecond, kMaxAudioFramesPerSecond);
}

int MoviePlayerImpl::ReadFrame(bool* isVideo)
{
    CriticalSectionScope lock(m_lock);
    if (Read(*isVideo, true) == 0)
        return 0;
    // Looping goes back and reads just once more, so media that yields nothing ends in -1 and not
    // in an endless loop.
    return m_loop && m_input.IsOpened() && Seek(0) == 0 ? Read(*isVideo, true) : -1;
}

int MoviePlayerImpl::SkipFrame()
{
    CriticalSectionScope lock(m_lock);
    bool isVideo = false;
    // Sound met here still goes into the converter; only the decoding of pictures is left out.
    return Read(isVideo, false);
}

int MoviePlayerImpl::GetAudioFrame(std::uint8_t** data, int* size, std::int64_t* ptsMs)
{
    CriticalSectionScope lock(m_lock);
    if (!m_input.IsOpened())
        return TraceError("[player] GetAudioFrame file already closed");

    // Taken before the read, which changes what is pending. If the last sound ended at 500000 us
    // and 30000 us are waiting, the chunk starts at 470000 us, or 470 ms.
    const std::int64_t startUs = m_soundEndUs - m_audioConverter.PendingUs();
    const AVFrame* chunk = m_soundEnded ? m_audioConverter.ReadRest() : m_audioConverter.Read();
    if (!chunk)
        return -1;
    *data = chunk->data[0];
    *size = chunk->nb_samples * chunk->ch_layout.nb_channels * static_cast<int>(sizeof(std::int16_t));
    *ptsMs = av_rescale(startUs, 1, kUsPerMs);
    return 0;
}

int MoviePlayerImpl::GetVideoFrame(I420VideoFrame** frame)
{
    CriticalSectionScope lock(m_lock);
    if (!m_input.IsOpened())
        return TraceError("[player] GetVideoFrame file already closed");
    if (!m_picture)
        return TraceError("[player] GetVideoFrame file failed");

    const int width = m_input.info().width;
    const int height = m_input.info().height;
    if (m_outputFrame.CreateEmptyFrame(width, height) != 0) {
        TraceError("[player] create i420frame fail");
        return TraceError("[player] GetVideoFrame init decode failed");
    }
    const AVFrame* picture = m_pictureConverter.Convert(*m_picture, width, height);
    if (!picture)
        return TraceError("[player] GetVideoFrame convert failed");

    const std::tuple planes(picture->data[0], picture->linesize[0], picture->data[1], picture->linesize[1],
                            picture->data[2], picture->linesize[2]);
    YuvCall(libyuv::I420Copy, planes, YuvPlanes(m_outputFrame), std::tuple(width, height));
    // The timestamp is unsigned, so a time of -5 would turn into 4294967291 if it were not raised
    // to 0.
    const std::int64_t timeMs = std::max<std::int64_t>(FileInput::GetOffsetTime(*m_picture), 0);
    m_outputFrame.set_timestamp(static_cast<std::uint32_t>(timeMs));
    *frame = &m_outputFrame;
    return 0;
}

int MoviePlayerImpl::GetVideoFrameAt(I420VideoFrame** frame, int positionMs)
{
    CriticalSectionScope lock(m_lock);
    if (!m_input.IsOpened())
        return TraceError("[player] GetVideoFrame file already closed");
    if (Seek(positionMs) != 0)
        return TraceError("[player] GetVideoFrame seek failed");

    bool isVideo = false;
    // Sound may come before the first picture, so up to 101 reads are tried.
    for (int reads = 0; reads <= kMaxReadsForAPicture && !isVideo && m_input.info().hasVideo; ++reads) {
        if (Read(isVideo, true) != 0)
            break;
    }
    // Read() clears m_picture after sound, so the last decoded picture is taken from the input,
    // even if the loop gave up early.
    m_picture = m_input.info().lastVideoFrame;
    return m_picture ? GetVideoFrame(frame) : TraceError("[player] GetVideoFrame can not find video frame");
}

void MoviePlayerImpl::PublishInfo()
{
    // Callers already hold m_lock. The two locks must be taken in this order, since the reverse
    // elsewhere could deadlock.
    CriticalSectionScope lock(m_infoLock);
    m_info = m_input.info();
    m_currentTimeMs = m_startTimeMs = static_cast<std::int64_t>(m_input.GetStartTimeMS());
    if (m_info.hasVideo)
        TraceNote("[player] output: %dx%d", m_info.width, m_info.height);
}

int MoviePlayerImpl::FinishSeek(int result)
{
    // An input that cannot seek keeps its buffered sound and its clock.
    if (result == 0 && m_input.IsSeekable()) {
        m_audioConverter.Clear();
        m_soundEnded = false;
        m_currentTimeMs = m_input.GetCurrentTimeMS();
    }
    return result;
}

// Tries three sources in turn: the input, the last bit of sound, and, while paused, the picture
// shown last.
int MoviePlayerImpl::Read(bool& isVideo, bool decodeVideo)
{
    if (!m_input.IsOpened() || m_interrupted)
        return -1;

    DecodedFrame decoded;
    if (ReadFromInput(decoded, decodeVideo)) {
        isVideo = decoded.isVideo;
        m_currentTimeMs = m_input.GetCurrentTimeMS();
        // The end time moves only with sound that the converter took, so that it matches
        // PendingUs() in GetAudioFrame().
        if (!isVideo && m_audioConverter.Write(*decoded.frame) == 0)
            m_soundEndUs = decoded.endUs;
    } else if (EndSound()) {
        // Reported as sound so that the caller fetches the rest, which GetAudioFrame() now reads
        // with ReadRest().
        isVideo = false;
    } else if (decodeVideo && m_paused && m_input.info().lastVideoFrame) {
        isVideo = true;
    } else {
        return -1;
    }
    m_picture = isVideo ? m_input.info().lastVideoFrame : nullptr;
    return 0;
}

bool MoviePlayerImpl::ReadFromInput(DecodedFrame& decoded, bool decodeVideo)
{
    // Errors are counted anew in each call. The end of the media returns at once, while an
    // interruption or 20 errors lead to the frames that are still buffered.
    for (int errors = 0; errors < kMaxReadErrorsInARow; ++errors) {
        const ReadResult result = m_input.ReadFrame(decoded, decodeVideo);
        if (result == ReadResult::Ok || result == ReadResult::End)
            return result == ReadResult::Ok;
        if (result == ReadResult::Interrupted)
            break;
        TraceError("[player] read error,but no finished");
    }
    TraceError("[player] read frame failed");
    return m_input.ReadFrameBuffers(decoded) == ReadResult::Ok;
}

/// True, once, if the end of the media leaves sound that is less than a chunk.
bool MoviePlayerImpl::EndSound()
{
    if (std::exchange(m_soundEnded, true))
        return false;
    // Draining comes first so that sound held inside the converter counts as pending.
    m_audioConverter.Drain();
    return m_audioConverter.PendingUs() > 0;
}

} // namespace ztav
