/*
 * Appends ranges of sources to one output timeline and fills with black or silence where a stream
 * falls short. WriteRange() shifts the source's timestamps to the current position, copies frames
 * until the range is full or the source ends, then evens out the streams; WriteSlice() adds
 * filling up to the slice's full length. The position is where the next range starts, so ranges
 * are written in the order of the calls, and Finish() comes last. Copying and filling pass the
 * checkpoint, which can block or stop them.
 */
#include "media_engine/ztav/movie_engine/jobs/slice_writer.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <utility>

namespace ztav {

namespace {

constexpr bool kVideo = true;
constexpr bool kAudio = false;

constexpr std::int64_t kFillStepMs = 20;
// Smaller gaps in the sound are taken for jitter of its timestamps, which silence would turn into clicks.
constexpr std::int64_t kMinSoundGapMs = 100;
// When one stream is this far beyond the end of a range, the other has nothing more for it.
constexpr std::int64_t kMaxInterleavingMs = 5000;

} // namespace

SliceWriter::SliceWriter(FileOutput& output, Streams streams, const char* tag, const std::atomic<bool>& cancelled,
                         Checkpoint checkpoint)
    : m_output(output)
    , m_pictures(streams == Streams::All && output.info().hasVideo)
    , m_tag(tag)
    , m_cancelled(cancelled)
    , m_checkpoint(std::move(checkpoint))
{}

SliceResult SliceWriter::WriteRange(FileInput& input, TimeRange range)
{
    Copy copy;
    copy.pictures = m_pictures && input.info().hasVideo;
    copy.sound = m_output.info().hasAudio && input.info().hasAudio;
    copy.endMs = m_positionMs + range.LengthMs();
    // At position 10000, a range from 3000 to 5000 ends at 12000. With a source starting at 0 the
    // shift is 7000000 us, so a frame at 3.5 s lands at 10.5 s.
    copy.shiftUs = (m_positionMs - range.startMs) * kUsPerMs - input.startUs();
    // If no frame is read, the position stays where it is.
    copy.sourceEndMs = m_positionMs;
    if (!Prepare(input, copy))
        return SliceResult::Unusable;

    const SliceResult result =
        input.SkipTo(range.startMs, copy.pictures) == 0 ? CopyFrames(input, copy) : SliceResult::ReadError;
    // The flag is checked as well, because an interrupted read can look like a read error.
    if (result == SliceResult::Stopped || m_cancelled)
        return SliceResult::Stopped;

    // The streams of a file seldom end together: the last picture stays until the sound has ended too.
    m_positionMs = std::min(copy.sourceEndMs, copy.endMs);
    if (!FillTo(m_positionMs, m_pictures, true))
        return SliceResult::Stopped;
    if (m_pictures)
        m_output.SetSourceInfo({});
    return result;
}

SliceResult SliceWriter::WriteSlice(const Slice& slice)
{
    const std::int64_t endMs = m_positionMs + slice.range.LengthMs();
    SliceResult result = SliceResult::Done;
    if (!slice.IsFiller()) {
        FileInput input({&m_cancelled});
        result = input.Init(slice.path.c_str()) == 0 ? WriteRange(input, slice.range) : SliceResult::Unusable;
    }

    SetEnd(endMs);
    // Replaces the position that WriteRange() left, which may be short of the slice's end. A bad
    // source is still reported, after its time has been filled.
    m_positionMs = endMs;
    return result != SliceResult::Stopped && FillTo(endMs, m_pictures, true) ? result : SliceResult::Stopped;
}

bool SliceWriter::Finish()
{
    const bool flushed = !m_cancelled && m_output.Flush() == 0;
    // Written even if the flush was skipped or failed.
    if (m_output.WriteTrailer() == 0)
        return flushed;
    TraceError("%s write trailer failed", m_tag);
    return false;
}

bool SliceWriter::Prepare(const FileInput& input, const Copy& copy)
{
    MediaInfo source = input.info();
    source.hasVideo = copy.pictures;
    source.videoTimeBase = {kMicroseconds.num, kMicroseconds.den};
    if (m_output.ResetResamplers(source) != 0) {
        TraceError("%s out resampler reset failed(%s).", m_tag, input.name());
        return false;
    }
    if (copy.pictures)
        m_output.SetSourceInfo(source);
    SetEnd(copy.endMs);
    return true;
}

SliceResult SliceWriter::CopyFrames(FileInput& input, Copy& copy)
{
    while (!IsComplete(copy)) {
        if (!PassCheckpoint())
            return SliceResult::Stopped;

        DecodedFrame decoded;
        const ReadResult result = input.ReadFrame(decoded, copy.pictures);
        if (result == ReadResult::End)
            break;
        if (result != ReadResult::Ok) {
            TraceError("%s read frame failed", m_tag);
            return SliceResult::ReadError;
        }

        decoded.frame->pts += copy.shiftUs;
        // The maximum, because sound and pictures come interleaved and a later frame may end
        // earlier.
        copy.sourceEndMs = std::max(copy.sourceEndMs, av_rescale(decoded.endUs + copy.shiftUs, 1, kUsPerMs));
        if (!(decoded.isVideo ? WritePicture(*decoded.frame, copy) : WriteSound(*decoded.frame, copy)))
            return SliceResult::Stopped;
        if (decoded.frame->pts / kUsPerMs > copy.endMs + kMaxInterleavingMs)
            break;
    }
    return SliceResult::Done;
}

bool SliceWriter::WritePicture(AVFrame& picture, const Copy& copy)
{
    if (m_output.WriteVideoFrame(picture) != 0)
        return false;
    // For a source without sound, silence follows picture by picture, so that the streams do not
    // drift apart.
    return copy.sound || FillTo(std::min(m_output.VideoDurationMs(), copy.endMs), false, true);
}

bool SliceWriter::WriteSound(const AVFrame& sound, Copy& copy)
{
    const std::int64_t dueMs = std::min(sound.pts / kUsPerMs, copy.endMs);
    // The first sound of a range is placed exactly; later gaps need more than 100 ms. With sound
    // written up to 1000, a frame at 1060 follows directly, while one at 1150 gets silence before
    // it.
    const std::int64_t toleranceMs = std::exchange(copy.soundBegun, true) ? kMinSoundGapMs : 0;
    if (dueMs - m_output.AudioDurationMs() > toleranceMs && !FillTo(dueMs, m_pictures && !copy.pictures, true))
        return false;
    if (m_output.WriteAudioFrame(sound) != 0)
        return false;
    return copy.pictures || FillTo(std::min(m_output.AudioDurationMs(), copy.endMs), m_pictures, false);
}

bool SliceWriter::IsComplete(const Copy& copy) const
{
    // A stream that is not being copied counts as complete, so it cannot hold up the loop.
    return (!copy.pictures || m_output.HasReached(kVideo, copy.endMs))
           && (!copy.sound || m_output.HasReached(kAudio, copy.endMs));
}

void SliceWriter::SetEnd(std::int64_t endMs)
{
    m_output.SetEnd(kAudio, endMs);
    if (m_pictures)
        m_output.SetEnd(kVideo, endMs);
}

// In small steps, so that the streams stay interleaved and a long stretch can be paused and stopped.
bool SliceWriter::FillTo(std::int64_t endMs, bool pictures, bool sound)
{
    pictures = pictures && !m_output.HasReached(kVideo, endMs);
    sound = sound && !m_output.HasReached(kAudio, endMs);
    if (!pictures && !sound)
        return true;

    // Starts from the stream that lags; one that needs no filling counts as being at the end. With
    // pictures at 100 and sound at 160, the first step goes to 120.
    std::int64_t stepMs =
        std::min(pictures ? m_output.VideoDurationMs() : endMs, sound ? m_output.AudioDurationMs() : endMs);
    do {
        // The last step is cut to the end, so filling does not aim beyond it.
        stepMs = std::min(stepMs + kFillStepMs, endMs);
        if (!PassCheckpoint() || (sound && m_output.FillTo(kAudio, stepMs) != 0)
            || (pictures && m_output.FillTo(kVideo, stepMs) != 0))
            return false;
    } while (stepMs < endMs);
    return true;
}

bool SliceWriter::PassCheckpoint()
{
    // Without pictures of its own the writer reports the sound alone, which is the position the
    // recorder matches its pictures to.
    return m_checkpoint(m_pictures ? m_output.DurationMs() : m_output.AudioDurationMs());
}

} // namespace ztav
