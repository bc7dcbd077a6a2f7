/*
 * Turns a stream's I420 frames into a rectangle texture and draws it as a four-cornered polygon.
 * RenderFrame() makes a new texture when the frame size changes, converts the frame into m_pixels
 * and uploads that; Draw() later paints the latest upload. m_updated is set by the upload and
 * cleared by the drawing, so the owner can tell whether there is something new. RenderFrame()
 * takes the owner's lock and context itself, while the other GL methods count on their caller for
 * both.
 */
#include "media_engine/ztav/modules/video_render/glx_render_channel.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_render/video_render_glx.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <GL/glext.h>

namespace ztav {

namespace {

constexpr int kBytesPerPixel = 4;

} // namespace

GlxRenderChannel::GlxRenderChannel(VideoRenderGlx& owner, int32_t id)
    : m_owner(owner)
    , m_id(id)
{}

// Frees the pixel buffer but not the texture, so ReleaseTexture() has to run first.
GlxRenderChannel::~GlxRenderChannel() = default;

// Takes effect at the next Draw(). The texture keeps the frame's size and is scaled to the
// rectangle.
void GlxRenderChannel::SetRectangle(float left, float top, float right, float bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void GlxRenderChannel::GetRectangle(float& left, float& top, float& right, float& bottom) const
{
    left = m_left;
    top = m_top;
    right = m_right;
    bottom = m_bottom;
}

int32_t GlxRenderChannel::RenderFrame(uint32_t, I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_owner.lock());
    // Declared after the lock and so destroyed before it: the context is let go while other
    // threads are still kept out.
    const VideoRenderGlx::CurrentContext current(m_owner);
    if (!current)
        return -1;
    if ((frame.width() != m_width || frame.height() != m_height) && ResizeTexture(frame.width(), frame.height()) < 0)
        return -1;
    return UploadFrame(frame);
}

int GlxRenderChannel::ResizeTexture(int width, int height)
{
    if (width == m_width && height == m_height)
        return 0;
    m_width = width;
    m_height = height;
    m_incomingSize = CalcBufferSize(VideoType::I420, width, height);
    // The cast makes the product a size_t instead of an int; 640 x 480 gives 1,228,800 bytes.
    // make_unique zeroes them, so the new texture starts out blank.
    m_pixels = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width) * height * kBytesPerPixel);
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    glGenTextures(1, &m_texture);
    // Takes away an error left by earlier calls, so that the check at the end speaks for this
    // texture's setup.
    glGetError();
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_texture);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB, &maxSize);
    if (width > maxSize || height > maxSize)
        return -1;
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.get());
    return glGetError() == GL_NO_ERROR ? 0 : -1;
}

int GlxRenderChannel::UploadFrame(const I420VideoFrame& frame)
{
    // Without a texture the frame is skipped and counts as a success. A 0 x 0 frame can get here,
    // since it equals the initial size and RenderFrame() then skips the resize.
    if (m_texture == 0)
        return 0;
    // The ABGR result is uploaded below as GL_RGBA bytes, so the two formats have to change
    // together.
    if (CalcBufferSize(VideoType::I420, frame.width(), frame.height()) != m_incomingSize
        || ConvertFromI420(frame, VideoType::ABGR, 0, m_pixels.get()) < 0)
        return -1;
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_texture);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::VideoRender, m_id, "ERROR %d while calling glBindTexture",
                   static_cast<int>(error));
        return -1;
    }
    glTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.get());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::VideoRender, m_id, "ERROR %d while calling glTexSubImage2d",
                   static_cast<int>(error));
        return -1;
    }
    m_updated = true;
    return 0;
}

void GlxRenderChannel::Draw()
{
    if (m_texture == 0)
        return;
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_texture);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    // Texture coordinates of rectangle textures are in pixels; the view runs from -1 to 1, bottom up.
    const auto w = static_cast<GLfloat>(m_width);
    const auto h = static_cast<GLfloat>(m_height);
    // Maps edges from 0..1 to -1..1 and turns the vertical axis over: left 0.5 gives x = 0, top
    // 0.25 gives y = 0.5. The first uploaded row is the picture's top and has texture coordinate
    // 0, so it is paired with the top edge.
    glBegin(GL_POLYGON);
    glTexCoord2f(0, 0);
    glVertex2f(2 * m_left - 1, 1 - 2 * m_top);
    glTexCoord2f(w, 0);
    glVertex2f(2 * m_right - 1, 1 - 2 * m_top);
    glTexCoord2f(w, h);
    glVertex2f(2 * m_right - 1, 1 - 2 * m_bottom);
    glTexCoord2f(0, h);
    glVertex2f(2 * m_left - 1, 1 - 2 * m_bottom);
    glEnd();
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    m_updated = false;
}

void GlxRenderChannel::ReleaseTexture()
{
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    // With the stored size at zero, the next real frame differs from it, which sends RenderFrame()
    // back to ResizeTexture().
    m_width = 0;
    m_height = 0;
    m_updated = false;
}

} // namespace ztav
