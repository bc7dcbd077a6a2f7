/*
 * Brings the voice engine up, starts and stops its device, and serves the device's audio
 * callbacks. Init() prepares the transmit mixer, creates the device with this object as its
 * transport, then creates and configures the audio processing; the results live in the SharedData,
 * and the other calls find the device there. Once running, the device delivers captured blocks to
 * RecordedDataIsAvailable(), which feeds the transmit mixer, and fetches playout from
 * NeedMorePlayData(), which draws on the output mixer. Before Init() has created a device,
 * starting fails while stopping and Terminate() succeed with nothing to do.
 */
#include "media_engine/ztav/voice_engine/voe_base_impl.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module_impl.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/voice_engine/output_mixer.h"
#include "media_engine/ztav/voice_engine/shared_data.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace ztav {

namespace {

constexpr int kMinVolumeLevel = 0;
constexpr int kMaxVolumeLevel = 255;
constexpr int kDefaultNsMode = NoiseSuppression::kModerate;
constexpr int kDefaultAgcMode = GainControl::kAdaptiveAnalog;
constexpr bool kDefaultAgcState = true;
// Has to match the array size in GetVersion()'s signature: up to this many bytes, the terminator
// included, are copied into the caller's buffer.
constexpr size_t kVersionSize = 1024;
/// The version text is traced in pieces of at most this many characters, cut at line ends.
constexpr size_t kTracePiece = 180;

} // namespace

VoiceEngineBaseImpl::VoiceEngineBaseImpl(SharedData& shared)
    : m_shared(shared)
{
    Log(ZtTraceLevel::Memory, "VoiceEngineBaseImpl() - ctor");
}

VoiceEngineBaseImpl::~VoiceEngineBaseImpl()
{
    Log(ZtTraceLevel::Memory, "~VoiceEngineBaseImpl() - dtor");
}

void VoiceEngineBaseImpl::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::Voice, m_shared.traceId(), format, arguments);
    va_end(arguments);
}

int VoiceEngineBaseImpl::LastError()
{
    return m_shared.status().LastError();
}

int VoiceEngineBaseImpl::Init()
{
    VoiceEngineStatus& status = m_shared.status();
    // A repeated call on a running engine succeeds and leaves device and processing as they are.
    if (status.Initialized())
        return 0;
    if (m_shared.transmitMixer().Init() != 0) {
        status.SetLastError(kVoeTransmitMixerInitFailed, ZtTraceLevel::Error, "Init() failed to init transmit_mixer");
        return -1;
    }
    // The processing is not created when the device fails. Each of the two helpers has already
    // logged its reason.
    if (InitAudioDevice() != 0 || InitAudioProcessing() != 0)
        return -1;
    // InitAudioProcessing() leaves its "not ready" error standing even on success, and
    // InitAudioDevice() may have noted harmless failures. Both are wiped here, so LastError() is 0
    // after an Init() without further trouble.
    status.SetLastError(0);
    // The device's own gain control is turned off, as the one in the audio processing has just
    // been enabled. A failure shows up in LastError() but does not stop the start.
    if (m_shared.audioDevice()->SetAGC(false) != 0) {
        ZTAV_LOG(Error) << "audio_device()->SetAGC failed: agc_enabled=0";
        status.SetLastError(kVoeAudioDeviceModuleError);
    }
    return status.SetInitialized();
}

