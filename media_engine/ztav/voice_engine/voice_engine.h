#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/system_wrappers/streams.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <cstdint>

namespace ztav {

/// The audio half of the media engine: the microphone path with its processing and recording, and the playout path.
/// A handle without operations of its own; its six interfaces come from their GetInterface() and share one reference
/// count with it, and the last Release() of any of them deletes the engine.
class VoiceEngine
{
public:
    static VoiceEngine* Create();
    /// Drops the caller's reference and clears the pointer; false for none.
    static bool Delete(VoiceEngine*& engine);

    static int SetTraceFilter(std::uint32_t filter);
    static int SetTraceFile(const char* fileNameUtf8, bool addFileCounter = false);
    /// Borrows the callback.
    static int SetTraceCallback(TraceCallback* callback);

protected:
    VoiceEngine() = default;
    ~VoiceEngine() = default;
};

/// Where media hooks sit: the playout mix, and the microphone's sound after and before processing.
enum class ProcessingType : int {
    PlaybackAllChannelsMixed = 1,
    RecordingAllChannelsMixed = 2,
    RecordingPreprocessing = 3
};

/// A hook on the engine's sound, called on the audio thread; it may change the samples in place.
class ExternalMediaProcess
{
public:
    virtual ~ExternalMediaProcess() = default;

    virtual void Process(int channel, ProcessingType type, std::int16_t* samples, int samplesPerChannel,
                         int sampleRateHz, bool stereo) = 0;
};

/// Unless they say otherwise, operations of the interfaces answer 0 or -1, and a failure leaves its code with
/// LastError().
class VoiceEngineBase
{
public:
    static VoiceEngineBase* GetInterface(VoiceEngine* engine);

    /// Answers the references that remain.
    virtual int Release() = 0;
    /// Without a sound card the engine plays out to a silent output; a microphone is then a device of the tests.
    virtual int Init() = 0;
    virtual int Terminate() = 0;
    virtual int StartCapture() = 0;
    virtual int StopCapture() = 0;
    /// 0 while the device records.
    virtual int DeviceCapturing() = 0;
    virtual int StartPlayout() = 0;
    virtual int StopPlayout() = 0;
    virtual bool DevicePlaying() = 0;
    /// At least 1024 characters.
    virtual int GetVersion(char version[1024]) = 0;
    virtual int LastError() = 0;

protected:
    virtual ~VoiceEngineBase() = default;
};

class VoiceEngineCodec
{
public:
    static VoiceEngineCodec* GetInterface(VoiceEngine* engine);

    virtual int Release() = 0;
    virtual int NumOfCodecs() = 0;
    virtual int GetCodec(int index, AudioCodecInfo& codec) = 0;
    virtual int SetSendCodec(const AudioCodecInfo& codec) = 0;
    virtual int GetSendCodec(AudioCodecInfo& codec) = 0;
    /// The engine has no secondary send codec: these answer -1.
    virtual int SetSecondarySendCodec(const AudioCodecInfo& codec) = 0;
    virtual int RemoveSecondarySendCodec() = 0;
    virtual int GetSecondarySendCodec(AudioCodecInfo& codec) = 0;
    /// Payload types 96-127 at 16000 or 32000 Hz.
    virtual int SetSendCNPayloadType(int type, int frequencyHz) = 0;
    virtual int SetCodecFECStatus(bool enable) = 0;
    virtual int GetCodecFECStatus(bool& enabled) = 0;
    /// Mode 0 is the least eager to call a frame silent, 3 the most; others count as 0.
    virtual int SetVADStatus(bool enable, int mode = 0, bool disableDTX = false) = 0;
    virtual int GetVADStatus(bool& enabled, int& mode, bool& disabledDTX) = 0;

protected:
    virtual ~VoiceEngineCodec() = default;
};

class VoiceEngineFile
{
public:
    static VoiceEngineFile* GetInterface(VoiceEngine* engine);

    virtual int Release() = 0;
    /// Records the processed microphone into an MP3 file (of the codec's rate and channels), whatever the format.
    virtual int StartRecordingMicrophone(const char* fileNameUtf8, FileFormat format, const AudioCodecInfo* codec,
                                         FileCallback* callback = nullptr) = 0;
    /// Records mono into a stream of the format; borrows the stream and the callback.
    virtual int StartRecordingMicrophone(WriteStream* stream, FileFormat format, const AudioCodecInfo* codec,
                                         FileCallback* callback = nullptr) = 0;
    virtual int StopRecordingMicrophone() = 0;
    virtual bool IsRecordingMicrophone() = 0;
    /// Of a file-name recording; 0 otherwise.
    virtual std::int64_t RecordingMicrophoneDurationMs() = 0;
    /// These three reach a file-name recording only.
    virtual int PauseRecordingMicrophone() = 0;
    virtual int ResumeRecordingMicrophone() = 0;
    virtual bool IsRecordingMicrophonePaused() = 0;

protected:
    virtual ~VoiceEngineFile() = default;
};

class VoiceEngineHardware
{
public:
    static VoiceEngineHardware* GetInterface(VoiceEngine* engine);

