/*
 * Carries out the interface calls that need more than plain forwarding. GetInterface() counts a
 * holder and Release() takes one off, while the player's OpenFile() stores the source that the
 * converter's Open() reads later.
 */
#include "media_engine/ztav/movie_engine/api/mve_interfaces.h"

#include "media_engine/ztav/movie_engine/api/movie_engine.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

#include <cstdio>

namespace ztav {

// Judges by the value the decrement itself yields. From 1 it answers 0; one call more reaches -1,
// which is logged and kept for LastError().
int MvEInterface::Release()
{
    if (const int count = --m_count; count >= 0)
        return count;
    ZTAV_LOG(Warning) << "MvEBase released too many times.";
    m_context.lastError = MovieEngineError::ReleasedTooOften;
    return -1;
}

MvEBase* MvEBase::GetInterface(MovieEngine* engine)
{
    return engine ? Take(engine->m_base) : nullptr;
}

int MvEBase::GetVersion(char* buffer)
{
    if (!buffer) {
        m_context.lastError = MovieEngineError::NoBuffer;
        return -1;
    }
    // The text takes 43 characters and a terminator, which fits the 64 bytes; snprintf() would cut
    // anything longer and still terminate it.
    std::snprintf(buffer, kVersionSize, "MovieEngine 38\nBuild: %s %s\n", __DATE__, __TIME__);
    return 0;
}

MvEConvert* MvEConvert::GetInterface(MovieEngine* engine)
{
    return engine ? Take(engine->m_convert) : nullptr;
}

int MvEConvert::Open(const char* outputPath)
{
    // Open() is not tried when Init() fails, and any failure is folded into -1.
    return converter().Init() == 0 && converter().Open(m_context.source.GetSource().c_str(), outputPath) == 0 ? 0 : -1;
}

// Each step runs even if an earlier one failed, so nothing is left open. The bitwise or gives 0
// only if both results are 0.
int MvEConvert::Close()
{
    const int result = converter().Close();
    converter().ClearRanges();
    return result | converter().Terminate();
}

int MvEConvert::Start(std::int64_t startMs, std::int64_t endMs)
{
    // The range has to be known before the converter runs. Ranges add up over several calls until
    // Close() clears them.
    converter().AddRange(startMs, endMs);
    return converter().Resume() == 0 ? 0 : -1;
}

MvEEditor* MvEEditor::GetInterface(MovieEngine* engine)
{
    return engine ? Take(engine->m_editor) : nullptr;
}

MvEPlayer* MvEPlayer::GetInterface(MovieEngine* engine)
{
    return engine ? Take(engine->m_player) : nullptr;
}

int MvEPlayer::OpenFile(const char* source, bool loop)
{
    // An open player refuses the new source, and goes on with the old one.
    if (!IsOpened() && m_context.source.SetSource(source) != 0)
        return -1;
    return player().OpenFile(source, loop);
}

} // namespace ztav
