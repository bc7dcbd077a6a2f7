/*
 * Runs each capture block through one frame, m_captureFrame: PrepareDemux() fills it and changes
 * it step by step, then EncodeAndSend() stamps and encodes what is there, so the two are called in
 * that order on one thread. Settings from other threads reach the block through atomics (mute,
 * scaling, the recording flag) or under a lock: m_recordingLock covers the writer and the
 * recorder, m_callbackLock the hooks. SetEngineInformation() has to come before Init() and the
 * other calls that report errors through m_status. Codec settings pass straight on to m_acm.
 */
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/modules/utility/file_player.h"
#include "media_engine/ztav/movie_engine/output_writer.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/voice_engine/convert_capture.h"
#include "media_engine/ztav/voice_engine/voice_engine_status.h"

#include <cstdarg>

namespace ztav {

namespace {

constexpr int kMonoBufferSamples = 1920;
/// Beyond this gap between two encoded blocks, capture was paused and the timestamps jump to the clock.
constexpr std::int64_t kMaxSendGapMs = 1000;
// Between these two bounds the scaling counts as 1 and the samples are left alone: 0.995 changes
// nothing, 0.98 is applied.
constexpr float kUnityLow = 0.99f;
constexpr float kUnityHigh = 1.01f;
constexpr std::int32_t kFileRecorderIdOffset = 1025;

} // namespace

int TransmitMixer::Create(TransmitMixer*& mixer, std::int32_t instanceId)
{
    Trace::Add(ZtTraceLevel::Memory, TraceModule::Voice, VoeId(instanceId), "TransmitMixer::Create(instanceId=%d)",
               instanceId);
    mixer = new TransmitMixer(instanceId);
    return 0;
}

// Clearing the caller's pointer makes a second call harmless, as deleting null does nothing.
void TransmitMixer::Destroy(TransmitMixer*& mixer)
{
    delete mixer;
    mixer = nullptr;
}

TransmitMixer::TransmitMixer(std::int32_t instanceId)
    : m_instanceId(instanceId)
    , m_acm(Acm::Create(instanceId))
    , m_fileRecorderId(instanceId + kFileRecorderIdOffset)
{
    Log(ZtTraceLevel::Memory, "TransmitMixer::TransmitMixer() - ctor");
}

TransmitMixer::~TransmitMixer()
{
    Log(ZtTraceLevel::Memory, "TransmitMixer::~TransmitMixer() - dtor");
    // The coding module holds a pointer to this object as its packet callback. It is detached
    // first, since m_acm itself is destroyed only after this body has run.
    m_acm->SetPacketCallback(nullptr);
    CriticalSectionScope lock(m_recordingLock);
    // Ends a recording that is still running; the result is dropped, as a destructor has no one to
    // return it to.
    DropRecorders();
}

// The header's format attribute counts the hidden this as argument 1, which is why it names 3 for
// the format and 4 for the first value.
void TransmitMixer::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::Voice, VoeId(m_instanceId), format, arguments);
    va_end(arguments);
}

int TransmitMixer::SetEngineInformation(VoiceEngineStatus& status)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetEngineInformation()");
    m_status = &status;
    return 0;
}

// With null, ProcessAudio() does nothing and blocks go on unprocessed. The module must stay alive
// until it is replaced here or the mixer is gone.
int TransmitMixer::SetAudioProcessingModule(AudioProcessing* audioProcessing)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetAudioProcessingModule(audioProcessingModule=0x%p)",
        static_cast<void*>(audioProcessing));
    m_audioProcessing = audioProcessing;
    return 0;
}

int TransmitMixer::Init()
{
    if (m_initialized)
        return -1;
    if (m_acm->ResetSendSide() == -1) {
        m_status->SetLastError(kVoeAudioCodingModuleError, ZtTraceLevel::Error,
                               "TransmitMixer::Init() unable to initialize the ACM - 1");
        return -1;
    }
    if (m_acm->SetPacketCallback(this) == -1) {
        m_status->SetLastError(kVoeCannotRegisterPacketCallback, ZtTraceLevel::Error,
                               "TransmitMixer::Init() audio_coding's callbacks not registered");
        return -1;
    }
    // Set only once both steps have worked, so after a failure here Init() can be called again.
    m_initialized = true;
    return 0;
}