    virtual int Release() = 0;
    virtual int GetNumOfRecordingDevices(int& devices) = 0;
    virtual int GetNumOfPlayoutDevices(int& devices) = 0;
    /// 128 characters each; `guid` may be null.
    virtual int GetRecordingDeviceName(int index, char name[128], char guid[128]) = 0;
    virtual int GetPlayoutDeviceName(int index, char name[128], char guid[128]) = 0;
    /// An index of -1 or -2 is one of the default devices. Receiver 1 records the left channel, others both.
    virtual int SetRecordingDevice(int index, int recordingReceiver = 2) = 0;
    virtual int SetPlayoutDevice(int index) = 0;
    /// Before Init() only.
    virtual int SetAudioDeviceLayer(int layer) = 0;
    virtual int GetAudioDeviceLayer(int& layer) = 0;
    virtual int SetRecordingSampleRate(std::uint32_t samplesPerSec) = 0;
    virtual int RecordingSampleRate(std::uint32_t& samplesPerSec) = 0;
    virtual int SetPlayoutSampleRate(std::uint32_t samplesPerSec) = 0;
    virtual int PlayoutSampleRate(std::uint32_t& samplesPerSec) = 0;
    virtual int ResetAudioDevice() = 0;
    virtual int SetLoudspeakerStatus(bool enable) = 0;
    virtual int GetLoudspeakerStatus(bool& enabled) = 0;
    virtual int RefleshActiveDevice() = 0;

protected:
    virtual ~VoiceEngineHardware() = default;
};

/// Volumes are on a scale of 0-255; levels 0-9, and 0-32767 in full range.
class VoiceEngineVolumeControl
{
public:
    static VoiceEngineVolumeControl* GetInterface(VoiceEngine* engine);

    virtual int Release() = 0;
    virtual int SetSpeakerVolume(std::uint32_t volume) = 0;
    virtual int GetSpeakerVolume(std::uint32_t& volume) = 0;
    virtual int SetMicVolume(std::uint32_t volume) = 0;
    virtual int GetMicVolume(std::uint32_t& volume) = 0;
    virtual int SetOutputMute(bool enable) = 0;
    virtual int GetOutputMute(bool& enabled) = 0;
    /// Zeroes the captured sound inside the engine, before recording, hooks and levels.
    virtual int SetInputMute(bool enable) = 0;
    virtual int GetInputMute(bool& enabled) = 0;
    virtual int GetSpeechInputLevel(std::uint32_t& level) = 0;
    virtual int GetSpeechOutputLevel(std::uint32_t& level) = 0;
    virtual int GetSpeechInputLevelFullRange(std::uint32_t& level) = 0;
    virtual int GetSpeechOutputLevelFullRange(std::uint32_t& level) = 0;
    /// 0-10.
    virtual int SetInputVolumeScaling(float scaling) = 0;
    virtual int GetInputVolumeScaling(float& scaling) = 0;
    virtual int SetOutputVolumeScaling(float scaling) = 0;
    virtual int GetOutputVolumeScaling(float& scaling) = 0;
    /// Mutes the device itself.
    virtual int SetSpeakerMute(bool enable) = 0;
    virtual int GetSpeakerMute(bool& enabled) = 0;
    virtual int SetMicrophoneMute(bool enable) = 0;
    virtual int GetMicrophoneMute(bool& enabled) = 0;

protected:
    virtual ~VoiceEngineVolumeControl() = default;
};

class VoiceEngineExternalMedia
{
public:
    static VoiceEngineExternalMedia* GetInterface(VoiceEngine* engine);

    virtual int Release() = 0;
    /// Borrows the hook.
    virtual int RegisterExternalMediaProcessing(int type, ExternalMediaProcess& hook) = 0;
    virtual int DeRegisterExternalMediaProcessing(int type) = 0;

protected:
    virtual ~VoiceEngineExternalMedia() = default;
};

} // namespace ztav
