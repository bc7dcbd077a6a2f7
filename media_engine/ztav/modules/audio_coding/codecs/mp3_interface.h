#pragma once

#include <cstdint>
#include <memory>

struct lame_global_struct;

namespace ztav {

/// A constant-rate LAME encoder with what it was made for, so that it can be made again at another rate.
struct Mp3EncoderRecord
{
    ~Mp3EncoderRecord();

    lame_global_struct* lame = nullptr;
    int rateHz = 0;
    int channels = 0;
    int bitsPerSecond = 0;
};

int Mp3EncoderCreate(std::unique_ptr<Mp3EncoderRecord>& out, int rateHz, int channels, int bitsPerSecond);
int Mp3EncoderFree(std::unique_ptr<Mp3EncoderRecord>& record);
/// The bytes written, 0 while LAME gathers a frame, or -1, also when they would not fit in `capacity`. Mono is coded
/// as the same samples left and right.
int Mp3Encode(Mp3EncoderRecord* record, const int16_t* samples, int samplesPerChannel, int capacity, uint8_t* out);
/// LAME cannot change its rate once started, so the encoder is made anew; what it had gathered is lost. 0 / -1.
int Mp3SetBitRate(Mp3EncoderRecord* record, int bitsPerSecond);

} // namespace ztav
