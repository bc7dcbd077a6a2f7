#pragma once

#include "media_engine/ztav/system_wrappers/atomic32.h"
#include "media_engine/ztav/voice_engine/shared_data.h"
#include "media_engine/ztav/voice_engine/voe_base_impl.h"
#include "media_engine/ztav/voice_engine/voe_codec_impl.h"
#include "media_engine/ztav/voice_engine/voe_external_media_impl.h"
#include "media_engine/ztav/voice_engine/voe_file_impl.h"
#include "media_engine/ztav/voice_engine/voe_hardware_impl.h"
#include "media_engine/ztav/voice_engine/voe_volume_control_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// The voice engine with its six interfaces, which share one reference count.
class VoiceEngineImpl final : public SharedData,
                              public VoiceEngine,
                              public VoiceEngineCodecImpl,
                              public VoiceEngineFileImpl,
                              public VoiceEngineHardwareImpl,
                              public VoiceEngineVolumeControlImpl,
                              public VoiceEngineExternalMediaImpl,
                              public VoiceEngineBaseImpl
{
public:
    VoiceEngineImpl();
    ~VoiceEngineImpl() override;

    /// The count after one more reference.
    int AddRef() { return ++m_references; }
    /// Of every interface. The last one terminates and deletes the engine.
    int Release() override;

private:
    Atomic32 m_references{0};
};

} // namespace ztav
