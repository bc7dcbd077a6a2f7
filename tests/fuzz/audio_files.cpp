// Stored sound files, as the file player opens them: the first byte picks the format (WAV, raw 16 kHz PCM,
// pre-encoded 16 kHz L16, iLBC, ZTM), the rest is the file. Playing must end at the end of the bytes.

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

/// A file read once: it reports its end after a short read and cannot start over.
class Bytes : public ztav::ReadStream
{
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {}

    int Read(void* buffer, std::size_t length) override
    {
        const std::size_t count = std::min(length, m_size - m_position);
        std::memcpy(buffer, m_data + m_position, count);
        m_position += count;
        m_ended = count < length;
        return static_cast<int>(count);
    }
    bool EndOfStream() const override { return m_ended; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_ended = false;
};

constexpr std::array<ztav::FileFormat, 5> kFormats{ztav::FileFormat::Wav, ztav::FileFormat::Pcm16kHz,
                                                   ztav::FileFormat::PreEncoded, ztav::FileFormat::CompressedIlbc,
                                                   ztav::FileFormat::Ztm};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return -1;
    const ztav::FileFormat format = kFormats[data[0] % kFormats.size()];
    Bytes file(data + 1, size - 1);
    ztav::AudioCodecInfo l16;
    l16.SetName("L16");
    l16.plfreq = 16000;
    l16.pacsize = 160;
    l16.channels = 1;

    auto module = ztav::MediaFile::Create(1);
    if (module->StartPlayingAudioStream(file, 0, format, &l16) != 0)
        return 0;
    std::vector<std::int8_t> buffer(3840);
    // Every call reads something or ends, so the bytes bound the calls.
    const std::size_t maxCalls = size + 100;
    for (std::size_t call = 0; call < maxCalls && module->IsPlaying(); ++call) {
        std::uint32_t length = static_cast<std::uint32_t>(buffer.size());
        ztav::AudioCodecInfo codec;
        module->PlayoutAudioData(buffer.data(), length, &codec);
        FUZZ_CHECK(length <= buffer.size(), "more was delivered than the buffer holds");
    }
    FUZZ_CHECK(!module->IsPlaying(), "playing did not end at the end of the file");
    return 0;
}
