#pragma once

#include <cstdint>

namespace ztav {

/// Each level is one bit of the level filter.
enum class ZtTraceLevel : uint32_t {
    None = 0,
    StateInfo = 1,
    Warning = 2,
    Error = 4,
    Critical = 8,
    ApiCall = 16,
    ModuleCall = 32,
    /// Objects created and destroyed.
    Memory = 256,
    Timer = 512,
    /// Once per block or frame.
    Stream = 1024,
    Debug = 2048,
    Info = 4096,
    /// Informational log messages; their level column is blank.
    TerseInfo = 8192,
};

/// The area of the engine that a trace line comes from.
enum class TraceModule {
    Undefined = 0,
    Voice = 1,
    Video = 2,
    Utility = 3,
    RtpRtcp = 4,
    Transport = 5,
    Srtp = 6,
    AudioCoding = 7,
    AudioMixerServer = 8,
    AudioMixerClient = 9,
    File = 10,
    AudioProcessing = 11,
    VideoCoding = 16,
    VideoMixer = 17,
    AudioDevice = 18,
    VideoRender = 20,
    VideoCapture = 21,
    BitrateEstimator = 23,
    Desktop = 24,
    Av = 25,
};

class TraceCallback
{
public:
    virtual ~TraceCallback() = default;

    /// One line without its newline; `length` counts the terminator. Called on the tracing thread, which may hold any
    /// lock of the engine, one call at a time.
    virtual void Print(ZtTraceLevel level, const char* text, int length) = 0;
};

} // namespace ztav
