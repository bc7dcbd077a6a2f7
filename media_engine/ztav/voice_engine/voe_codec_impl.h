#pragma once

#include "media_engine/ztav/voice_engine/voe_interface_impl.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

namespace ztav {

/// The codec list and the send codec. SILK records show their packet sizes in the external form.
class VoiceEngineCodecImpl : public VoiceEngineCodec, protected VoiceEngineInterfaceImpl
{
public:
    int NumOfCodecs() override;
    int GetCodec(int index, AudioCodecInfo& codec) override;
    int SetSendCodec(const AudioCodecInfo& codec) override;
    int GetSendCodec(AudioCodecInfo& codec) override;
    int SetSecondarySendCodec(const AudioCodecInfo& codec) override;
    int RemoveSecondarySendCodec() override;
    int GetSecondarySendCodec(AudioCodecInfo& codec) override;
    int SetSendCNPayloadType(int type, int frequencyHz) override;
    int SetCodecFECStatus(bool enable) override;
    int GetCodecFECStatus(bool& enabled) override;
    int SetVADStatus(bool enable, int mode, bool disableDTX) override;
    int GetVADStatus(bool& enabled, int& mode, bool& disabledDTX) override;

protected:
    explicit VoiceEngineCodecImpl(SharedData& shared);
    ~VoiceEngineCodecImpl() override;

private:
    /// -1 with the message after `prefix` for a record that cannot be sent.
    int CheckSendCodec(const AudioCodecInfo& codec, const char* prefix);
};

} // namespace ztav
