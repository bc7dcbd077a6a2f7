#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <cstdint>

namespace ztav {

/// The error codes that the voice engine leaves with its status.
enum VoiceEngineError : int {
    kVoeCodecIndexOutOfRange = 8004,
    kVoeInvalidArgument = 8005,
    kVoeInvalidCnFrequency = 8008,
    kVoeInvalidCnPayloadType = 8009,
    kVoeNotInitialized = 8026,
    kVoeStopRecordingFailed = 8030,
    kVoeCannotSetSendCodec = 8084,
    kVoeCannotGetVadStatus = 8088,
    kVoeDeviceOrStereoFailed = 8090,
    kVoeAudioProcessingNotReady = 8097,
    kVoeCannotGetSendCodec = 8110,
    kVoeAlreadyInitialized = 8112,
    kVoeMicVolumeError = 9002,
    kVoeCannotAccessMicrophone = 9004,
    kVoeCannotAccessSpeaker = 9005,
    kVoeCannotGetVolume = 9006,
    kVoeCannotGetDeviceName = 9013,
    kVoeAudioDeviceError = 10009,
    kVoeCannotStartRecording = 10016,
    kVoeInvalidCompression = 10021,
    kVoeAudioProcessingCreateFailed = 10024,
    kVoeAudioCodingModuleError = 10027,
    kVoeAudioDeviceModuleError = 10028,
    kVoeCannotRegisterPacketCallback = 10032,
    kVoeTransmitMixerInitFailed = 10036,
};

/// Whether the engine is initialised, and the code of its last error. Any thread.
class VoiceEngineStatus
{
public:
    explicit VoiceEngineStatus(std::int32_t instanceId)
        : m_instanceId(instanceId)
    {}

    bool Initialized() const;
    /// Nothing clears the flag once set.
    int SetInitialized();

    int SetLastError(int code);
    /// Traces "error code is set to".
    int SetLastError(int code, ZtTraceLevel level);
    /// Traces the message with the code.
    int SetLastError(int code, ZtTraceLevel level, const char* message);
    int LastError() const;

private:
    mutable CriticalSection m_lock;
    std::int32_t m_instanceId;
    int m_lastError = 0;
    bool m_initialized = false;
};

/// The trace id of an engine's lines.
constexpr std::int32_t VoeId(std::int32_t instanceId)
{
    return (instanceId << 16) + 99;
}

} // namespace ztav
