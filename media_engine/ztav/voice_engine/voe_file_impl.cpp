/*
 * Records the microphone by running two parts together: the transmit mixer writes the sound to a
 * file or stream, and the audio device captures it. A start sets up the mixer first and then makes
 * sure that the device is capturing. Stop, pause, resume and the queries concern the mixer alone.
 */
#include "media_engine/ztav/voice_engine/voe_file_impl.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

namespace ztav {

VoiceEngineFileImpl::VoiceEngineFileImpl(SharedData& shared)
    : VoiceEngineInterfaceImpl(shared)
{
    Log(ZtTraceLevel::Memory, "VoiceEngineFileImpl::VoiceEngineFileImpl() - ctor");
}

VoiceEngineFileImpl::~VoiceEngineFileImpl()
{
    Log(ZtTraceLevel::Memory, "VoiceEngineFileImpl::~VoiceEngineFileImpl() - dtor");
}

// This form needs a codec, because the mixer takes it by reference here. The callback is ignored.
int VoiceEngineFileImpl::StartRecordingMicrophone(const char* fileNameUtf8, FileFormat format,
                                                  const AudioCodecInfo* codec, FileCallback*)
{
    // A null name is replaced for the log, since printing a null with %s is undefined.
    Log(ZtTraceLevel::ApiCall, "StartRecordingMicrophone(fileNameUTF8=%s)", fileNameUtf8 ? fileNameUtf8 : "");
    if (!CheckInitialized())
        return -1;
    // The null checks must stay ahead of the mixer call, which dereferences `codec`; the || stops
    // at the first that holds.
    if (!fileNameUtf8 || !codec
        || m_shared.transmitMixer().StartRecordingMicrophone(fileNameUtf8, format, *codec) != 0) {
        Log(ZtTraceLevel::Error, "StartRecordingMicrophone() failed to start recording");
        return -1;
    }
    return StartDeviceCapture();
}

int VoiceEngineFileImpl::StartRecordingMicrophone(WriteStream* stream, FileFormat format, const AudioCodecInfo* codec,
                                                  FileCallback* callback)
{
    Log(ZtTraceLevel::ApiCall, "StartRecordingMicrophone(stream, compression)");
    if (!CheckInitialized())
        return -1;
    // Only the stream is checked: the codec goes on as a pointer, null included, and so does the
    // callback.
    if (!stream || m_shared.transmitMixer().StartRecordingMicrophone(*stream, format, codec, callback) != 0) {
        Log(ZtTraceLevel::Error, "StartRecordingMicrophone() failed to start recording");
        return -1;
    }
    return StartDeviceCapture();
}

// Call it only after the initialization check and once the mixer's recording has started: it
// dereferences the device module without a test and, on failure, undoes the mixer's start.
int VoiceEngineFileImpl::StartDeviceCapture()
{
    AudioDeviceModule& device = *m_shared.audioDevice();
    // The device may be capturing already for another purpose, and then there is nothing to start.
    if (device.Recording())
        return 0;
    const char* failure = nullptr;
    // Initialization has to come before the start; if it fails, the start is not tried.
    if (device.InitRecording() != 0)
        failure = "StartRecordingMicrophone() failed to initialize recording";
    else if (device.StartRecording() != 0)
        failure = "StartRecordingMicrophone() failed to start recording";
    if (!failure)
        return 0;
    Log(ZtTraceLevel::Error, "%s", failure);
    // Else the next start, for another file, would find the mixer recording and go on writing this one.
    m_shared.transmitMixer().StopRecordingMicrophone();
    return -1;
}

int VoiceEngineFileImpl::StopRecordingMicrophone()
{
    Log(ZtTraceLevel::ApiCall, "StopRecordingMicrophone()");
    if (!CheckInitialized())
        return -1;
    // Only the mixer's recording ends here. The device goes on capturing, as other users of the
    // microphone may depend on it.
    if (m_shared.transmitMixer().StopRecordingMicrophone() != 0) {
        Log(ZtTraceLevel::Error, "StopRecordingMicrophone() failed to stop recording to mixer");
        return -1;
    }
    return 0;
}

bool VoiceEngineFileImpl::IsRecordingMicrophone()
{
    Log(ZtTraceLevel::ApiCall, "IsRecordingMicrophone()");
    return m_shared.transmitMixer().IsRecordingMicrophone();
}

std::int64_t VoiceEngineFileImpl::RecordingMicrophoneDurationMs()
{
    // This and the calls below go to the mixer without an initialization check and return its
    // answer as it is.
    return m_shared.transmitMixer().RecordingMicrophoneDurationMs();
}

int VoiceEngineFileImpl::PauseRecordingMicrophone()
{
    return m_shared.transmitMixer().PauseRecordingMicrophone();
}

int VoiceEngineFileImpl::ResumeRecordingMicrophone()
{
    return m_shared.transmitMixer().ResumeRecordingMicrophone();
}

bool VoiceEngineFileImpl::IsRecordingMicrophonePaused()
{
    return m_shared.transmitMixer().IsRecordingMicrophonePaused();
}

} // namespace ztav
