#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_control.h"
#include "media_engine/ztav/modules/audio_device/audio_transport.h"
#include "media_engine/ztav/modules/module.h"

#include <cstdint>

namespace ztav {

/// The speaker and the microphone, as one user sees them; any number of modules can play side by side. Before Init(),
/// everything that needs the device answers -1 or false. Process() reports device trouble and restarts playout.
class AudioDeviceModule : public Module, public AudioDeviceControl
{
public:
    /// For shared owners, in place of the unique pointer: the count starts at 0, and the Release() that takes it back
    /// there deletes the module. Both answer the new count.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

    virtual AudioDeviceError LastError() const = 0;
    /// Both borrow, and wait until the previous one is no longer being called.
    virtual int32_t RegisterObserver(AudioDeviceReportSink* observer) = 0;
    virtual int32_t RegisterTransport(AudioTransport* transport) = 0;

    /// Makes a stereo recording deliver one of its channels as mono.
    virtual int32_t SelectRecordingChannel(RecordingChannel channel) = 0;
    virtual int32_t SelectedRecordingChannel(RecordingChannel& channel) const = 0;
    virtual int32_t RecordingSampleRate(uint32_t& samplesPerSec) const = 0;
    virtual int32_t PlayoutSampleRate(uint32_t& samplesPerSec) const = 0;

    /// Dump the blocks of a direction into a file, without a header.
    virtual int32_t StartOutputFileRecording(const char* fileName) = 0;
    virtual int32_t StopOutputFileRecording() = 0;
    virtual int32_t StartInputFileRecording(const char* fileName) = 0;
    virtual int32_t StopInputFileRecording() = 0;
};

} // namespace ztav
