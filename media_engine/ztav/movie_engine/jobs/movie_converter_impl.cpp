/*
 * Converts time ranges of one source into one output file on a worker thread. Open() prepares
 * input and output and starts the job paused; after Resume() the worker runs ConvertRanges(),
 * which lays the ranges end to end through a SliceWriter that reports each position back to the
 * job. Input and output belong to the worker until Close() has waited for it, while the list of
 * ranges is shared under a lock.
 */
#include "media_engine/ztav/movie_engine/jobs/movie_converter_impl.h"

#include "media_engine/ztav/movie_engine/file/m3u8_info.h"
#include "media_engine/ztav/movie_engine/jobs/slice_writer.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>

namespace ztav {

std::unique_ptr<MovieConverter> MovieConverter::Create()
{
    return std::make_unique<MovieConverterImpl>();
}

int MovieConverterImpl::Open(const char* source, const char* outputPath)
{
    if (m_job.IsOpened())
        return TraceError("[convert] already opend");
    // The input comes first because the output takes its format from the input's info. A failure
    // at any step falls through to Close(), which releases whatever was set up.
    if (m_input.Init(source) == 0 && m_output.Init(outputPath, m_input.info()) == 0) {
        m_sourcePath = IsPlaylistText(source) ? "" : source;
        m_sourceInfo = m_input.info();
        if (m_job.Open([this] { return ConvertRanges(); }))
            return 0;
    }
    Close();
    return -1;
}

int MovieConverterImpl::Close()
{
    // The worker must have ended before input and output are released, since it reads and writes
    // them without a lock.
    m_job.Close();
    m_sourcePath.clear();
    // A plain | rather than ||, so that the input is released even if releasing the output reports
    // an error.
    return m_output.Release() | m_input.Release();
}

int MovieConverterImpl::Resume()
{
    m_job.Resume();
    return 0;
}

int MovieConverterImpl::Pause()
{
    m_job.Pause();
    return 0;
}

int MovieConverterImpl::AddRange(std::int64_t startMs, std::int64_t endMs)
{
    CriticalSectionScope lock(m_rangesLock);
    if (HasRange(startMs, endMs) == 0)
        return -1;
    m_ranges.push_back({startMs, endMs});
    return 0;
}

int MovieConverterImpl::RemoveRange(std::int64_t startMs, std::int64_t endMs)
{
    CriticalSectionScope lock(m_rangesLock);
    const auto range = std::find(m_ranges.begin(), m_ranges.end(), TimeRange{startMs, endMs});
    if (range == m_ranges.end())
        return -1;
    m_ranges.erase(range);
    return 0;
}

int MovieConverterImpl::HasRange(std::int64_t startMs, std::int64_t endMs) const
{
    CriticalSectionScope lock(m_rangesLock);
    return YesOrNo(std::find(m_ranges.begin(), m_ranges.end(), TimeRange{startMs, endMs}) != m_ranges.end());
}

int MovieConverterImpl::ClearRanges()
{
    CriticalSectionScope lock(m_rangesLock);
    m_ranges.clear();
    return 0;
}

MediaInfo MovieConverterImpl::Describe(const char* source, const char* question) const
{
    // The open source is answered from the copy, without touching the worker's input. Any other
    // source is opened for the length of this call.
    if (source && !m_sourcePath.empty() && m_sourcePath == source)
        return m_sourceInfo;
    FileInput input;
    if (input.Init(source) != 0)
        TraceError("[convert] inpu file init failed for check has %s", question);
    return input.info();
}

std::vector<TimeRange> MovieConverterImpl::CopyRanges() const
{
    CriticalSectionScope lock(m_rangesLock);
    return m_ranges;
}

bool MovieConverterImpl::ConvertRanges()
{
    // Works on a copy, so the lock is not held during the conversion and later changes to the list
    // do not affect this run.
    const std::vector<TimeRange> ranges = CopyRanges();
    std::int64_t totalMs = 0;
    for (const TimeRange& range : ranges)
        totalMs += range.LengthMs();
    m_job.progress().Start(0, totalMs);

    if (m_output.WriteHeader() != 0)
        return false;
    SliceWriter writer(m_output, SliceWriter::Streams::All, "[convert]", m_job.closing(),
                       [this](std::int64_t positionMs) { return m_job.Checkpoint(positionMs); });
    // Stops at the first range that is not Done. An empty list passes here, but leaves the
    // position at 0 and so still fails below.
    const bool converted = std::all_of(ranges.begin(), ranges.end(), [&](const TimeRange& range) {
        return writer.WriteRange(m_input, range) == SliceResult::Done;
    });
    // A source of which nothing could be decoded must not pass for converted.
    return writer.Finish() && converted && writer.positionMs() > 0;
}

} // namespace ztav