// The caller holds m_callbackLock, which keeps the hook registered for the whole call. The hook
// gets the frame's own sample buffer, not a copy.
void TransmitMixer::CallHook(ExternalMediaProcess* hook, ProcessingType type)
{
    if (hook)
        hook->Process(-1, type, m_captureFrame.samples.data(), m_captureFrame.samplesPerChannel,
                      m_captureFrame.sampleRateHz, m_captureFrame.channels == 2);
}

int TransmitMixer::PrepareDemux(const std::int16_t* samples, std::uint32_t samplesPerChannel, std::uint8_t channels,
                                std::uint32_t samplesPerSec, std::uint16_t totalDelayMs, std::int32_t clockDrift,
                                std::uint16_t currentMicLevel, bool keyPressed)
{
    Log(ZtTraceLevel::Stream,
        "TransmitMixer::PrepareDemux(nSamples=%u, nChannels=%u,samplesPerSec=%u, totalDelayMS=%u, "
        "clockDrift=%d,currentMicLevel=%u)",
        samplesPerChannel, channels, samplesPerSec, totalDelayMs, clockDrift, currentMicLevel);

    // Without a send codec the block keeps its own format.
    AudioCodecInfo codec;
    if (m_acm->SendCodec(codec) != 0) {
        codec.plfreq = static_cast<int>(samplesPerSec);
        codec.channels = channels;
    }
    // Allocated with the first block and then kept, so that the capture thread does not allocate
    // for it every 10 ms.
    if (!m_monoBuffer)
        m_monoBuffer = std::make_unique<std::int16_t[]>(kMonoBufferSamples);
    ConvertCaptureToCodecFormat(samples, static_cast<int>(samplesPerChannel), channels, static_cast<int>(samplesPerSec),
                                codec.channels, codec.plfreq, m_monoBuffer.get(), m_resampler, m_captureFrame);
    {
        // Held for the hook alone: a thread that registers or removes a hook does not have to wait
        // for the processing below.
        CriticalSectionScope lock(m_callbackLock);
        CallHook(m_preProcessHook, ProcessingType::RecordingPreprocessing);
    }
    // Comes before mute and scaling, so the processing sees the microphone's real signal even
    // while muted. Recorder, second hook, meter and encoder come after them and get the muted,
    // scaled one.
    ProcessAudio(totalDelayMs, currentMicLevel, keyPressed);
    if (m_mute)
        AudioFrameOps::Mute(m_captureFrame);
    // Read once, so that the comparison and the scaling use the same value if SetVolumeScaling()
    // runs in between.
    const float scaling = m_volumeScaling;
    if (scaling < kUnityLow || scaling > kUnityHigh)
        AudioFrameOps::ScaleWithSat(scaling, m_captureFrame);
    // A cheap check without the lock; RecordBlock() takes the lock and looks again at what there
    // is to write to.
    if (m_recording)
        RecordBlock();
    {
        CriticalSectionScope lock(m_callbackLock);
        // The recorder has already been handed this block, so this hook can only affect what the
        // meter and the encoder see.
        CallHook(m_postProcessHook, ProcessingType::RecordingAllChannelsMixed);
    }
    m_levelMeter.ComputeLevel(m_captureFrame);
    return 0;
}

// The delay, microphone level and key state describe the coming block, so they are set before
// ProcessStream(), which works on m_captureFrame itself. A failing step is only logged and the
// block continues on its way.
void TransmitMixer::ProcessAudio(std::uint16_t totalDelayMs, std::uint16_t currentMicLevel, bool keyPressed)
{
    if (!m_audioProcessing)
        return;
    if (m_audioProcessing->set_stream_delay_ms(totalDelayMs) != kApmNoError)
        ZTAV_LOG(Info) << "set_stream_delay_ms failed: delay_ms=" << totalDelayMs;
    if (m_audioProcessing->gain_control()->set_stream_analog_level(currentMicLevel) != kApmNoError)
        ZTAV_LOG(Error) << "set_stream_analog_level failed: current_mic_level=" << currentMicLevel;
    m_audioProcessing->set_stream_key_pressed(keyPressed);
    if (const int error = m_audioProcessing->ProcessStream(&m_captureFrame); error != kApmNoError)
        ZTAV_LOG(Error) << "ProcessStream() error: " << error;
}

