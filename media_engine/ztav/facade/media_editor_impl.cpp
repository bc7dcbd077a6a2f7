#include "media_engine/ztav/facade/media_editor_impl.h"

#include "media_engine/ztav/facade/playlist_rewriter.h"
#include "media_engine/ztav/movie_engine/av_trace.h"
#include "media_engine/ztav/movie_engine/file/m3u8_info.h"

#include <functional>
#include <string>
#include <type_traits>

namespace ztav {
namespace {

/// Makes an operation of a channel out of one of its parts, which the channel lacks before Init().
template <typename Part, typename Operation>
auto OnPart(Part* (MediaEditorChannel::*getPart)() const, Operation operation)
{
    return [=](MediaEditorChannel& channel, auto&... arguments) {
        using Result = std::invoke_result_t<Operation, Part&, decltype(arguments)...>;
        Part* part = (channel.*getPart)();
        return part ? std::invoke(operation, *part, arguments...) : Failure<Result>();
    };
}

template <typename Operation>
auto OnPlayer(Operation operation)
{
    return OnPart(&MediaEditorChannel::player, operation);
}

template <typename Operation>
auto OnConverter(Operation operation)
{
    return OnPart(&MediaEditorChannel::converter, operation);
}

/// An operation that writes the player's answer into `value`.
template <typename Question, typename Value>
auto Store(Question question, Value& value)
{
    return [question, &value](const MvEPlayer& player) {
        value = static_cast<Value>((player.*question)());
        return 0;
    };
}

constexpr auto kDoNothing = [](const MvEInterface&) { return 0; };

} // namespace

int MediaEditorImpl::CreateChannel()
{
    return m_manager.Add(std::make_unique<MediaEditorChannel>());
}

int MediaEditorImpl::DestoryChannel(int channel)
{
    return m_manager.Destroy(__func__, channel);
}

int MediaEditorImpl::Init(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, &MediaEditorChannel::Init);
}

int MediaEditorImpl::Terminate(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, &MediaEditorChannel::Terminate);
}

void MediaEditorImpl::SetPlayerNotify(int channel, ZtPlayerNotify* notify)
{
    m_manager.TraceAndCall(__func__, channel, &MediaEditorChannel::SetPlayerNotify, channel, notify);
}

int MediaEditorImpl::OpenFile(int channel, const char* source, bool loop, const char* servicePrefix)
{
    std::string playlist;
    if (source && IsPlaylistText(source)) {
        const char* prefix = servicePrefix ? servicePrefix : "";
        AvNote("Play m3u8 content, server_ip=%s", prefix);
        playlist = RewritePlaylist(source, prefix);
        source = playlist.c_str();
    }
    AvNote("[api] MediaEditorManager::OpenFile(%d,%s,loop=%s)", channel, SourceName(source), BoolName(loop));
    return m_manager.Call(__func__, channel, &MediaEditorChannel::OpenFile, source, loop);
}

int MediaEditorImpl::CloseFile(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, &MediaEditorChannel::CloseFile);
}

bool MediaEditorImpl::IsOpened(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, OnPlayer(&MvEPlayer::IsOpened));
}

int MediaEditorImpl::Resume(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, OnPlayer(&MvEPlayer::Resume));
}

int MediaEditorImpl::Pause(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, OnPlayer(&MvEPlayer::Pause));
}

bool MediaEditorImpl::IsPlaying(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, OnPlayer(&MvEPlayer::IsPlaying));
}

bool MediaEditorImpl::IsFinished(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::IsFinished));
}

int MediaEditorImpl::Seek(int channel, int positionMs)
{
    AvNote("[api] MediaEditorManager::Seek(%d,duration=%d)", channel, positionMs);
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::Seek), positionMs);
}

int MediaEditorImpl::SetVolume(int channel, int volume)
{
    AvNote("[api] MediaEditorManager::SetVolume(%d,volume=%d)", channel, volume);
    return m_manager.Call(__func__, channel, OnPlayer(kDoNothing));
}

int MediaEditorImpl::GtVolume(int channel, int&)
{
    AvNote("[api] MediaEditorManager::GtVolume(%d,volume=?)", channel);
    return m_manager.Call(__func__, channel, OnPlayer(kDoNothing));
}

void MediaEditorImpl::SetSpeed(int channel, float speed)
{
    AvNote("[api] MediaEditorManager::SetSpeed(%d,speed=%f)", channel, speed);
    m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::SetSpeed), speed);
}

int MediaEditorImpl::GetSpeed(int channel, float& speed)
{
    AvNote("[api] MediaEditorManager::GetSpeed(%d,speed=?)", channel);
    return m_manager.Call(__func__, channel, OnPlayer(Store(&MvEPlayer::GetSpeed, speed)));
}

