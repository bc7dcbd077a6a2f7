/*
 * Declares the converter: a worker job, the input and output it works on, and the list of ranges
 * to convert. Callers read job state through atomics and source facts through a copy made in
 * Open(), so no query has to touch the input that the worker is decoding. The ranges have a lock,
 * since callers may change them while the worker copies them.
 */
#pragma once

#include "media_engine/ztav/movie_engine/file/file_input.h"
#include "media_engine/ztav/movie_engine/file/file_output.h"
#include "media_engine/ztav/movie_engine/jobs/movie_job.h"
#include "media_engine/ztav/movie_engine/movie_converter.h"
#include "media_engine/ztav/movie_engine/records/slice.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ztav {

class MovieConverterImpl final : public MovieConverter
{
public:
    ~MovieConverterImpl() override { Close(); }

    int Open(const char* source, const char* outputPath) override;
    int Close() override;
    int Resume() override;
    int Pause() override;

    int IsOpened() const override { return YesOrNo(m_job.IsOpened()); }
    int IsPaused() const override { return YesOrNo(m_job.IsPaused()); }
    int IsRunning() const override { return YesOrNo(m_job.IsRunning()); }

    // The copied info outlives Close(), so the check on the job keeps the duration of an earlier
    // source from being reported.
    std::int64_t GetDurationMs() const override { return m_job.IsOpened() ? m_sourceInfo.totalDurationMs : -1; }
    std::int64_t GetLeftTimeMs() const override { return m_job.LeftTimeMs(); }
    double GetProgress() const override { return m_job.Percent(); }

    int HasVideo(const char* source) const override { return YesOrNo(Describe(source, "video").hasVideo); }
    int HasAudio(const char* source) const override { return YesOrNo(Describe(source, "audio").hasAudio); }

    int AddRange(std::int64_t startMs, std::int64_t endMs) override;
    int RemoveRange(std::int64_t startMs, std::int64_t endMs) override;
    int HasRange(std::int64_t startMs, std::int64_t endMs) const override;
    int ClearRanges() override;

private:
    MediaInfo Describe(const char* source, const char* question) const;
    std::vector<TimeRange> CopyRanges() const;
    bool ConvertRanges();

    // Input and output keep a pointer to this job's closing flag, so the job is declared before
    // them and destroyed after them.
    MovieJob m_job{"ConvertWorkerThread", "[convert] timed out waiting for the convert worker thread to stop."};
    FileInput m_input{{&m_job.closing()}};
    FileOutput m_output{&m_job.closing()};
    std::string m_sourcePath; ///< Empty for playlist text, which is not kept.
    MediaInfo m_sourceInfo;   ///< A copy, since the input belongs to the worker.

    // Mutable because const methods such as HasRange() and CopyRanges() lock it too.
    mutable CriticalSection m_rangesLock;
    std::vector<TimeRange> m_ranges;
};

} // namespace ztav
