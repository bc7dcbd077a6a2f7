/*
 * Wraps LAME as a constant-rate MP3 encoder whose handle belongs to a record. Creation and a
 * change of rate share one helper, which gives back either a fully configured handle or null, so a
 * record is only built or altered once its new handle exists. The record's destructor closes the
 * handle, which is why freeing only resets the pointer.
 */
#include "media_engine/ztav/modules/audio_coding/codecs/mp3_interface.h"

#include <lame/lame.h>

namespace ztav {
namespace {

lame_global_flags* MakeLame(int rateHz, int channels, int bitsPerSecond)
{
    lame_global_flags* lame = lame_init();
    if (lame == nullptr)
        return nullptr;
    lame_set_in_samplerate(lame, rateHz);
    lame_set_out_samplerate(lame, rateHz);
    lame_set_VBR(lame, vbr_off);
    // LAME takes kilobits per second and the division drops the rest: 64500 becomes 64.
    lame_set_brate(lame, bitsPerSecond / 1000);
    lame_set_mode(lame, channels == 2 ? STEREO : MONO);
    lame_set_num_channels(lame, channels == 2 ? 2 : 1);
    // The settings above take effect here. On failure the handle is closed at once, because the
    // caller gets null and could not close it.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return nullptr;
    }
    return lame;
}

} // namespace

Mp3EncoderRecord::~Mp3EncoderRecord()
{
    if (lame != nullptr)
        lame_close(lame);
}

int Mp3EncoderCreate(std::unique_ptr<Mp3EncoderRecord>& out, int rateHz, int channels, int bitsPerSecond)
{
    out.reset();
    lame_global_flags* lame = MakeLame(rateHz, channels, bitsPerSecond);
    if (lame == nullptr)
        return -1;
    out = std::make_unique<Mp3EncoderRecord>();
    out->lame = lame;
    out->rateHz = rateHz;
    out->channels = channels;
    out->bitsPerSecond = bitsPerSecond;
    return 0;
}

int Mp3EncoderFree(std::unique_ptr<Mp3EncoderRecord>& record)
{
    if (!record)
        return -1;
    record.reset();
    return 0;
}

int Mp3Encode(Mp3EncoderRecord* record, const int16_t* samples, int samplesPerChannel, int capacity, uint8_t* out)
{
    if (record == nullptr || record->lame == nullptr || samplesPerChannel < 0 || capacity <= 0)
        return -1;
    // LAME answers -1 when the output would not fit.
    const int bytes = record->channels == 2
                          ? lame_encode_buffer_interleaved(record->lame, const_cast<short*>(samples), samplesPerChannel,
                                                           out, capacity)
                          : lame_encode_buffer(record->lame, samples, samples, samplesPerChannel, out, capacity);
    return bytes < 0 ? -1 : bytes;
}

int Mp3SetBitRate(Mp3EncoderRecord* record, int bitsPerSecond)
{
    if (record == nullptr)
        return -1;
    lame_global_flags* lame = MakeLame(record->rateHz, record->channels, bitsPerSecond);
    if (lame == nullptr)
        return -1;
    // The old encoder is closed only once the new one is ready, so a refused rate leaves the
    // record encoding as before.
    lame_close(record->lame);
    record->lame = lame;
    record->bitsPerSecond = bitsPerSecond;
    return 0;
}

} // namespace ztav