// Only a missing module or a failed device Init() ends this with -1. Other failures are noted as
// the last error, each replacing the one before, and the setup goes on: a machine without a
// microphone can still play.
int VoiceEngineBaseImpl::InitAudioDevice()
{
    VoiceEngineStatus& status = m_shared.status();
    // The layer is read only here, so setAudioDeviceLayer() has to be called before Init() to have
    // an effect.
    std::unique_ptr<AudioDeviceModule> created =
        AudioDeviceModuleImpl::Create(m_shared.traceId(), static_cast<AudioLayer>(m_shared.audioDeviceLayer()));
    if (!created) {
        Log(ZtTraceLevel::Error, "Init() failed to create the ADM");
        return -1;
    }
    // From here on the module lives by its reference count rather than by the unique_ptr:
    // setAudioDevice() adds a reference, and ~SharedData() drops it.
    m_shared.setAudioDevice(created.release());
    AudioDeviceModule& device = *m_shared.audioDevice();

    if (device.RegisterTransport(this) != 0)
        status.SetLastError(kVoeAudioDeviceModuleError, ZtTraceLevel::Warning,
                            "Init() failed to register audio callback for the ADM");
    if (device.Init() != 0) {
        status.SetLastError(kVoeAudioDeviceModuleError, ZtTraceLevel::Error, "Init() failed to initialize the ADM");
        return -1;
    }
    if (device.SetPlayoutDevice(std::uint16_t{0}) != 0)
        status.SetLastError(kVoeAudioDeviceModuleError, ZtTraceLevel::Info,
                            "Init() failed to set the default output device");
    if (device.InitSpeaker() != 0)
        status.SetLastError(kVoeCannotAccessSpeaker, ZtTraceLevel::Info, "Init() failed to initialize the speaker");
    if (device.SetRecordingDevice(std::uint16_t{0}) != 0)
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Info,
                            "Init() failed to set the default input device");
    if (device.InitMicrophone() != 0)
        status.SetLastError(kVoeCannotAccessMicrophone, ZtTraceLevel::Info,
                            "Init() failed to initialize the microphone");

    bool available = false;
    if (device.StereoPlayoutIsAvailable(available) != 0) {
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "Init() failed to query stereo playout mode");
        // The failed query may have written to the flag; resetting it makes the next call choose
        // mono.
        available = false;
    }
    if (device.EnableStereoPlayout(available) != 0)
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "Init() failed to set mono/stereo playout mode");
    // The result of the query is not looked at. Because the flag is cleared first, a query that
    // fails without writing to it leads to mono.
    available = false;
    device.StereoRecordingIsAvailable(available);
    if (device.EnableStereoRecording(available) != 0)
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "Init() failed to set mono/stereo recording mode");
    return 0;
}

int VoiceEngineBaseImpl::InitAudioProcessing()
{
    VoiceEngineStatus& status = m_shared.status();
    std::unique_ptr<AudioProcessing> created = AudioProcessing::Create();
    if (!created) {
        ZTAV_LOG(Error) << "Failed to create AudioProcessing.";
        status.SetLastError(kVoeAudioProcessingCreateFailed);
        return -1;
    }
    // Handed over before it is configured, so both mixers already point to it when a step below
    // fails.
    m_shared.setAudioProcessing(std::move(created));
    // Set in advance as the reason for every failure below, which is why those branches only log
    // and return. Init() clears it when all of them have worked.
    status.SetLastError(kVoeAudioProcessingNotReady);

    AudioProcessing& apm = *m_shared.audioProcessing();
    GainControl& agc = *apm.gain_control();
    if (apm.high_pass_filter()->Enable(true) != 0) {
        ZTAV_LOG(Error) << "high_pass_filter()->Enable failed: true=1";
        return -1;
    }
    if (apm.echo_cancellation()->enable_drift_compensation(false) != 0) {
        ZTAV_LOG(Error) << "enable_drift_compensation failed: false=0";
        return -1;
    }
    if (apm.noise_suppression()->set_level(kDefaultNsMode) != 0) {
        ZTAV_LOG(Error) << "noise_suppression()->set_level failed: kDefaultNsMode=" << kDefaultNsMode;
        return -1;
    }
    // Gives the gain control the range of the microphone levels that the transmit mixer later
    // passes in with each block.
    if (agc.set_analog_level_limits(kMinVolumeLevel, kMaxVolumeLevel) != 0) {
        ZTAV_LOG(Error) << "agc->set_analog_level_limits failed: kMinVolumeLevel=" << kMinVolumeLevel
                        << ", kMaxVolumeLevel=" << kMaxVolumeLevel;
        return -1;
    }
    if (agc.set_mode(kDefaultAgcMode) != 0) {
        ZTAV_LOG(Error) << "agc->set_mode failed: kDefaultAgcMode=" << kDefaultAgcMode;
        return -1;
    }
    // Comes after limits and mode, so the gain control starts with both in place.
    if (agc.Enable(kDefaultAgcState) != 0) {
        ZTAV_LOG(Error) << "agc->Enable failed: kDefaultAgcState=" << kDefaultAgcState;
        return -1;
    }
    return 0;
}

