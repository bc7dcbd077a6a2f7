#pragma once

#include <cstddef>
#include <cstdint>

namespace ztav {

/// The engine exchanges interleaved signed 16-bit sound with a device at this rate, in blocks of 10 ms.
constexpr int kDeviceSampleRate = 48000;
constexpr int kDeviceBlockFrames = kDeviceSampleRate / 100;
constexpr int kMaxDeviceChannels = 2;

/// The size of the buffers that receive a device's name and id.
constexpr size_t kDeviceNameSize = 128;

/// Only the default and the dummy layer exist in this build.
enum class AudioLayer : int32_t { PlatformDefault = 0, WindowsWave = 1, WindowsCore = 2, LinuxAlsa = 3, Dummy = 5 };

enum class WindowsDeviceType { DefaultCommunicationDevice = -1, DefaultDevice = -2 };
enum class RecordingChannel { Left = 0, Right = 1, Both = 2 };
enum class PlayoutBufferType { Fixed = 0, Adaptive = 1 };
enum class AudioDeviceError { None = 0, Argument = 1 };

/// Hears of device trouble during AudioDeviceModule::Process().
class AudioDeviceReportSink
{
public:
    enum ErrorCode { kRecordingError = 0, kPlayoutError = 1 };
    enum WarningCode { kRecordingWarning = 0, kPlayoutWarning = 1 };

    virtual ~AudioDeviceReportSink() = default;

    virtual void OnErrorIsReported(ErrorCode error) = 0;
    virtual void OnWarningIsReported(WarningCode warning) = 0;
};

} // namespace ztav
