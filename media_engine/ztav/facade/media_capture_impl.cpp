#include "media_engine/ztav/facade/media_capture_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

#include <cstring>
#include <utility>

namespace ztav {
namespace {

/// A voice engine interface taken for one call.
template <typename Interface>
class Held
{
public:
    explicit Held(VoiceEngine* engine)
        : m_interface(Interface::GetInterface(engine))
    {}
    ~Held()
    {
        if (m_interface)
            m_interface->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Interface* operator->() const { return m_interface; }

private:
    Interface* const m_interface;
};

/// What microphone capture and recording send: MP3 at CD rate, stereo.
AudioCodecInfo Mp3SendCodec()
{
    AudioCodecInfo codec;
    codec.pltype = 80;
    codec.SetName("MP3");
    codec.plfreq = 44100;
    codec.pacsize = 882;
    codec.channels = 2;
    codec.rate = 128000;
    return codec;
}

/// The media file format of one of the interface's recording formats.
FileFormat MediaFileFormat(int format)
{
    using Format = MediaCapture::FileFormat;
    static constexpr std::pair<Format, FileFormat> kFormats[] = {
        {Format::Wav, FileFormat::Wav},           {Format::CompressedIlbc, FileFormat::CompressedIlbc},
        {Format::Refused, FileFormat::Refused},   {Format::PreEncoded, FileFormat::PreEncoded},
        {Format::Pcm16kHz, FileFormat::Pcm16kHz}, {Format::Pcm8kHz, FileFormat::Pcm8kHz},
        {Format::Pcm32kHz, FileFormat::Pcm32kHz}, {Format::Mp3, FileFormat::Mp3},
        {Format::Ztm, FileFormat::Ztm},
    };
    for (const auto& [ours, theirs] : kFormats) {
        if (static_cast<int>(ours) == format)
            return theirs;
    }
    return FileFormat::Wav;
}

/// Answers the receiver that records both of a device's channels.
constexpr int kBothChannels = 2;

} // namespace

MediaCaptureImpl::MediaCaptureImpl(MediaEngineCore& core)
    : m_core(core)
{}

template <typename Interface, typename Operation>
auto MediaCaptureImpl::Locked(Operation operation)
{
    const CriticalSectionScope lock(m_core.lock);
    const Held<Interface> held(m_core.voice.engine());
    return operation(*held.operator->());
}

int MediaCaptureImpl::Init()
{
    const CriticalSectionScope lock(m_core.lock);
    const int voice = Held<VoiceEngineBase>(m_core.voice.engine())->Init();
    VideoEngineBase* video = VideoEngineBase::GetInterface(m_core.video.engine());
    const int camera = video->Init();
    video->Release();
    return voice | camera;
}

int MediaCaptureImpl::Terminate()
{
    return Locked<VoiceEngineBase>([](VoiceEngineBase& base) { return base.Terminate(); });
}

#define ZTAV_VOLUME_FORWARD(name, type)                                                                                \
    int MediaCaptureImpl::name(type value)                                                                             \
    {                                                                                                                  \
        const CriticalSectionScope lock(m_core.lock);                                                                  \
        return m_core.voice.volume().name(value);                                                                      \
    }

ZTAV_VOLUME_FORWARD(GetSpeechInputLevel, std::uint32_t&)
ZTAV_VOLUME_FORWARD(GetSpeechOutputLevel, std::uint32_t&)
ZTAV_VOLUME_FORWARD(SetMicrophoneMute, bool)
ZTAV_VOLUME_FORWARD(GetMicrophoneMute, bool&)
ZTAV_VOLUME_FORWARD(SetSpeakerMute, bool)
ZTAV_VOLUME_FORWARD(GetSpeakerMute, bool&)
ZTAV_VOLUME_FORWARD(SetInputMute, bool)
ZTAV_VOLUME_FORWARD(GetInputMute, bool&)
ZTAV_VOLUME_FORWARD(SetOutputMute, bool)
ZTAV_VOLUME_FORWARD(GetOutputMute, bool&)
ZTAV_VOLUME_FORWARD(SetSpeakerVolume, std::uint32_t)
ZTAV_VOLUME_FORWARD(GetSpeakerVolume, std::uint32_t&)
ZTAV_VOLUME_FORWARD(SetMicVolume, std::uint32_t)
ZTAV_VOLUME_FORWARD(GetMicVolume, std::uint32_t&)
ZTAV_VOLUME_FORWARD(SetInputVolumeScaling, float)
ZTAV_VOLUME_FORWARD(GetInputVolumeScaling, float&)
ZTAV_VOLUME_FORWARD(SetOutputVolumeScaling, float)
ZTAV_VOLUME_FORWARD(GetOutputVolumeScaling, float&)

#undef ZTAV_VOLUME_FORWARD

int MediaCaptureImpl::SetAGC(bool enable, int mode)
{
    AvNote("[api]SetAGC(%s, %d)", BoolName(enable), mode);
    return -1;
}

int MediaCaptureImpl::SetNs(bool enable, int mode)
{
    AvNote("[api]SetNs(%s, %d)", BoolName(enable), mode);
    return -1;
}

int MediaCaptureImpl::SetVAD(bool enable, bool disableDtx, int mode)
{
    AvNote("[api]SetVAD(%s, %s, %d)", BoolName(enable), BoolName(disableDtx), mode);
    return -1;
}

int MediaCaptureImpl::SetEcho(bool enable, int mode)
{
    AvNote("[api]SetEcho(%s, %d)", BoolName(enable), mode);
    return -1;
}

int MediaCaptureImpl::SetAECMMode(int mode)
{
    AvNote("[api]SetAECMMode(%d)", mode);
    return -1;
}

AudioCodecInfo MediaCaptureImpl::PrepareSendCodec()
{
    const Held<VoiceEngineCodec> codec(m_core.voice.engine());
    AudioCodecInfo record = Mp3SendCodec();
    // Results are not needed: the record ends up holding whatever the engine sends.
    (void)codec->SetSendCodec(record);
    (void)codec->GetSendCodec(record);
    return record;
}

int MediaCaptureImpl::StartRecordingMicrophone(const char* fileNameUtf8, int format, ZtFileNotify* notify)
{
    AvNote("[api]StartRecordingMicrophone(%s, %d)", fileNameUtf8 ? fileNameUtf8 : "", format);
    return StartMicrophoneRecording(fileNameUtf8, format, notify, nullptr);
}

int MediaCaptureImpl::StartRecordingMicrophone(WriteStream* stream, int format, ZtFileNotify* notify)
{
    AvNote("[api]StartRecordingMicrophone(%s, %d)", stream ? "stream" : "NULL", format);
    return StartMicrophoneRecording(nullptr, format, notify, stream);
}

int MediaCaptureImpl::StartMicrophoneRecording(const char* fileNameUtf8, int format, ZtFileNotify* notify,
                                               WriteStream* stream)
{
    const CriticalSectionScope lock(m_core.lock);
    const AudioCodecInfo codec = PrepareSendCodec();
    const Held<VoiceEngineFile> file(m_core.voice.engine());
    // A second recording is refused by the engine and must not take over the running one's notify or stream.
    if (file->IsRecordingMicrophone())
        return file->StartRecordingMicrophone(fileNameUtf8, MediaFileFormat(format), &codec, nullptr);
    m_core.fileCallback.SetRecordNotify(notify);
    int result = 0;
    if (stream) {
        m_core.outStream.SetTarget(stream);
        result =
            file->StartRecordingMicrophone(&m_core.outStream, MediaFileFormat(format), &codec, &m_core.fileCallback);
    } else {
        result = file->StartRecordingMicrophone(fileNameUtf8, MediaFileFormat(format), &codec, &m_core.fileCallback);
    }
    if (result < 0) {
        m_core.fileCallback.SetRecordNotify(nullptr);
        m_core.outStream.SetTarget(nullptr);
    }
    return result;
}

int MediaCaptureImpl::StopRecordingMicrophone()
{
    AvNote("[api]StopRecordingMicrophone()");
    return Locked<VoiceEngineFile>([this](VoiceEngineFile& file) {
        if (!file.IsRecordingMicrophone())
            return 0;
        const int result = file.StopRecordingMicrophone();
        m_core.fileCallback.SetRecordNotify(nullptr);
        m_core.outStream.SetTarget(nullptr);
        return result;
    });
}

bool MediaCaptureImpl::IsRecordingMicrophone()
{
    AvNote("[api]IsRecordingMicrophone()");
    return Held<VoiceEngineFile>(m_core.voice.engine())->IsRecordingMicrophone();
}

std::int32_t MediaCaptureImpl::RecordingMicrophoneDurationMs()
{
    return static_cast<std::int32_t>(Held<VoiceEngineFile>(m_core.voice.engine())->RecordingMicrophoneDurationMs());
}

int MediaCaptureImpl::PauseRecordingMicrophone()
{
    return Locked<VoiceEngineFile>([](VoiceEngineFile& file) { return file.PauseRecordingMicrophone(); });
}

int MediaCaptureImpl::ResumeRecordingMicrophone()
{
    return Locked<VoiceEngineFile>([](VoiceEngineFile& file) { return file.ResumeRecordingMicrophone(); });
}

bool MediaCaptureImpl::IsRecordingMicrophonePaused()
{
    return Locked<VoiceEngineFile>([](VoiceEngineFile& file) { return file.IsRecordingMicrophonePaused(); });
}

int MediaCaptureImpl::GetNumOfRecordingDevices(std::int32_t& count)
{
    return Locked<VoiceEngineHardware>([&count](VoiceEngineHardware& hardware) {
        int devices = 0;
        const int result = hardware.GetNumOfRecordingDevices(devices);
        count = devices;
        return result;
    });
}

int MediaCaptureImpl::GetNumOfPlayoutDevices(std::int32_t& count)
{
    return Locked<VoiceEngineHardware>([&count](VoiceEngineHardware& hardware) {
        int devices = 0;
        const int result = hardware.GetNumOfPlayoutDevices(devices);
        count = devices;
        return result;
    });
}

int MediaCaptureImpl::GetRecordingDeviceName(std::int32_t index, char name[128], char guid[128])
{
    return Locked<VoiceEngineHardware>(
        [&](VoiceEngineHardware& hardware) { return hardware.GetRecordingDeviceName(index, name, guid); });
}

int MediaCaptureImpl::GetPlayoutDeviceName(std::int32_t index, char name[128], char guid[128])
{
    return Locked<VoiceEngineHardware>(
        [&](VoiceEngineHardware& hardware) { return hardware.GetPlayoutDeviceName(index, name, guid); });
}

int MediaCaptureImpl::SetRecordingDevice(std::int32_t index)
{
    AvNote("[api]SetRecordingDevice(%d)", index);
    return Locked<VoiceEngineHardware>(
        [index](VoiceEngineHardware& hardware) { return hardware.SetRecordingDevice(index, kBothChannels); });
}

int MediaCaptureImpl::SetPlayoutDevice(std::int32_t index)
{
    AvNote("[api]SetPlayoutDevice(%d)", index);
    return Locked<VoiceEngineHardware>(
        [index](VoiceEngineHardware& hardware) { return hardware.SetPlayoutDevice(index); });
}

int MediaCaptureImpl::StartAudioCapture()
{
    AvNote("[api]StartAudioCapture()");
    const CriticalSectionScope lock(m_core.lock);
    (void)PrepareSendCodec();
    return Held<VoiceEngineBase>(m_core.voice.engine())->StartCapture();
}

int MediaCaptureImpl::StopAudioCapture()
{
    AvNote("[api]StopAudioCapture()");
    return Locked<VoiceEngineBase>([](VoiceEngineBase& base) { return base.StopCapture(); });
}

bool MediaCaptureImpl::AudioCapturing()
{
    AvNote("[api]AudioCapturing()");
    return Locked<VoiceEngineBase>([](VoiceEngineBase& base) { return base.DeviceCapturing() == 0; });
}

} // namespace ztav
