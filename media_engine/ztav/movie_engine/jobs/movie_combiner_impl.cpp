/*
 * Joins slices of media into one file: Open() prepares the output and gives the job
 * CombineSlices(), which passes the slices one by one to a SliceWriter. Progress runs from 0 to
 * their total length, and the writer reports positions back through the job's checkpoint.
 */
#include "media_engine/ztav/movie_engine/jobs/movie_combiner_impl.h"

#include "media_engine/ztav/movie_engine/jobs/output_format.h"
#include "media_engine/ztav/movie_engine/jobs/slice_writer.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"

namespace ztav {

std::unique_ptr<MovieCombiner> MovieCombiner::Create()
{
    return std::make_unique<MovieCombinerImpl>();
}

int MovieCombinerImpl::Open(const char* outputPath, int width, int height, int frameRate, int videoBitRate,
                            int audioBitRate, int sampleRate)
{
    if (!outputPath)
        return -1;
    if (m_job.IsOpened())
        return TraceError("[combine] already opend(%s)", outputPath);

    MediaInfo info = MakeMovieInfo(outputPath, width, height, frameRate, videoBitRate, audioBitRate);
    if (sampleRate > 0)
        info.sampleRate = sampleRate;
    // The output must be ready before the job opens, because the job's work writes to it.
    if (m_output.Init(outputPath, info) == 0 && m_job.Open([this] { return CombineSlices(); }))
        return 0;
    m_output.Release();
    return -1;
}

int MovieCombinerImpl::Close()
{
    // The job is closed first, since its work uses the output that is released below.
    m_job.Close();
    m_slices.Clear();
    return m_output.Release();
}

int MovieCombinerImpl::Resume()
{
    m_job.Resume();
    return 0;
}

int MovieCombinerImpl::Pause()
{
    m_job.Pause();
    return 0;
}

int MovieCombinerImpl::AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs)
{
    m_slices.Put(key, path, {startMs, endMs});
    return 0;
}

int MovieCombinerImpl::ClearSlices()
{
    m_slices.Clear();
    return 0;
}

bool MovieCombinerImpl::CombineSlices()
{
    m_job.progress().Start(0, m_slices.TotalLengthMs());
    if (m_output.WriteHeader() != 0)
        return false;

    SliceWriter writer(m_output, SliceWriter::Streams::All, "[combine]", m_job.closing(),
                       [this](std::int64_t positionMs) { return m_job.Checkpoint(positionMs); });
    bool hasFiles = false;
    bool hasUsableFile = false;
    // Works on a copy, so later changes to the list do not disturb the loop.
    for (const Slice& slice : m_slices.Copy()) {
        const SliceResult result = writer.WriteSlice(slice);
        if (result == SliceResult::Stopped) {
            writer.Finish();
            return false;
        }
        if (!slice.IsFiller()) {
            hasFiles = true;
            hasUsableFile = hasUsableFile || result != SliceResult::Unusable;
        }
    }
    // One usable file is enough: two files of which one is unusable still succeed. Fillers alone
    // succeed too, but files that are all unusable make the job fail.
    return writer.Finish() && (hasUsableFile || !hasFiles);
}

} // namespace ztav
