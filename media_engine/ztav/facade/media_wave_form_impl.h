#pragma once

#include "media_engine/ztav/common_audio/byte_fifo.h"
#include "media_engine/ztav/facade/media_engine_core.h"
#include "media_engine/ztav/include/media_wave_form.h"
#include "media_engine/ztav/movie_engine/movie_player.h"

#include <memory>
#include <optional>
#include <vector>

namespace ztav {

/// The wave-form interface of the engine object.
class MediaWaveFormImpl : public MediaWaveForm
{
public:
    explicit MediaWaveFormImpl(MediaEngineCore& core)
        : m_lock(core.lock)
    {}

    int OpenFile(const char* source) override;
    void CloseFile() override;
    bool IsOpened() override;
    int Seek(std::int64_t positionMs) override;
    int GetCurrentTimeMS(int& ms) override;
    int GetDurationMS(int& ms) override;

    bool ReadFrame(std::int64_t blockMs, std::int64_t lengthMs, const float*& levels, int& levelCount) override;
    bool ReadFrame(int width, int height, std::int64_t blockMs, std::int64_t lengthMs, const float*& points,
                   int& pointCount) override;

private:
    bool ExtractLevels(std::int64_t blockMs, std::int64_t lengthMs, std::vector<float>& levels);
    std::optional<int> ReadPeak(std::int64_t frames, int channels);
    bool ReadChunk();
    void RestartAt(std::int64_t timeMs);

    CriticalSection& m_lock;
    std::unique_ptr<MoviePlayer> m_reader;
    ByteFifo m_sound;
    std::optional<std::int64_t> m_seekTimeMs; ///< Until the first chunk after a seek has been read.
    std::int64_t m_silentFrames = 0;          ///< What lies between that seek and the start of the sound.
    std::vector<float> m_levels;
    std::vector<float> m_points;
};

} // namespace ztav
