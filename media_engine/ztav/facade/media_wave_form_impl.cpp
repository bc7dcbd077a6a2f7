/*
 * Reads a file's sound and reduces it to one peak level per time block, as plain levels or as line
 * points for drawing. Both ReadFrame() forms go through ExtractLevels(), which asks ReadPeak() for
 * each block, which in turn refills the sound buffer through ReadChunk(). Reading goes on from
 * where the last call stopped; OpenFile() and Seek() set a new place through RestartAt(). The
 * public methods hold the core's lock, and the private helpers rely on that.
 */
#include "media_engine/ztav/facade/media_wave_form_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>

namespace ztav {
namespace {

// The largest magnitude of a 16-bit sample, so a level divided by it lies between 0 and 1.
constexpr float kFullScale = 32768;

} // namespace

int MediaWaveFormImpl::OpenFile(const char* source)
{
    AvNote("[api]OpenFile(%s)", SourceName(source));
    const CriticalSectionScope lock(m_lock);
    // The reader stays in place even if opening fails, so a non-null m_reader does not mean an
    // open file; IsOpened() tells.
    m_reader = MoviePlayer::Create();
    const int result = m_reader->Init() == 0 ? m_reader->OpenFile(source) : -1;
    RestartAt(m_reader->GetStartTimeMS());
    return result;
}

void MediaWaveFormImpl::CloseFile()
{
    const CriticalSectionScope lock(m_lock);
    if (m_reader)
        AvNote("[api]CloseFile()");
    m_reader.reset();
    // Assigning new vectors lets go of the storage, which clear() would keep. Pointers given out
    // by ReadFrame() end here.
    m_levels = std::vector<float>();
    m_points = std::vector<float>();
}

bool MediaWaveFormImpl::IsOpened()
{
    const CriticalSectionScope lock(m_lock);
    // The reader answers 0 for open. ExtractLevels() calls this with the lock already held, so the
    // lock has to be re-entrant.
    return m_reader && m_reader->IsOpened() == 0;
}

int MediaWaveFormImpl::Seek(std::int64_t positionMs)
{
    const CriticalSectionScope lock(m_lock);
    if (!m_reader)
        return -1;
    // Positions count from the start of the media: with a start time of 1400 ms, position 500
    // seeks to 1900.
    const std::int64_t timeMs = m_reader->GetStartTimeMS() + positionMs;
    if (m_reader->SeekAudio(timeMs) != 0)
        return -1;
    RestartAt(timeMs);
    return 0;
}

int MediaWaveFormImpl::GetCurrentTimeMS(int& ms)
{
    const CriticalSectionScope lock(m_lock);
    if (!m_reader)
        return -1;
    ms = static_cast<int>(m_reader->GetCurrentTimeMS());
    return 0;
}

int MediaWaveFormImpl::GetDurationMS(int& ms)
{
    const CriticalSectionScope lock(m_lock);
    if (!m_reader)
        return -1;
    const std::int64_t soundMs = m_reader->GetAudioDurationMS();
    ms = static_cast<int>(soundMs > 0 ? soundMs : m_reader->GetDurationMS());
    return 0;
}

bool MediaWaveFormImpl::ReadFrame(std::int64_t blockMs, std::int64_t lengthMs, const float*& levels, int& levelCount)
{
    AvNote("[api]ReadFrame(%" PRId64 ",%" PRId64 ")", blockMs, lengthMs);
    const CriticalSectionScope lock(m_lock);
    if (!ExtractLevels(blockMs, lengthMs, m_levels))
        return false;
    // Lent to the caller until the next call of this overload or CloseFile().
    levels = m_levels.data();
    levelCount = static_cast<int>(m_levels.size());
    AvNote("ReadFrame() success(%d)", levelCount);
    return true;
}

bool MediaWaveFormImpl::ReadFrame(int width, int height, std::int64_t blockMs, std::int64_t lengthMs,
                                  const float*& points, int& pointCount)
{
    AvNote("[api]ReadFrame(%d,%d,%" PRId64 ",%" PRId64 ")", width, height, blockMs, lengthMs);
    const CriticalSectionScope lock(m_lock);
    // A local, so that levels lent out by the other overload stay untouched.
    std::vector<float> levels;
    if (!ExtractLevels(blockMs, lengthMs, levels))
        return false;

    const float middle = static_cast<float>(height) / 2;
    // Pixels per block: 20 ms blocks of 1000 ms on a width of 300 give 6. A zero length never gets
    // here, as it yields no levels.
    const float step = static_cast<float>(blockMs * width) / static_cast<float>(lengthMs);
    m_points.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const float x = static_cast<float>(i) * step;
        // At height 100, a level of 16384 reaches 25 either way from the middle at 50, a line from
        // 25 to 75.
        const float reach = middle * levels[i] / kFullScale;
        m_points.insert(m_points.end(), {x, middle - reach, x, middle + reach});
    }
    points = m_points.data();
    // Counts x,y pairs, two to a level; the array holds twice as many floats.
    pointCount = static_cast<int>(2 * levels.size());
    AvNote("ReadFrame() success(%d)", pointCount);
    return true;
}