void TransmitMixer::RecordBlock()
{
    CriticalSectionScope lock(m_recordingLock);
    if (m_outputWriter) {
        // The writer wants bytes: a SampleCount() of 480 16-bit samples makes 960.
        m_outputWriter->WriteAudioFrame(m_captureFrame.samples.data(),
                                        static_cast<std::uint32_t>(m_captureFrame.SampleCount() * 2));
    } else if (m_fileRecorder) {
        if (m_fileRecorder->RecordAudioToFile(m_captureFrame, 0) != 0)
            Log(ZtTraceLevel::Warning, "TransmitMixer::RecordAudioToFile() file recordingfailed");
    } else {
        // Can be reached when a stop gets in between the caller's check of m_recording and the
        // lock taken here: both objects are then gone and the block is skipped.
        Log(ZtTraceLevel::Warning, "TransmitMixer::RecordAudioToFile() filerecorder doesnotexist");
    }
}

int TransmitMixer::EncodeAndSend()
{
    Log(ZtTraceLevel::Stream, "TransmitMixer::EncodeAndSend()");
    // True as long as PrepareDemux() has not yet put a block into the frame.
    if (m_captureFrame.samplesPerChannel == 0) {
        Log(ZtTraceLevel::Warning, "TransmitMixer::EncodeAndSend() invalid audio frame");
        return -1;
    }
    const std::int64_t nowMs = TickNowNs() / 1'000'000;
    // Zero means that nothing has been sent yet, so the first block is not taken for the end of a
    // pause.
    if (m_lastSendTimeMs != 0 && nowMs > m_lastSendTimeMs + kMaxSendGapMs) {
        const auto gapMs = static_cast<std::uint32_t>(nowMs - m_lastSendTimeMs);
        // A block spans 10 ms, so samplesPerChannel / 10 is the samples per millisecond. With 480
        // samples and a gap of 2000 ms this gives 480 * 2000 / 10 = 96000, two seconds at 48 kHz.
        const std::uint32_t gapSamples = static_cast<std::uint32_t>(m_captureFrame.samplesPerChannel) * gapMs / 10;
        Log(ZtTraceLevel::Warning, "TransmitMixer::EncodeAndSend() compensate ts, diffms=%u, diffts=%u", gapMs,
            gapSamples);
        m_timestamp += gapSamples;
        // Stored here as well as after the encoding: if Add10MsData() fails below, the next block
        // must not add the same gap a second time.
        m_lastSendTimeMs = nowMs;
    }
    m_captureFrame.timestamp = m_timestamp;
    if (m_acm->Add10MsData(m_captureFrame) != 0) {
        Log(ZtTraceLevel::Error, "TransmitMixer::EncodeAndSend() ACM encoding failed");
        return -1;
    }
    // Moves on only after the block was accepted, so a refused block leaves no hole in the
    // timestamps. The unsigned count wraps around at its end.
    m_timestamp += static_cast<std::uint32_t>(m_captureFrame.samplesPerChannel);
    m_lastSendTimeMs = nowMs;
    return m_acm->Process();
}

std::int32_t TransmitMixer::SendData(AcmFrameType, std::uint8_t, std::uint32_t, const std::uint8_t*, std::uint16_t,
                                     const AcmFragmentation*)
{
    CriticalSectionScope lock(m_callbackLock);
    return 0;
}

int TransmitMixer::StartRecordingMicrophone(const char* fileNameUtf8, FileFormat, const AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::StartRecordingMicrophone(fileName=%s)", fileNameUtf8);
    CriticalSectionScope lock(m_recordingLock);
    if (m_recording) {
        // A second start counts as success but changes nothing: the running recording goes on and
        // the new file name is ignored.
        Log(ZtTraceLevel::Warning, "StartRecordingMicrophone() is already recording");
        return 0;
    }
    // A start that fails below leaves its writer in place, and the next one uses it again.
    if (!m_outputWriter)
        m_outputWriter = OutputWriter::Create();
    if (m_outputWriter->Init() != 0 || m_outputWriter->OpenFile(fileNameUtf8, codec) != 0)
        return -1;
    // Raised last and under the lock, so a start that fails never sends capture blocks to the
    // writer.
    m_recording = true;
    return 0;
}

