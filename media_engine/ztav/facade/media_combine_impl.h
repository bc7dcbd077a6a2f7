#pragma once

#include "media_engine/ztav/facade/channel_table.h"
#include "media_engine/ztav/include/media_combine.h"
#include "media_engine/ztav/movie_engine/movie_combiner.h"

namespace ztav {

/// The combine interface of the engine object.
class MediaCombineImpl : public MediaCombine
{
public:
    int CreateChannel() override;
    int DestoryChannel(int channel) override;
    int Init(int channel) override;
    int Terminate(int channel) override;

    int OpenFile(int channel, const char* outputPath, int width, int height, int frameRate, int videoBitRate,
                 int audioBitRate, int sampleRate) override;
    int CloseFile(int channel) override;
    int Start(int channel) override;
    int Pause(int channel) override;
    int Resume(int channel) override;

    int Opened(int channel) override;
    int Paused(int channel) override;
    int Running(int channel) override;
    std::int64_t GetLeftTimeMS(int channel) override;
    double GetProgress(int channel) override;

    int AddSlice(int channel, int key, const char* path, int startMs, int endMs) override;
    int RemoveSlice(int channel, int key) override;
    int FindSlice(int channel, int key) override;
    int ClearSlices(int channel) override;

private:
    ChannelTable<MovieCombiner> m_combiners{"MediaCombineImpl"};
};

} // namespace ztav
