/*
 * Attaches and detaches an application's media hook by sending each request to the mixer that
 * handles its processing type. The two recording types go to the transmit mixer and the playback
 * type to the output mixer, and the mixer's result is returned unchanged. Both calls need an
 * initialized engine.
 */
#include "media_engine/ztav/voice_engine/voe_external_media_impl.h"

#include "media_engine/ztav/voice_engine/output_mixer.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

namespace ztav {

VoiceEngineExternalMediaImpl::VoiceEngineExternalMediaImpl(SharedData& shared)
    : VoiceEngineInterfaceImpl(shared)
{
    Log(ZtTraceLevel::Memory, "VoiceEngineExternalMediaImpl() - ctor");
}

VoiceEngineExternalMediaImpl::~VoiceEngineExternalMediaImpl()
{
    Log(ZtTraceLevel::Memory, "~VoiceEngineExternalMediaImpl() - dtor");
}

int VoiceEngineExternalMediaImpl::RegisterExternalMediaProcessing(int type, ExternalMediaProcess& hook)
{
    Log(ZtTraceLevel::ApiCall, "RegisterExternalMediaProcessing(type=%d, processObject=0x%p)", type,
        static_cast<void*>(&hook));
    if (!CheckInitialized())
        return -1;
    // The type comes in as a plain int, so a number that matches no case ends in the default
    // branch with -1, and neither mixer is touched.
    switch (static_cast<ProcessingType>(type)) {
    case ProcessingType::RecordingAllChannelsMixed:
    case ProcessingType::RecordingPreprocessing:
        // The transmit mixer serves two hook points and needs the type to tell them apart; the
        // output mixer is given the hook alone.
        return m_shared.transmitMixer().RegisterExternalMediaProcessing(&hook, type);
    case ProcessingType::PlaybackAllChannelsMixed:
        return m_shared.outputMixer().RegisterExternalMediaProcessing(hook);
    default:
        return -1;
    }
}

int VoiceEngineExternalMediaImpl::DeRegisterExternalMediaProcessing(int type)
{
    Log(ZtTraceLevel::ApiCall, "DeRegisterExternalMediaProcessing()");
    if (!CheckInitialized())
        return -1;
    switch (static_cast<ProcessingType>(type)) {
    case ProcessingType::RecordingAllChannelsMixed:
    case ProcessingType::RecordingPreprocessing:
        return m_shared.transmitMixer().DeRegisterExternalMediaProcessing(type);
    case ProcessingType::PlaybackAllChannelsMixed:
        return m_shared.outputMixer().DeRegisterExternalMediaProcessing();
    default:
        return -1;
    }
}

} // namespace ztav
