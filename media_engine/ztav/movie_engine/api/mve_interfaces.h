/*
 * Gives callers counted access to one engine through small classes that forward to its player and
 * converter. The interface objects are members of the engine, not allocations of their own, and
 * they share one MovieEngineContext; through it the source opened for playback reaches the
 * converter, and errors reach LastError(). A pointer from GetInterface() must not be used after
 * its Release(), since the engine can be deleted once no count is above 0.
 */
#pragma once

#include "media_engine/ztav/movie_engine/api/movie_engine_context.h"
#include "media_engine/ztav/system_wrappers/atomic32.h"

#include <cstddef>
#include <cstdint>

// The interfaces of a movie engine. Each is taken with GetInterface(), which answers null for a null engine, and given
// back with Release().

namespace ztav {

// Only declared here, because movie_engine.h includes this header to hold the interfaces by value.
class MovieEngine;

// The reference count and the shared context that the interfaces have in common.
class MvEInterface
{
public:
    // Keeps a reference, so the context must outlive the interface. MovieEngine ensures this by
    // declaring its context first.
    explicit MvEInterface(MovieEngineContext& context)
        : m_context(context)
    {}

    /// Answers the references left, or -1 if there was none. It frees nothing.
    int Release();
    int RefCount() const { return m_count.Value(); }

protected:
    // Protected and not virtual: an interface cannot be deleted through this base, as it belongs
    // to its engine.
    ~MvEInterface() = default;

    // Counts one more holder and answers the same object each time, in its own type. Two calls of
    // GetInterface() give equal pointers and need two calls of Release().
    template <typename Interface>
    static Interface* Take(Interface& interface)
    {
        ++interface.m_count;
        return &interface;
    }

    MovieEngineContext& m_context;

private:
    Atomic32 m_count;
};

class MvEBase final : public MvEInterface
{
public:
    // GetVersion() writes up to this bound without knowing the real size of the buffer, so a
    // shorter one could be overrun.
    static constexpr std::size_t kVersionSize = 64;

    using MvEInterface::MvEInterface;
    // Picks its own private member out of the engine, which is why MovieEngine names the interface
    // classes as friends.
    static MvEBase* GetInterface(MovieEngine* engine);

    // Nothing is left to do, as the context is built together with the engine.
    int Init() { return 0; }
    /// Writes two lines into a buffer of kVersionSize bytes.
    int GetVersion(char* buffer);
    /// Also forgets the error.
    MovieEngineError LastError() { return m_context.lastError.exchange(MovieEngineError::None); }
};

/// Converts the source that the player was last opened with. See MovieConverter; questions answer 0 for yes.
class MvEConvert final : public MvEInterface
{
public:
    using MvEInterface::MvEInterface;
    static MvEConvert* GetInterface(MovieEngine* engine);

    int Open(const char* outputPath);
    /// Also forgets the ranges.
    int Close();
    int Start(std::int64_t startMs, std::int64_t endMs);
    int Pause() { return converter().Pause(); }

    // 0 means yes here, so test these with == 0. MvEPlayer::IsOpened() is a plain bool, where true
    // means yes.
    int IsOpened() const { return converter().IsOpened(); }
    int IsPaused() const { return converter().IsPaused(); }
    int IsRunning() const { return converter().IsRunning(); }
    std::int64_t GetLeftTimeMs() const { return converter().GetLeftTimeMs(); }
    double GetProgress() const { return converter().GetProgress(); }
    // Both questions pass the shared source explicitly, so they concern the source that is set at
    // the time of the call.
    int HasVideo() const { return converter().HasVideo(m_context.source.GetSource().c_str()); }
    int HasAudio() const { return converter().HasAudio(m_context.source.GetSource().c_str()); }

private:
    // Const, yet it gives a converter that can be changed: the const unique_ptr in the context
    // fixes the pointer, not the object behind it. The const queries above rely on this.
    MovieConverter& converter() const { return *m_context.converter; }
};

/// Reserved: it can be taken and released, and does nothing.
class MvEEditor final : public MvEInterface
{
public:
    using MvEInterface::MvEInterface;
    static MvEEditor* GetInterface(MovieEngine* engine);
};

/// See AVPlayer and VideoTrack.
class MvEPlayer final : public MvEInterface
{
public:
    using MvEInterface::MvEInterface;
    static MvEPlayer* GetInterface(MovieEngine* engine);

    void SetPlayerNotify(int channelId, ZtPlayerNotify* notify) { player().SetPlayerNotify(channelId, notify); }
    /// Also keeps the source for the converter and for reopening.
    int OpenFile(const char* source, bool loop);
    int CloseFile() { return player().CloseFile(); }
    int Pause() { return player().Pause(); }
    int Resume() { return player().Resume(); }
    int Seek(int positionMs) { return player().Seek(positionMs); }
    void SetSpeed(float speed) { player().SetSpeed(speed); }
    float GetSpeed() const { return player().GetSpeed(); }

    bool IsOpened() const { return player().IsOpened(); }
    bool IsPlaying() const { return player().IsPlaying(); }
    bool IsFinished() const { return player().IsFinished(); }
    std::int64_t TotalDurationMS() const { return player().TotalDurationMS(); }
    int CurrentDurationMS() const { return player().CurrentDurationMS(); }
    int BufferedMS() const { return player().BufferedMS(); }

    int VideoAvailable() const { return player().VideoAvailable(); }
    int AudioAvailable() const { return player().AudioAvailable(); }
    int GetVideoSize(int& width, int& height) const { return player().GetVideoSize(width, height); }
    int GetVideoCodecId() const { return player().GetVideoCodecId(); }
    int GetBitRate() const { return player().GetBitRate(); }
    int GetFrameRate() const { return player().GetFrameRate(); }
    int GetAudioCodecId() const { return player().GetAudioCodecId(); }
    int GetAudioBitRate() const { return player().GetAudioBitRate(); }
    int GetSampleRate() const { return player().GetSampleRate(); }
    int GetVideoFrame(int positionMs, std::uint8_t* buffer, int& size)
    {
        return player().GetVideoFrame(positionMs, buffer, size);
    }

    // The caller picks renderId and uses it again to remove, mirror or look up the renderer.
    int AddVideoRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                         float bottom)
    {
        return player().videoTrack().AddVideoRenderer(renderId, window, zOrder, left, top, right, bottom);
    }
    // Takes no window and no edges. It goes to the same track as window renderers, and
    // RemoveVideoRenderer() tells them apart by id alone.
    int AddVideoExternalRenderer(int renderId, ExternalRenderer* renderer)
    {
        return player().videoTrack().AddVideoExternalRenderer(renderId, renderer);
    }
    int RemoveVideoRenderer(int renderId) { return player().videoTrack().RemoveVideoRenderer(renderId); }
    bool IsRenderer(int renderId) const { return player().videoTrack().IsRenderer(renderId); }
    int MirrorRenderer(int renderId, bool enable, bool mirrorX, bool mirrorY)
    {
        return player().videoTrack().MirrorRenderer(renderId, enable, mirrorX, mirrorY);
    }

private:
    // The context is held by reference, so a const interface still reaches a player it can change.
    AVPlayer& player() const { return m_context.player; }
};

} // namespace ztav
