/*
 * Fills and compares codec records: names are stored cut and zero-terminated in a fixed buffer,
 * matched without case by NameIs but with case by operator==.
 */
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <cstring>
#include <strings.h>

namespace ztav {

void AudioCodecInfo::SetName(const char* name)
{
    std::strncpy(plname, name, kNameSize - 1);
    // strncpy adds no terminator when the name fills the space.
    plname[kNameSize - 1] = '\0';
}

bool AudioCodecInfo::NameIs(const char* name) const
{
    return strncasecmp(plname, name, kNameSize) == 0;
}

bool operator==(const AudioCodecInfo& a, const AudioCodecInfo& b)
{
    return a.pltype == b.pltype && std::strncmp(a.plname, b.plname, AudioCodecInfo::kNameSize) == 0
           && a.plfreq == b.plfreq && a.pacsize == b.pacsize && a.channels == b.channels && a.rate == b.rate
           && a.flag == b.flag;
}

} // namespace ztav