// Both directions are stopped before the transport is detached, so the device is not asked to drop
// its callback while streams still use it. Failures are only traced and the remaining steps still
// run; the result is 0 in each case. Device, mixers and processing stay with the SharedData.
int VoiceEngineBaseImpl::Terminate()
{
    AudioDeviceModule* device = m_shared.audioDevice();
    if (!device)
        return 0;
    if (device->StopPlayout() != 0)
        Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1, "failed to stop playout");
    if (device->StopRecording() != 0)
        Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1, "failed to stop recording");
    if (device->RegisterTransport(nullptr) != 0)
        Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1, "failed to de-register audio callback for the ADM");
    if (device->Terminate() != 0)
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to terminate the ADM");
    return 0;
}

int VoiceEngineBaseImpl::StartCapture()
{
    Log(ZtTraceLevel::Info, "VoiceEngineBaseImpl::StartCapture()");
    AudioDeviceModule* device = m_shared.audioDevice();
    if (!device)
        return -1;
    // Already recording counts as success, and InitRecording() is not run on a live stream.
    if (device->Recording())
        return 0;
    if (device->InitRecording() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to initialize recording");
        return -1;
    }
    if (device->StartRecording() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to start recording");
        return -1;
    }
    return 0;
}

int VoiceEngineBaseImpl::StopCapture()
{
    Log(ZtTraceLevel::Info, "VoiceEngineBaseImpl::StopCapture()");
    AudioDeviceModule* device = m_shared.audioDevice();
    // Without a device nothing can be running, so the wish is already fulfilled; StartCapture()
    // returns -1 in the same case.
    if (!device)
        return 0;
    if (device->StopRecording() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to stop recording");
        return -1;
    }
    return 0;
}

// Answers 0 for yes and -1 for no or without a device, so the result must not be read as a bool.
// DevicePlaying() does return one.
int VoiceEngineBaseImpl::DeviceCapturing()
{
    Log(ZtTraceLevel::Info, "VoiceEngineBaseImpl::DeviceCapturing()");
    AudioDeviceModule* device = m_shared.audioDevice();
    return device && device->Recording() ? 0 : -1;
}

int VoiceEngineBaseImpl::StartPlayout()
{
    Log(ZtTraceLevel::ApiCall, "VoiceEngineBaseImpl::StartPlayout()");
    AudioDeviceModule* device = m_shared.audioDevice();
    if (!device)
        return -1;
    // As with capture, a running playout is left alone, and a new one has to be initialized before
    // it is started.
    if (device->Playing())
        return 0;
    if (device->InitPlayout() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to initialize playout");
        return -1;
    }
    if (device->StartPlayout() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to start playout");
        return -1;
    }
    return 0;
}

int VoiceEngineBaseImpl::StopPlayout()
{
    Log(ZtTraceLevel::ApiCall, "VoiceEngineBaseImpl::StopPlayout()");
    AudioDeviceModule* device = m_shared.audioDevice();
    if (!device)
        return 0;
    if (device->StopPlayout() != 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "failed to stop playout");
        return -1;
    }
    return 0;
}

bool VoiceEngineBaseImpl::DevicePlaying()
{
    Log(ZtTraceLevel::ApiCall, "VoiceEngineBaseImpl::DevicePlaying()");
    AudioDeviceModule* device = m_shared.audioDevice();
    return device && device->Playing();
}

// The text is built in a local buffer and copied only when complete, so on -1 the caller's array
// is unchanged.
int VoiceEngineBaseImpl::GetVersion(char version[1024])
{
    Log(ZtTraceLevel::ApiCall, "GetVersion(version=?)");
    if (!version)
        return -1;
    char text[kVersionSize];
    const int length = std::snprintf(text, sizeof text, "VoiceEngine 4.1.0\nBuild: %s %s\n", __DATE__, __TIME__);
    // snprintf() returns the length the whole text needs without its terminator: 1023 just fits,
    // 1024 means that it was cut.
    if (length < 0 || static_cast<size_t>(length) >= sizeof text)
        return -1;
    std::memcpy(version, text, static_cast<size_t>(length) + 1);

    Log(ZtTraceLevel::StateInfo, "GetVersion() =>");
    const auto size = static_cast<size_t>(length);
    // A text of up to 180 characters goes out as one piece. One of 400 without a line end would
    // make pieces of 180, 180 and 40.
    for (size_t start = 0; start < size;) {
        size_t end = std::min(size, start + kTracePiece);
        if (end < size) {
            // Cut after the last line end in reach.
            const std::string_view reach(text + start, end - start);
            // The piece includes its line end. The + 1 also keeps the loop moving when the line
            // end is the first character, where the piece would otherwise be empty.
            if (const size_t lineEnd = reach.rfind('\n'); lineEnd != std::string_view::npos)
                end = start + lineEnd + 1;
        }
        char piece[256];
        // The limit of 255 leaves room for the terminator. As start moves on by count, a
        // kTracePiece above that limit would lose no text, only make more pieces.
        const size_t count = std::min(end - start, sizeof piece - 1);
        std::memcpy(piece, text + start, count);
        piece[count] = '\0';
        // Goes through "%s" so that a percent sign in the text is not read as a format.
        Log(ZtTraceLevel::StateInfo, "%s", piece);
        start += count;
    }
    return 0;
}