int MediaEditorImpl::CurrentDurationMS(int channel, int& ms)
{
    return m_manager.Call(__func__, channel, OnPlayer(Store(&MvEPlayer::CurrentDurationMS, ms)));
}

int MediaEditorImpl::TotalDurationMS(int channel, int& ms)
{
    return m_manager.Call(__func__, channel, OnPlayer(Store(&MvEPlayer::TotalDurationMS, ms)));
}

int MediaEditorImpl::GetBufferedMS(int channel, int& ms)
{
    return m_manager.Call(__func__, channel, OnPlayer(Store(&MvEPlayer::BufferedMS, ms)));
}

int MediaEditorImpl::AddVideoRenderer(int channel, int renderId, void* window, std::uint32_t zOrder, float left,
                                      float top, float right, float bottom)
{
    AvNote("[api] MediaEditorManager::AddVideoRenderer(%d,render_id=%d)", channel, renderId);
    return m_manager.Call(__func__, channel, &MediaEditorChannel::AddVideoRenderer, renderId, window, zOrder, left, top,
                          right, bottom);
}

int MediaEditorImpl::AddVideoExternalRenderer(int channel, int renderId, ZtExternalRenderer* renderer)
{
    AvNote("[api] MediaEditorManager::AddVideoExternalRenderer(%d,render_id=%d)", channel, renderId);
    return m_manager.Call(__func__, channel, &MediaEditorChannel::AddVideoExternalRenderer, renderId, renderer);
}

int MediaEditorImpl::RemoveVideoRenderer(int channel, int renderId)
{
    AvNote("[api] MediaEditorManager::RemoveVideoRenderer(%d,render_id=%d)", channel, renderId);
    return m_manager.Call(__func__, channel, &MediaEditorChannel::RemoveVideoRenderer, renderId);
}

bool MediaEditorImpl::IsRenderer(int channel, int renderId)
{
    AvNote("[api] MediaEditorManager::IsRenderer(%d,render_id=%d)", channel, renderId);
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::IsRenderer), renderId);
}

int MediaEditorImpl::GetVideoFrame(int channel, int positionMs, std::uint8_t* buffer, int& size)
{
    AvNote("[api] MediaEditorManager::GetVideoFrame(%d,duration=%d)", channel, positionMs);
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetVideoFrame), positionMs, buffer, size);
}

bool MediaEditorImpl::IsVideoFile(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, &MediaEditorChannel::IsVideoFile);
}

int MediaEditorImpl::GetVideoSize(int channel, int& width, int& height)
{
    AvNote("[api] MediaEditorManager::GetVideoSize(%d,width=?,height=?)", channel);
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetVideoSize), width, height);
}

int MediaEditorImpl::GetVideoCodecID(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetVideoCodecId));
}

int MediaEditorImpl::GetVideoBitRate(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetBitRate));
}

int MediaEditorImpl::GetVideoFrameRate(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetFrameRate));
}

int MediaEditorImpl::GetAudioCodecID(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetAudioCodecId));
}

int MediaEditorImpl::GetAudioBitRate(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetAudioBitRate));
}

int MediaEditorImpl::GetAudioSampleRate(int channel)
{
    return m_manager.Call(__func__, channel, OnPlayer(&MvEPlayer::GetSampleRate));
}

int MediaEditorImpl::StartConvert(int channel, int convertId, const char* outputPath, int startMs, int endMs)
{
    AvNote("[api] MediaEditorManager::StartConvert(%d,%d,%s,%d,%d)", channel, convertId, SourceName(outputPath),
           startMs, endMs);
    return m_manager.Call(__func__, channel, &MediaEditorChannel::StartConvert, outputPath, startMs, endMs);
}

int MediaEditorImpl::StopConvert(int channel, int convertId)
{
    AvNote("[api] MediaEditorManager::StopConvert(%d,%d)", channel, convertId);
    return m_manager.Call(__func__, channel, OnConverter(&MvEConvert::Close));
}

bool MediaEditorImpl::IsConverting(int channel, int convertId)
{
    AvNote("[api] MediaEditorManager::IsConverting(%d,%d)", channel, convertId);
    return m_manager.Call(__func__, channel, OnConverter(&MvEConvert::IsRunning)) == 0;
}

int MediaEditorImpl::StopAllConvert(int channel)
{
    return m_manager.TraceAndCall(__func__, channel, OnConverter(kDoNothing));
}

std::int64_t MediaEditorImpl::GetLeftTimeMS(int channel, int)
{
    return m_manager.Call(__func__, channel, OnConverter(&MvEConvert::GetLeftTimeMs));
}

double MediaEditorImpl::GetProgress(int channel, int)
{
    return m_manager.Call(__func__, channel, OnConverter(&MvEConvert::GetProgress));
}

} // namespace ztav
