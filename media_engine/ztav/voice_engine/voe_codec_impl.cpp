/*
 * Lists the codecs of the coding module and passes send codec, comfort noise and voice detection
 * settings to the transmit mixer. SILK packet sizes have two forms: a record going to the mixer is
 * copied and converted to the internal form, and a record coming back is converted to the external
 * one. The mixer is reached through the shared data after the initialization check, so those calls
 * return -1 until the engine is initialized. The codec list needs no such check.
 */
#include "media_engine/ztav/voice_engine/voe_codec_impl.h"

#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

#include <string>

namespace ztav {

namespace {

constexpr int kMinCnPayloadType = 96;
constexpr int kMaxCnPayloadType = 127;
// An exclusive bound: an L16 packet of 960 is refused, while 959 gets past this check.
constexpr int kMaxL16PacketSize = 960;

// One pair of matching packet sizes at one sample rate. In each row the external size is three
// quarters of the internal one, as 1440 is of 1920.
struct SilkSize
{
    int rateHz;
    int internal;
    int external;
};

// The rate and the direction must both be known to read a size: 960 is an external size at 24000
// Hz but an internal one at 12000 Hz. Within one rate no size stands in both columns, so
// converting a record twice in the same direction changes nothing the second time.
constexpr SilkSize kSilkSizes[] = {{24000, 1920, 1440}, {24000, 1280, 960}, {24000, 640, 480},
                                   {12000, 960, 720},   {12000, 640, 480},  {12000, 320, 240}};

/// SILK's packet sizes differ between this interface and the coding module.
void ConvertSilkSize(AudioCodecInfo& codec, bool toInternal)
{
    if (!codec.NameIs("SILK"))
        return;
    // At 24000 Hz an external 960 becomes 1280, and 1280 turns back into 960. A size or rate
    // without a row is left as it is, with no error, so refusing it is left to the later codec
    // check.
    for (const SilkSize& size : kSilkSizes) {
        if (size.rateHz != codec.plfreq)
            continue;
        if (toInternal && codec.pacsize == size.external) {
            codec.pacsize = size.internal;
            return;
        }
        if (!toInternal && codec.pacsize == size.internal) {
            codec.pacsize = size.external;
            return;
        }
    }
}

} // namespace

VoiceEngineCodecImpl::VoiceEngineCodecImpl(SharedData& shared)
    : VoiceEngineInterfaceImpl(shared)
{
    Log(ZtTraceLevel::Memory, "VoiceEngineCodecImpl() - ctor");
}

VoiceEngineCodecImpl::~VoiceEngineCodecImpl()
{
    Log(ZtTraceLevel::Memory, "~VoiceEngineCodecImpl() - dtor");
}

int VoiceEngineCodecImpl::NumOfCodecs()
{
    Log(ZtTraceLevel::ApiCall, "NumOfCodecs()");
    // Narrowed to eight bits, so the count is right only up to 255.
    const auto count = static_cast<std::uint8_t>(Acm::NumberOfCodecs());
    Log(ZtTraceLevel::Info, "NumOfCodecs() => %u", count);
    return count;
}

int VoiceEngineCodecImpl::GetCodec(int index, AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::ApiCall, "GetCodec(index=%d, codec=?)", index);
    if (Acm::CodecByIndex(index, codec) == -1)
        return Fail(kVoeCodecIndexOutOfRange, "GetCodec() invalid index");
    // Gives the caller the same form that SetSendCodec() expects, so a listed record can be handed
    // straight back to it.
    ConvertSilkSize(codec, false);
    Log(ZtTraceLevel::Info, "GetCodec() => plname=%s, pacsize=%d, plfreq=%d, pltype=%d, channels=%d, rate=%d",
        codec.plname, codec.pacsize, codec.plfreq, codec.pltype, codec.channels, codec.rate);
    return 0;
}

// Expects the packet size already in internal form, because the coding module judges the record in
// the last check. The first check that fails decides the message.
int VoiceEngineCodecImpl::CheckSendCodec(const AudioCodecInfo& codec, const char* prefix)
{
    // The joined string is a temporary that lives until Fail() returns, so its c_str() is valid
    // during the call but must not be kept after it.
    const auto fail = [&](const char* what) { return Fail(kVoeInvalidArgument, (std::string(prefix) + what).c_str()); };
    if (codec.NameIs("L16") && codec.pacsize >= kMaxL16PacketSize)
        return fail(" invalid L16 packet size");
    // These names stand for comfort noise, telephone events and redundancy, which accompany a
    // speech codec in RTP and cannot be the send codec themselves.
    if (codec.NameIs("CN") || codec.NameIs("TELEPHONE-EVENT") || codec.NameIs("RED"))
        return fail(" invalid codec name");
    if (codec.channels != 1 && codec.channels != 2)
        return fail(" invalid number of channels");
    if (!Acm::IsCodecValid(codec))
        return fail(" invalid codec");
    return 0;
}