std::int32_t VoiceEngineBaseImpl::RecordedDataIsAvailable(const void* audioSamples, std::uint32_t nSamples,
                                                          std::uint8_t nBytesPerSample, std::uint8_t nChannels,
                                                          std::uint32_t samplesPerSec, std::uint32_t totalDelayMS,
                                                          std::int32_t clockDrift, std::uint32_t currentMicLevel,
                                                          bool keyPressed, std::uint32_t& newMicLevel)
{
    Log(ZtTraceLevel::Stream,
        "VoiceEngineBaseImpl::RecordedDataIsAvailable(nSamples=%u, nBytesPerSample=%u, nChannels=%u, "
        "samplesPerSec=%u, totalDelayMS=%u, clockDrift=%d, micLevel=%u)",
        nSamples, nBytesPerSample, nChannels, samplesPerSec, totalDelayMS, clockDrift, currentMicLevel);
    // Samples are read as 16-bit whatever nBytesPerSample says, and it is only traced. Delay and
    // microphone level are cut to 16 bits for the mixer, so they are expected to be below 65536.
    TransmitMixer& mixer = m_shared.transmitMixer();
    mixer.PrepareDemux(static_cast<const std::int16_t*>(audioSamples), nSamples, nChannels, samplesPerSec,
                       static_cast<std::uint16_t>(totalDelayMS), clockDrift,
                       static_cast<std::uint16_t>(currentMicLevel), keyPressed);
    // The results of both mixer calls are ignored: a block that could not be encoded is dropped,
    // and the device still gets 0.
    mixer.EncodeAndSend();
    // The level that the gain control arrives at is not passed back; the device is given 0 each
    // time.
    newMicLevel = 0;
    return 0;
}

std::int32_t VoiceEngineBaseImpl::NeedMorePlayData(std::uint32_t nSamples, std::uint8_t nBytesPerSample,
                                                   std::uint8_t nChannels, std::uint32_t samplesPerSec,
                                                   void* audioSamples, std::uint32_t& nSamplesOut,
                                                   std::int64_t& elapsedTimeMs, std::int64_t& ntpTimeMs)
{
    Log(ZtTraceLevel::Stream,
        "VoiceEngineBaseImpl::NeedMorePlayData(nSamples=%u, nBytesPerSample=%d, nChannels=%d, samplesPerSec=%u)",
        nSamples, nBytesPerSample, nChannels, samplesPerSec);
    OutputMixer& mixer = m_shared.outputMixer();
    // The order matters: RunMixer() makes the mix, the next call works on it, and GetMixedAudio()
    // then delivers it in the device's rate and channel count. m_playoutFrame is a member that
    // each request overwrites.
    mixer.RunMixer();
    mixer.DoOperationsOnCombinedSignal(true);
    mixer.GetMixedAudio(static_cast<int>(samplesPerSec), nChannels, m_playoutFrame);
    // Never more than the device asked for.
    const std::uint32_t frames =
        std::min<std::uint32_t>(nSamples, static_cast<std::uint32_t>(m_playoutFrame.samplesPerChannel));
    // Counts are per channel: 480 frames in stereo are 480 * 2 * 2 = 1920 bytes. The device's
    // buffer must hold nSamples * nChannels 16-bit values; if the mix is shorter, the rest is left
    // untouched and nSamplesOut tells how much is valid.
    std::memcpy(audioSamples, m_playoutFrame.samples.data(), frames * nChannels * sizeof(std::int16_t));
    nSamplesOut = frames;
    elapsedTimeMs = m_playoutFrame.elapsedTimeMs;
    ntpTimeMs = m_playoutFrame.captureTimeMs;
    return 0;
}

} // namespace ztav