bool MediaWaveFormImpl::ExtractLevels(std::int64_t blockMs, std::int64_t lengthMs, std::vector<float>& levels)
{
    levels.clear();
    if (!IsOpened() || m_reader->AudioAvailable() != 0 || blockMs < 1)
        return false;

    // Blocks differ by a frame where need be, so that they do not drift from their times.
    const int channels = m_reader->GetChannels();
    // At 11025 Hz, 10 ms blocks start at frames 0, 110, 220, 330 and 441, so every fourth block
    // has 111 frames instead of 110.
    const auto firstFrame = [&, rate = m_reader->GetSampleRate()](std::int64_t block) {
        return block * blockMs * rate / 1000;
    };
    // A remainder shorter than a block is left out: 1050 ms in blocks of 100 gives 10 levels.
    for (std::int64_t block = 0; block < lengthMs / blockMs; ++block) {
        const std::optional<int> peak = ReadPeak(firstFrame(block + 1) - firstFrame(block), channels);
        // The sound has ended: the unfinished block is dropped, but the levels before it still
        // count as success.
        if (!peak)
            break;
        levels.push_back(static_cast<float>(*peak));
    }
    return !levels.empty();
}

/// Nothing if the sound ends within these frames.
std::optional<int> MediaWaveFormImpl::ReadPeak(std::int64_t frames, int channels)
{
    const std::int64_t frameBytes = channels * std::int64_t{sizeof(std::int16_t)};
    int peak = 0;
    while (frames > 0) {
        // Comes before the silence is used up, because the first chunk after a seek is what
        // reveals how much there is.
        if (m_sound.Size() < frameBytes && !ReadChunk())
            return std::nullopt;
        // Silence uses up frames without raising the peak: with 300 silent frames, a block of 441
        // takes at most 141 from the buffer in this pass.
        const std::int64_t silent = std::min(frames, m_silentFrames);
        m_silentFrames -= silent;

        const std::int64_t count = std::min(frames - silent, m_sound.Size() / frameBytes);
        const std::int16_t* samples = m_sound.Samples();
        // Measures the first channel only. Widening to int lets the magnitude of -32768 fit.
        for (std::int64_t frame = 0; frame < count; ++frame)
            peak = std::max(peak, std::abs(int{samples[frame * channels]}));
        m_sound.Consume(static_cast<std::uint32_t>(count * frameBytes));
        frames -= silent + count;
    }
    return peak;
}

// If the first chunk after a restart begins late, the gap becomes silence: sought 1000 ms, found
// 1250 ms, at 44100 Hz gives 11025 frames.
bool MediaWaveFormImpl::ReadChunk()
{
    std::uint8_t* data = nullptr;
    int size = 0;
    std::int64_t ptsMs = 0;
    // A frame that yields no sound is skipped and the next one tried, until skipping fails too.
    while (m_reader->GetAudioFrame(&data, &size, &ptsMs) != 0) {
        if (m_reader->SkipFrame() != 0)
            return false;
    }
    // Times are rounded, so a single millisecond is no gap.
    if (m_seekTimeMs && ptsMs > *m_seekTimeMs + 1)
        m_silentFrames = (ptsMs - *m_seekTimeMs) * m_reader->GetSampleRate() / 1000;
    // Later chunks are taken to follow on directly, with no gap measured.
    m_seekTimeMs.reset();
    m_sound.Append(data, size);
    return true;
}

void MediaWaveFormImpl::RestartAt(std::int64_t timeMs)
{
    // Sound and silence left from the old position would otherwise be counted into the first
    // blocks at the new one.
    m_sound.Clear();
    m_seekTimeMs = timeMs;
    m_silentFrames = 0;
}

} // namespace ztav
