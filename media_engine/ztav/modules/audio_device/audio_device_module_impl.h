/*
 * Puts one AudioDevicePlatform behind the AudioDeviceModule interface. The module owns the device,
 * the AudioDeviceBuffer through which the device's threads exchange sound with the registered
 * transport, and a utility that prepares the platform. Questions to the device can go through two
 * private helpers that take a pointer to an AudioDeviceControl method, so asking and tracing are
 * written once. State that several threads may read is atomic, and the observer has a lock of its
 * own. The order of the members matters, because it decides what still exists while the device is
 * torn down.
 */
#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_buffer.h"
#include "media_engine/ztav/modules/audio_device/audio_device_module.h"
#include "media_engine/ztav/modules/audio_device/audio_device_platform.h"
#include "media_engine/ztav/modules/audio_device/audio_device_utility.h"
#include "media_engine/ztav/modules/audio_device/device_trace.h"
#include "media_engine/ztav/system_wrappers/atomic32.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <memory>

namespace ztav {

class AudioDeviceModuleImpl final : public AudioDeviceModule
{
public:
    /// Null for a layer that this build lacks.
    static std::unique_ptr<AudioDeviceModule> Create(int32_t id, AudioLayer layer = AudioLayer::PlatformDefault);
    ~AudioDeviceModuleImpl() override;

    int32_t ChangeUniqueId(int32_t id) override;
    int32_t TimeUntilNextProcess() override;
    // Device trouble reaches the observer from here and not from the device's own threads, so it
    // goes unheard for as long as nobody calls this. The platform keeps each flag raised until it
    // is cleared, so trouble between two calls is not lost.
    int32_t Process() override;

    int32_t AddRef() override;
    int32_t Release() override;
    // AudioDeviceError has no value for a failing device, only None and Argument. Such a failure
    // shows in the -1 that a method returns.
    AudioDeviceError LastError() const override;
    int32_t RegisterObserver(AudioDeviceReportSink* observer) override;
    int32_t RegisterTransport(AudioTransport* transport) override;
    int32_t SelectRecordingChannel(RecordingChannel channel) override;
    int32_t SelectedRecordingChannel(RecordingChannel& channel) const override;
    int32_t RecordingSampleRate(uint32_t& samplesPerSec) const override;
    int32_t PlayoutSampleRate(uint32_t& samplesPerSec) const override;
    int32_t StartOutputFileRecording(const char* fileName) override;
    int32_t StopOutputFileRecording() override;
    int32_t StartInputFileRecording(const char* fileName) override;
    int32_t StopInputFileRecording() override;

    int32_t AudioLayerInUse(AudioLayer& layer) const override;
    int32_t Init() override;
    int32_t Terminate() override;
    bool Initialized() const override;

    int16_t PlayoutDeviceCount() override;
    int16_t RecordingDeviceCount() override;
    // Both buffers need room for kDeviceNameSize (128) characters: AudioEndpoint::DeviceName()
    // clears that many in `name`, and in `guid` too unless it is null.
    int32_t PlayoutDeviceName(uint16_t index, char* name, char* guid) override;
    int32_t RecordingDeviceName(uint16_t index, char* name, char* guid) override;
    int32_t RefleshActiveDevice() override;
    // An AudioEndpoint refuses a new selection with -1 while it is initialised, so stop that
    // direction first.
    int32_t SetPlayoutDevice(uint16_t index) override;
    // WindowsDeviceType is a scoped enum, so DefaultDevice (-2) picks this overload and cannot
    // turn into an index by conversion.
    int32_t SetPlayoutDevice(WindowsDeviceType device) override;
    int32_t SetRecordingDevice(uint16_t index) override;
    int32_t SetRecordingDevice(WindowsDeviceType device) override;

    int32_t PlayoutIsAvailable(bool& available) override;
    // An AudioEndpoint has to be selected, then initialised, then started. Init() without a
    // selection and Start() without Init() both return -1.
    int32_t InitPlayout() override;
    bool PlayoutInitialized() const override;
    int32_t StartPlayout() override;
    // Stopping an AudioEndpoint closes its stream as well, so InitPlayout() is needed again before
    // the next start.
    int32_t StopPlayout() override;
    bool Playing() const override;

    int32_t RecordingIsAvailable(bool& available) override;
    int32_t InitRecording() override;
    bool RecordingInitialized() const override;
    int32_t StartRecording() override;
    int32_t StopRecording() override;
    bool Recording() const override;

    int32_t SetAGC(bool enable) override;
    bool AGC() const override;
    int32_t SetWaveOutputVolume(uint16_t left, uint16_t right) override;
    int32_t WaveOutputVolume(uint16_t& left, uint16_t& right) const override;

    // For an AudioEndpoint this step opens the software mixer and not the stream. It is refused
    // while the endpoint runs.
    int32_t InitSpeaker() override;
    bool SpeakerIsInitialized() const override;
    int32_t SpeakerVolumeIsAvailable(bool& available) override;
    int32_t SetSpeakerVolume(uint32_t volume) override;
    int32_t SpeakerVolume(uint32_t& volume) const override;
    int32_t MaxSpeakerVolume(uint32_t& volume) const override;
    int32_t MinSpeakerVolume(uint32_t& volume) const override;
    int32_t SpeakerVolumeStep(uint16_t& step) const override;
    int32_t SpeakerMuteIsAvailable(bool& available) override;
    int32_t SetSpeakerMute(bool enable) override;
    int32_t SpeakerMute(bool& enabled) const override;

