#include "media_engine/ztav/modules/audio_device/audio_device_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ztav {
namespace {

TEST(AudioDeviceBuffer, WarnsOfAHighDelayOnceIn500Blocks)
{
    struct : TraceCallback
    {
        void Print(ZtTraceLevel, const char* text, int) override
        {
            if (std::string(text).find("High audio device delay reported (render=200 ms, capture=")
                != std::string::npos)
                ++warnings;
        }
        int warnings = 0;
    } callback;
    Trace::Acquire();
    Trace::SetTraceCallback(&callback);

    AudioDeviceBuffer buffer;
    buffer.SetDelayFigures(200, 100, 0);
    buffer.SetDelayFigures(200, 101, 0);
    EXPECT_EQ(callback.warnings, 1);
    for (int block = 0; block < 500; ++block)
        buffer.SetDelayFigures(200, 101, 0);
    EXPECT_EQ(callback.warnings, 1);
    buffer.SetDelayFigures(200, 101, 0);
    EXPECT_EQ(callback.warnings, 2);

    Trace::SetTraceCallback(nullptr);
    Trace::Release();
}

TEST(AudioDeviceBuffer, TakesBlocksThatFitAndSelectsOnlyFromStereo)
{
    const std::vector<int16_t> samples(2 * 961);
    AudioDeviceBuffer buffer;
    buffer.SetRecordingSampleRate(48000);
    buffer.SetRecordingChannels(2);
    EXPECT_EQ(buffer.SetRecordedBlock(samples.data(), 481), 0);
    EXPECT_EQ(buffer.SetRecordedBlock(samples.data(), 961), -1);
    EXPECT_EQ(buffer.DeliverRecordedBlock(), -1);

    buffer.SetRecordingChannels(1);
    EXPECT_EQ(buffer.SelectRecordingChannel(RecordingChannel::Right), -1);
    RecordingChannel selected = RecordingChannel::Left;
    buffer.SelectedRecordingChannel(selected);
    EXPECT_EQ(selected, RecordingChannel::Both);
}

} // namespace
} // namespace ztav
