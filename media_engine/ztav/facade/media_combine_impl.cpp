#include "media_engine/ztav/facade/media_combine_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

namespace ztav {

int MediaCombineImpl::CreateChannel()
{
    return m_combiners.Add(MovieCombiner::Create());
}

int MediaCombineImpl::DestoryChannel(int channel)
{
    return m_combiners.Destroy(__func__, channel);
}

int MediaCombineImpl::Init(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Init);
}

int MediaCombineImpl::Terminate(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Terminate);
}

int MediaCombineImpl::OpenFile(int channel, const char* outputPath, int width, int height, int frameRate,
                               int videoBitRate, int audioBitRate, int sampleRate)
{
    AvNote("[api]OpenFile(%d, %s, %d, %d, %d, %d, %d)", channel, SourceName(outputPath), width, height, frameRate,
           audioBitRate, videoBitRate);
    return m_combiners.Call(__func__, channel, &MovieCombiner::Open, outputPath, width, height, frameRate, videoBitRate,
                            audioBitRate, sampleRate);
}

int MediaCombineImpl::CloseFile(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Close);
}

int MediaCombineImpl::Start(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Resume);
}

int MediaCombineImpl::Pause(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Pause);
}

int MediaCombineImpl::Resume(int channel)
{
    return m_combiners.TraceAndCall(__func__, channel, &MovieCombiner::Resume);
}

int MediaCombineImpl::Opened(int channel)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::IsOpened);
}

int MediaCombineImpl::Paused(int channel)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::IsPaused);
}

int MediaCombineImpl::Running(int channel)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::IsRunning);
}

std::int64_t MediaCombineImpl::GetLeftTimeMS(int channel)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::GetLeftTimeMs);
}

double MediaCombineImpl::GetProgress(int channel)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::GetProgress);
}

int MediaCombineImpl::AddSlice(int channel, int key, const char* path, int startMs, int endMs)
{
    AvNote("[api]AddSlice(%d, %d, %s, %d, %d)", channel, key, SourceName(path), startMs, endMs);
    return m_combiners.Call(__func__, channel, &MovieCombiner::AddSlice, key, path, startMs, endMs);
}

int MediaCombineImpl::RemoveSlice(int channel, int key)
{
    AvNote("[api]RemoveSlice(%d, %d)", channel, key);
    return m_combiners.Call(__func__, channel, &MovieCombiner::RemoveSlice, key);
}

int MediaCombineImpl::FindSlice(int channel, int key)
{
    return m_combiners.Call(__func__, channel, &MovieCombiner::HasSlice, key);
}

int MediaCombineImpl::ClearSlices(int channel)
{
    AvNote("[api]ClearSlices(%d)", channel);
    return m_combiners.Call(__func__, channel, &MovieCombiner::ClearSlices);
}

} // namespace ztav
