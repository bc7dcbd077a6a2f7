#pragma once

#include "media_engine/ztav/modules/video_render/render_frame_callback.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>

namespace ztav {

class VideoRenderGlx;

/// One stream of a GLX window: takes the stream's frames on its render thread, converts them to RGBA and uploads
/// them into a rectangle texture that the window's screen-update pass draws. Every operation runs under the owner's
/// lock with its GL context current.
class GlxRenderChannel : public RenderFrameCallback
{
public:
    GlxRenderChannel(VideoRenderGlx& owner, int32_t id);
    ~GlxRenderChannel() override;

    /// Edges run from 0 to 1, left to right and top to bottom.
    void SetRectangle(float left, float top, float right, float bottom);
    void GetRectangle(float& left, float& top, float& right, float& bottom) const;

    int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) override;
    /// Makes a texture of this size; -1 when GL refuses it.
    int ResizeTexture(int width, int height);
    int UploadFrame(const I420VideoFrame& frame);
    /// Draws the texture into its rectangle. Called by the owner with the context current.
    void Draw();
    /// Deletes the texture, so that the next frame makes one anew. Called by the owner with the context current,
    /// before the channel or the context goes.
    void ReleaseTexture();

    bool updated() const { return m_updated; }

private:
    VideoRenderGlx& m_owner;
    int32_t m_id;
    int m_width = 0;
    int m_height = 0;
    float m_left = 0;
    float m_top = 0;
    float m_right = 1;
    float m_bottom = 1;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    int m_incomingSize = 0;
    bool m_updated = false;
    GLuint m_texture = 0;
};

} // namespace ztav
