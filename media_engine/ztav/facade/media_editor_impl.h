/*
 * Puts playback and conversion, addressed by channel number, behind the editor interface. The
 * class keeps no channels of its own: its one field refers to the table in the engine core, so
 * whatever a channel holds lives there. A caller creates a channel first and passes its number to
 * the other calls; conversions carry a second number besides.
 */
#pragma once

#include "media_engine/ztav/facade/media_engine_core.h"
#include "media_engine/ztav/include/media_editor.h"

namespace ztav {

/// The editor interface of the engine object, over the channels of its core.
class MediaEditorImpl : public MediaEditor
{
public:
    // Only binds a reference, so the core must already be built and must outlive this object.
    // MediaEngineImpl ensures both by making the core its first base.
    explicit MediaEditorImpl(MediaEngineCore& core)
        : m_manager(core.editorManager)
    {}

    // Takes no channel and ends none: it only answers as the engine's own Terminate() does. The
    // overload with a channel number is a separate operation.
    int Terminate() override { return TerminateEngine(); }
    int CreateChannel() override;
    int DestoryChannel(int channel) override;
    int Init(int channel) override;
    int Terminate(int channel) override;
    void SetPlayerNotify(int channel, ZtPlayerNotify* notify) override;

    int OpenFile(int channel, const char* source, bool loop, const char* servicePrefix) override;
    int CloseFile(int channel) override;
    bool IsOpened(int channel) override;
    int Resume(int channel) override;
    int Pause(int channel) override;
    bool IsPlaying(int channel) override;
    bool IsFinished(int channel) override;
    int Seek(int channel, int positionMs) override;
    int SetVolume(int channel, int volume) override;
    int GtVolume(int channel, int& volume) override;
    void SetSpeed(int channel, float speed) override;
    int GetSpeed(int channel, float& speed) override;

    int CurrentDurationMS(int channel, int& ms) override;
    int TotalDurationMS(int channel, int& ms) override;
    int GetBufferedMS(int channel, int& ms) override;

    int AddVideoRenderer(int channel, int renderId, void* window, std::uint32_t zOrder, float left, float top,
                         float right, float bottom) override;
    int AddVideoExternalRenderer(int channel, int renderId, ZtExternalRenderer* renderer) override;
    int RemoveVideoRenderer(int channel, int renderId) override;
    bool IsRenderer(int channel, int renderId) override;
    int GetVideoFrame(int channel, int positionMs, std::uint8_t* buffer, int& size) override;

    bool IsVideoFile(int channel) override;
    int GetVideoSize(int channel, int& width, int& height) override;
    int GetVideoCodecID(int channel) override;
    int GetVideoBitRate(int channel) override;
    int GetVideoFrameRate(int channel) override;
    int GetAudioCodecID(int channel) override;
    int GetAudioBitRate(int channel) override;
    int GetAudioSampleRate(int channel) override;

    int StartConvert(int channel, int convertId, const char* outputPath, int startMs, int endMs) override;
    int StopConvert(int channel, int convertId) override;
    bool IsConverting(int channel, int convertId) override;
    int StopAllConvert(int channel) override;
    std::int64_t GetLeftTimeMS(int channel, int convertId) override;
    double GetProgress(int channel, int convertId) override;

private:
    // Borrowed from the core, which destroys the table and its channels after this object has
    // gone.
    MediaEditorManager& m_manager;
};

} // namespace ztav