int TransmitMixer::StartRecordingMicrophone(WriteStream& stream, FileFormat format, const AudioCodecInfo* codec,
                                            FileCallback* callback)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::StartRecordingMicrophone()");
    CriticalSectionScope lock(m_recordingLock);
    if (m_recording) {
        Log(ZtTraceLevel::Warning, "StartRecordingMicrophone() is already recording");
        return 0;
    }
    // Without a codec the stream gets 16 kHz PCM.
    AudioCodecInfo pcm;
    // The caller's format is replaced along with the codec, so the two fit together. The pointer
    // is aimed at pcm, which is declared outside this block because it is still read further down.
    if (!codec) {
        Acm::CodecByName("L16", pcm, 16000, 1);
        format = FileFormat::Pcm16kHz;
        codec = &pcm;
    }
    // Only mono is taken here; a codec with two channels is refused before any recorder is
    // touched.
    if (codec->channels != 1) {
        m_status->SetLastError(kVoeInvalidCompression, ZtTraceLevel::Error,
                               "StartRecordingMicrophone() invalid compression");
        return -1;
    }
    if (m_fileRecorder) {
        m_fileRecorder->RegisterModuleFileCallback(nullptr);
        m_fileRecorder.reset();
    }
    m_fileRecorder = FileRecorder::Create(m_fileRecorderId, format);
    if (!m_fileRecorder) {
        m_status->SetLastError(kVoeInvalidArgument, ZtTraceLevel::Error,
                               "StartRecordingMicrophone() fileRecorder format isnot correct");
        return -1;
    }
    if (m_fileRecorder->StartRecordingAudioFile(stream, *codec, 0) != 0) {
        m_status->SetLastError(kVoeCannotStartRecording, ZtTraceLevel::Error,
                               "StartRecordingAudioFile() failed to start file recording");
        m_fileRecorder->StopRecording();
        m_fileRecorder.reset();
        return -1;
    }
    // Registered only after the start has worked: a failed start is told by the return value and
    // the last error, not through the callback.
    m_fileRecorder->RegisterModuleFileCallback(callback);
    m_recording = true;
    return 0;
}

// Call with m_recordingLock held. A failure does not stop the teardown: the results are joined by
// OR, so one nonzero value from either object is enough for -1, and the rest is still closed.
int TransmitMixer::DropRecorders()
{
    int result = 0;
    if (m_outputWriter) {
        result |= m_outputWriter->Close();
        m_outputWriter->Terminate();
        OutputWriter::Destroy(std::move(m_outputWriter));
    }
    if (m_fileRecorder) {
        // A recorder stops by itself only when its file could not take a write: that file is not whole either.
        result |= m_fileRecorder->IsRecording() ? m_fileRecorder->StopRecording() : -1;
        // The callback is borrowed from the caller, so it is detached before the recorder goes
        // away.
        m_fileRecorder->RegisterModuleFileCallback(nullptr);
        FileRecorder::Destroy(std::move(m_fileRecorder));
    }
    return result == 0 ? 0 : -1;
}

int TransmitMixer::StopRecordingMicrophone()
{
    Log(ZtTraceLevel::Info, "TransmitMixer::StopRecordingMicrophone()");
    CriticalSectionScope lock(m_recordingLock);
    if (!m_recording) {
        Log(ZtTraceLevel::Warning, "StopRecordingMicrophone() is not recording");
        return 0;
    }
    // Cleared before the teardown, so that further capture blocks skip RecordBlock() instead of
    // waiting for the lock while the file is being closed.
    m_recording = false;
    if (DropRecorders() != 0) {
        m_status->SetLastError(kVoeStopRecordingFailed, ZtTraceLevel::Error,
                               "StopRecording(), could not stop recording");
        return -1;
    }
    return 0;
}

bool TransmitMixer::IsRecordingMicrophone()
{
    return m_recording;
}

// Only a recording by file name has a writer. One into a stream yields 0 here, and pausing or
// resuming it returns -1.
std::int64_t TransmitMixer::RecordingMicrophoneDurationMs()
{
    CriticalSectionScope lock(m_recordingLock);
    return m_outputWriter ? m_outputWriter->GetDurationMs() : 0;
}

int TransmitMixer::PauseRecordingMicrophone()
{
    CriticalSectionScope lock(m_recordingLock);
    return m_outputWriter ? m_outputWriter->Pause() : -1;
}

int TransmitMixer::ResumeRecordingMicrophone()
{
    CriticalSectionScope lock(m_recordingLock);
    return m_outputWriter ? m_outputWriter->Resume() : -1;
}

bool TransmitMixer::IsRecordingMicrophonePaused()
{
    CriticalSectionScope lock(m_recordingLock);
    // The writer answers 0 for yes, hence the comparison.
    return m_outputWriter && m_outputWriter->IsPaused() == 0;
}

