#pragma once

#include "media_engine/ztav/voice_engine/voe_interface_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// Hooks on the microphone's sound, before and after processing, and on the playout mix.
class VoiceEngineExternalMediaImpl : public VoiceEngineExternalMedia, protected VoiceEngineInterfaceImpl
{
public:
    int RegisterExternalMediaProcessing(int type, ExternalMediaProcess& hook) override;
    int DeRegisterExternalMediaProcessing(int type) override;

protected:
    explicit VoiceEngineExternalMediaImpl(SharedData& shared);
    ~VoiceEngineExternalMediaImpl() override;
};

} // namespace ztav
