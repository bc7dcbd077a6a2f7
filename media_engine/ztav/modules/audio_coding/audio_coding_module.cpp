/*
 * Gives callers the codec table and the module factory without exposing the implementation:
 * lookups and validation forward to ACMCodecDB, and Create hands back an AcmImpl behind the Acm
 * interface.
 */
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"

#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/acm_impl.h"
#include "media_engine/ztav/system_wrappers/clock.h"
#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {

std::unique_ptr<Acm> Acm::Create(int32_t id)
{
    RealTimeClock::GetInstance();
    return std::make_unique<AcmImpl>(id);
}

int Acm::NumberOfCodecs()
{
    return ACMCodecDB::kNumCodecs;
}

int Acm::CodecByIndex(int index, AudioCodecInfo& out)
{
    return ACMCodecDB::Codec(index, out);
}

int Acm::CodecByName(const char* name, AudioCodecInfo& out, int plfreq, int channels)
{
    const int index = ACMCodecDB::FindCodec(name, plfreq, channels);
    if (index < 0) {
        // A miss leaves payload type -1, meaning no codec, and an empty name, while channels and
        // flag keep the caller's values.
        out.pltype = -1;
        out.plname[0] = '\0';
        out.plfreq = 0;
        out.pacsize = 0;
        out.rate = 0;
        return -1;
    }
    ACMCodecDB::Codec(index, out);
    // Must follow the table copy, so that the asked count is the one that stays.
    out.channels = channels;
    return 0;
}

bool Acm::IsCodecValid(const AudioCodecInfo& info)
{
    int sharedIndex = -1;
    if (ACMCodecDB::ValidateCodec(info, sharedIndex) < 0) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::AudioCoding, -1, "Invalid codec setting");
        return false;
    }
    return true;
}

} // namespace ztav
