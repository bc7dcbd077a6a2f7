#pragma once

#include "media_engine/ztav/common_video/video_types.h"

#include <cstdint>

namespace ztav {

enum class VideoRenderType { External = 0, Window = 2, Default = 7 };

/// What a render module passes on to its back end unchanged: the window, and the places of the pictures in it. Edges
/// run from 0 to 1, left to right and top to bottom. Results of type int32_t are 0, or -1 for failure.
class VideoRenderTarget
{
public:
    virtual ~VideoRenderTarget() = default;

    virtual int32_t GetWindowSize(int32_t& width, int32_t& height) const = 0;
    virtual int32_t GetIncomingRenderStreamProperties(uint32_t streamId, uint32_t& zOrder, float& left, float& top,
                                                      float& right, float& bottom) const = 0;
    virtual RawVideoType PreferredFrameType() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual int32_t GetScreenResolution(uint32_t& width, uint32_t& height) const = 0;
    virtual uint32_t RenderFrameRate(uint32_t streamId) = 0;
    virtual int32_t SetStreamCropping(uint32_t streamId, float left, float top, float right, float bottom) = 0;
    virtual int32_t ConfigureRenderer(uint32_t streamId, uint32_t zOrder, float left, float top, float right,
                                      float bottom) = 0;
    virtual int32_t SetTransparentBackground(bool enable) = 0;
    virtual int32_t SetBitmap(const void* bitmap, uint8_t pictureId, const void* colorKey, float left, float top,
                              float right, float bottom) = 0;
    virtual int32_t SetText(uint8_t textId, const uint8_t* text, int32_t textLength, uint32_t textColor,
                            uint32_t backgroundColor, float left, float top, float right, float bottom) = 0;
};

} // namespace ztav