    int32_t InitMicrophone() override;
    bool MicrophoneIsInitialized() const override;
    int32_t MicrophoneVolumeIsAvailable(bool& available) override;
    int32_t SetMicrophoneVolume(uint32_t volume) override;
    int32_t MicrophoneVolume(uint32_t& volume) const override;
    int32_t MaxMicrophoneVolume(uint32_t& volume) const override;
    int32_t MinMicrophoneVolume(uint32_t& volume) const override;
    int32_t MicrophoneVolumeStep(uint16_t& step) const override;
    int32_t MicrophoneMuteIsAvailable(bool& available) override;
    int32_t SetMicrophoneMute(bool enable) override;
    int32_t MicrophoneMute(bool& enabled) const override;
    int32_t MicrophoneBoostIsAvailable(bool& available) override;
    int32_t SetMicrophoneBoost(bool enable) override;
    int32_t MicrophoneBoost(bool& enabled) const override;

    int32_t StereoPlayoutIsAvailable(bool& available) override;
    int32_t EnableStereoPlayout(bool enable) override;
    int32_t StereoPlayoutEnabled(bool& enabled) const override;
    int32_t StereoRecordingIsAvailable(bool& available) override;
    int32_t EnableStereoRecording(bool enable) override;
    int32_t StereoRecordingEnabled(bool& enabled) const override;

    int32_t SetPlayoutBufferMode(PlayoutBufferType type, uint16_t sizeMs) override;
    int32_t PlayoutBufferMode(PlayoutBufferType& type, uint16_t& sizeMs) const override;
    int32_t PlayoutDelay(uint16_t& delayMs) const override;
    int32_t RecordingDelay(uint16_t& delayMs) const override;
    int32_t ProcessorLoad(uint16_t& load) const override;

    // AudioDevicePlatform fails these calls by default. Sound is exchanged with the device at
    // kDeviceSampleRate whatever is asked for here.
    int32_t SetRecordingSampleRate(uint32_t samplesPerSec) override;
    int32_t SetPlayoutSampleRate(uint32_t samplesPerSec) override;
    int32_t ResetAudioDevice() override;
    int32_t SetLoudspeakerStatus(bool enable) override;
    int32_t GetLoudspeakerStatus(bool& enabled) const override;
    int32_t SetWindowsAEC(bool enable) override;
    // False can also mean that the platform has no such feature, since the default in
    // AudioDevicePlatform answers that way.
    bool WindowsAEC() const override;

private:
    using AvailabilityQuery = int32_t (AudioDeviceControl::*)(bool&);
    // Fits const getters that answer through a reference.
    // AudioDeviceControl::GetLoudspeakerStatus(bool&), for instance, matches with Value = bool. A
    // call through the pointer still dispatches virtually, so it reaches the override of the
    // actual device.
    template <typename Value>
    using ValueQuery = int32_t (AudioDeviceControl::*)(Value&) const;

    explicit AudioDeviceModuleImpl(int32_t id);
    bool CreatePlatformSpecificObjects(AudioLayer layer);

    void Report(AudioDeviceReportSink::WarningCode warning, const char* name);
    void Report(AudioDeviceReportSink::ErrorCode error, const char* name);
    bool RestartPlayout();

    bool CheckNameBuffer(const char* name);
    int32_t AnswerSampleRate(uint32_t rate, uint32_t& samplesPerSec) const;
    bool TraceFlag(bool flag) const;
    /// These two ask the initialised device and trace its answer, or `failure` when it has none.
    int32_t AskAvailability(AvailabilityQuery query, bool& available, const char* name,
                            ZtTraceLevel level = ZtTraceLevel::StateInfo);
    // Value is deduced from both the query and the variable, and the two must agree. A uint32_t
    // variable with a getter that takes uint16_t& does not compile.
    template <typename Value>
    int32_t Ask(ValueQuery<Value> query, Value& value, const char* label, ZtTraceLevel level = ZtTraceLevel::StateInfo,
                const char* failure = nullptr) const;

    // Declared first, so it is built before the other members and still exists while their
    // destructors run.
    DeviceTrace m_trace;
    Atomic32 m_references;
    std::atomic<bool> m_initialized{false};
    std::atomic<AudioDeviceError> m_lastError{AudioDeviceError::None};
    // Has no initialiser here, unlike its neighbours, so the constructor has to give it a value
    // before it is read.
    std::atomic<uint32_t> m_lastProcessMs;

    CriticalSection m_observerLock;
    // Not owned. Whoever registers an observer keeps it alive for as long as it is registered.
    AudioDeviceReportSink* m_observer = nullptr;

    AudioDeviceBuffer m_buffer;
    // Holds the plain base class for the dummy layer or a platform's subclass. The virtual
    // destructor of the base lets this pointer delete either.
    std::unique_ptr<AudioDeviceUtility> m_utility;
    /// Last, because its threads use the buffer.
    std::unique_ptr<AudioDevicePlatform> m_device;
};

} // namespace ztav