// A hook of the same type is replaced without notice. Null is refused with -1; removing goes
// through DeRegisterExternalMediaProcessing().
int TransmitMixer::RegisterExternalMediaProcessing(ExternalMediaProcess* hook, int type)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::RegisterExternalMediaProcessing()");
    CriticalSectionScope lock(m_callbackLock);
    if (!hook)
        return -1;
    if (type == static_cast<int>(ProcessingType::RecordingPreprocessing))
        m_preProcessHook = hook;
    else if (type == static_cast<int>(ProcessingType::RecordingAllChannelsMixed))
        m_postProcessHook = hook;
    else
        return -1;
    return 0;
}

// Hooks run under the same lock, so this waits for a call in progress. Once it returns to a thread
// other than the hook's own, the hook is not running and will not be called again, and its owner
// may free it.
int TransmitMixer::DeRegisterExternalMediaProcessing(int type)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::DeRegisterExternalMediaProcessing()");
    CriticalSectionScope lock(m_callbackLock);
    if (type == static_cast<int>(ProcessingType::RecordingPreprocessing))
        m_preProcessHook = nullptr;
    else if (type == static_cast<int>(ProcessingType::RecordingAllChannelsMixed))
        m_postProcessHook = nullptr;
    else
        return -1;
    return 0;
}

// Takes effect at the next check in PrepareDemux(), so a block already past it still goes out with
// sound.
int TransmitMixer::SetMute(bool enable)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetMute(enable=%d)", enable);
    m_mute = enable;
    return 0;
}

// The value is stored unchecked. ScaleWithSat() limits the samples, not the factor.
int TransmitMixer::SetVolumeScaling(float scaling)
{
    m_volumeScaling = scaling;
    return 0;
}

int TransmitMixer::VolumeScaling(float& scaling) const
{
    scaling = m_volumeScaling;
    return 0;
}

// PrepareDemux() asks for the send codec at every block, so the capture format follows a change
// here without a further call. A failure is only logged and does not set the last error.
int TransmitMixer::SetSendCodec(const AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetSendCodec()");
    if (m_acm->RegisterSendCodec(codec) != 0) {
        Log(ZtTraceLevel::Error, "SetSendCodec() failed to register codec to ACM");
        return -1;
    }
    return 0;
}

int TransmitMixer::GetSendCodec(AudioCodecInfo& codec) const
{
    return m_acm->SendCodec(codec);
}

int TransmitMixer::SetVADStatus(bool enable, int mode, bool disableDTX)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetVADStatus(mode=%d)", mode);
    // DTX needs VAD. With enable true, disableDTX decides whether DTX joins it; with enable false
    // both are off, whatever disableDTX says.
    if (m_acm->SetVAD(enable && !disableDTX, enable, mode) != 0) {
        m_status->SetLastError(kVoeAudioCodingModuleError, ZtTraceLevel::Error, "SetVADStatus() failed to set VAD");
        return -1;
    }
    return 0;
}

// On failure mode and disabledDTX keep their values, but enabled is passed straight to the module
// and may have been written.
int TransmitMixer::GetVADStatus(bool& enabled, int& mode, bool& disabledDTX)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::GetVADStatus");
    bool dtx = false;
    std::int32_t vadMode = 0;
    if (m_acm->VadStatus(dtx, enabled, vadMode) != 0) {
        m_status->SetLastError(kVoeAudioCodingModuleError, ZtTraceLevel::Error,
                               "GetVADStatus() failed to get VAD status");
        return -1;
    }
    mode = vadMode;
    // The inverse of what SetVADStatus() passes on: after a call with enable false this reads
    // true, even if disableDTX was false, provided the module reports what it was given.
    disabledDTX = !dtx;
    return 0;
}

int TransmitMixer::SetSendCNPayloadType(int type, int frequencyHz)
{
    Log(ZtTraceLevel::Info, "TransmitMixer::SetSendCNPayloadType()");
    AudioCodecInfo codec;
    // Rates other than these two, 8000 included, are looked up as -1.
    const int rate = frequencyHz == 16000 || frequencyHz == 32000 ? frequencyHz : -1;
    if (Acm::CodecByName("CN", codec, rate, 1) == -1) {
        m_status->SetLastError(kVoeAudioCodingModuleError, ZtTraceLevel::Error,
                               "SetSendCNPayloadType() failed to retrieve default CN codec settings");
        return -1;
    }
    // Only the payload type comes from the caller; the rest stays as the lookup filled it in.
    codec.pltype = type;
    if (m_acm->RegisterSendCodec(codec) != 0) {
        m_status->SetLastError(kVoeAudioCodingModuleError, ZtTraceLevel::Error,
                               "SetSendCNPayloadType() failed to register CN to ACM");
        return -1;
    }
    return 0;
}

} // namespace ztav