int VoiceEngineCodecImpl::SetSendCodec(const AudioCodecInfo& codec)
{
    // Works on a copy: the caller's record keeps its external size, and the log below shows the
    // values as the caller gave them.
    AudioCodecInfo internal = codec;
    ConvertSilkSize(internal, true);
    Log(ZtTraceLevel::ApiCall, "SetSendCodec(codec)");
    Log(ZtTraceLevel::Info, "codec: plname=%s, pacsize=%d, plfreq=%d, pltype=%d, channels=%d, rate=%d", codec.plname,
        codec.pacsize, codec.plfreq, codec.pltype, codec.channels, codec.rate);
    if (!CheckInitialized())
        return -1;
    if (CheckSendCodec(internal, "SetSendCodec()") != 0)
        return -1;
    if (m_shared.transmitMixer().SetSendCodec(internal) != 0)
        return Fail(kVoeCannotSetSendCodec, "SetSendCodec() failed to set send codec");
    return 0;
}

int VoiceEngineCodecImpl::GetSendCodec(AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::ApiCall, "GetSendCodec(codec=?)");
    if (!CheckInitialized())
        return -1;
    if (m_shared.transmitMixer().GetSendCodec(codec) != 0)
        return Fail(kVoeCannotGetSendCodec, "GetSendCodec() failed to get send codec");
    // Converted only after the mixer has succeeded, since the mixer holds the internal form that
    // SetSendCodec() gave it.
    ConvertSilkSize(codec, false);
    Log(ZtTraceLevel::StateInfo, "GetSendCodec() => plname=%s, pacsize=%d, plfreq=%d, channels=%d, rate=%d",
        codec.plname, codec.pacsize, codec.plfreq, codec.channels, codec.rate);
    return 0;
}

int VoiceEngineCodecImpl::SetSecondarySendCodec(const AudioCodecInfo& codec)
{
    Log(ZtTraceLevel::ApiCall, "SetSecondarySendCodec(codec)");
    AudioCodecInfo internal = codec;
    ConvertSilkSize(internal, true);
    CheckSendCodec(internal, "SetSecondarySendCodec()");
    return -1;
}

int VoiceEngineCodecImpl::RemoveSecondarySendCodec()
{
    Log(ZtTraceLevel::ApiCall, "RemoveSecondarySendCodec()");
    return -1;
}

int VoiceEngineCodecImpl::GetSecondarySendCodec(AudioCodecInfo&)
{
    Log(ZtTraceLevel::ApiCall, "GetSecondarySendCodec(codec=?)");
    CheckInitialized();
    return -1;
}

int VoiceEngineCodecImpl::SetSendCNPayloadType(int type, int frequencyHz)
{
    Log(ZtTraceLevel::ApiCall, "SetSendCNPayloadType(type=%d, frequency=%d)", type, frequencyHz);
    if (!CheckInitialized())
        return -1;
    // Both ends are allowed: 96 to 127 is the range RTP leaves for dynamic payload types.
    if (type < kMinCnPayloadType || type > kMaxCnPayloadType)
        return Fail(kVoeInvalidCnPayloadType, "SetSendCNPayloadType() invalid payload type");
    // 8000 Hz is refused as well; in RTP, comfort noise at that rate has the fixed payload type
    // 13.
    if (frequencyHz != 16000 && frequencyHz != 32000)
        return Fail(kVoeInvalidCnFrequency, "SetSendCNPayloadType() invalid payload frequency");
    return m_shared.transmitMixer().SetSendCNPayloadType(type, frequencyHz);
}

int VoiceEngineCodecImpl::SetCodecFECStatus(bool enable)
{
    Log(ZtTraceLevel::ApiCall, "SetCodecFECStatus(enable=%d)", enable);
    CheckInitialized();
    return -1;
}

int VoiceEngineCodecImpl::GetCodecFECStatus(bool&)
{
    Log(ZtTraceLevel::ApiCall, "GetCodecFECStatus()");
    CheckInitialized();
    return -1;
}

int VoiceEngineCodecImpl::SetVADStatus(bool enable, int mode, bool disableDTX)
{
    Log(ZtTraceLevel::ApiCall, "SetVADStatus(enable=%i, mode=%i, disableDTX=%i)", enable, mode, disableDTX);
    if (!CheckInitialized())
        return -1;
    // An unknown mode is not an error but falls back to 0, so 7 acts as 0. The log line above
    // still shows the caller's 7.
    if (mode < 0 || mode > 3)
        mode = 0;
    return m_shared.transmitMixer().SetVADStatus(enable, mode, disableDTX);
}

int VoiceEngineCodecImpl::GetVADStatus(bool& enabled, int& mode, bool& disabledDTX)
{
    Log(ZtTraceLevel::ApiCall, "GetVADStatus()");
    if (!CheckInitialized())
        return -1;
    // Read into a local first, so that `mode` changes only for a value from 0 to 3. With another
    // value the call still returns 0 and `mode` keeps what the caller had in it.
    int vadMode = 0;
    if (m_shared.transmitMixer().GetVADStatus(enabled, vadMode, disabledDTX) != 0)
        return Fail(kVoeCannotGetVadStatus, "GetVADStatus failed to get VAD mode");
    if (vadMode >= 0 && vadMode <= 3)
        mode = vadMode;
    return 0;
}

} // namespace ztav
