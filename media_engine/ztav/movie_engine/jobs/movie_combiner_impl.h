/*
 * Keeps a keyed list of slices, one output file and the worker job that combines them. The
 * caller's thread edits the list, which has a lock of its own, and steers the job. Queries for
 * state, time left and progress read the job's own values, so they give -1 for time and progress
 * while it is closed.
 */
#pragma once

#include "media_engine/ztav/movie_engine/file/file_output.h"
#include "media_engine/ztav/movie_engine/jobs/movie_job.h"
#include "media_engine/ztav/movie_engine/jobs/slice_list.h"
#include "media_engine/ztav/movie_engine/movie_combiner.h"

#include <cstdint>

namespace ztav {

class MovieCombinerImpl final : public MovieCombiner
{
public:
    ~MovieCombinerImpl() override { Close(); }

    int Open(const char* outputPath, int width, int height, int frameRate, int videoBitRate, int audioBitRate,
             int sampleRate) override;
    int Close() override;
    int Resume() override;
    int Pause() override;

    int IsOpened() const override { return YesOrNo(m_job.IsOpened()); }
    int IsPaused() const override { return YesOrNo(m_job.IsPaused()); }
    int IsRunning() const override { return YesOrNo(m_job.IsRunning()); }

    std::int64_t GetLeftTimeMs() const override { return m_job.LeftTimeMs(); }
    double GetProgress() const override { return m_job.Percent(); }

    int AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs) override;
    int RemoveSlice(int key) override { return YesOrNo(m_slices.Remove(key)); }
    int HasSlice(int key) const override { return YesOrNo(m_slices.Contains(key)); }
    int ClearSlices() override;

private:
    bool CombineSlices();

    // Stands before the output, which is built with the address of this job's closing flag: the
    // flag must exist first and outlive the output.
    MovieJob m_job{"CombinerWorkerThread", "[combine] timed out waiting for the combine worker thread to stop."};
    FileOutput m_output{&m_job.closing()};
    SliceList m_slices;
};

} // namespace ztav
