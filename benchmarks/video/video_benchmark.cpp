// The video engine beside the ffmpeg commands that do the same work.

#include "benchmarks/support/bench.h"
#include "benchmarks/video/camera_figures.h"
#include "benchmarks/video/h264_figure.h"
#include "tests/support/temporary_home.h"

int main()
{
    const test_support::TemporaryHome home;
    bench::Report report;
    const video_bench::CameraClip clip = video_bench::makeCameraClip();
    report.add("video-record-cpu", video_bench::recordRatio(clip), 1.5);
    report.add("video-preview-cpu", video_bench::previewRatio(clip), 1.5);
    report.add("video-h264", video_bench::h264Ratio(), 1.2);
    return report.exitCode();
}
