#pragma once

#include "media/video_frame.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

namespace ztcp {

/// The OpenGL objects of a VideoWidget. Its context must be current at every call, and at both ends of its life.
/// Failures are logged and leave the picture black.
class VideoRenderer : private QOpenGLFunctions
{
public:
    VideoRenderer();

    void upload(const ztcm::VideoFrame& frame);
    /// Fits the last frame into a viewport of that many pixels.
    void draw(const QSizeF& viewport);

private:
    void createQuad();
    void allocateTexture(const QSize& size);

    QOpenGLBuffer m_quad;
    QOpenGLTexture m_texture{QOpenGLTexture::Target2D};
    // Two programs rather than one with a switch, because a software rasteriser pays for both sides of a branch.
    QOpenGLShaderProgram m_bilinear;
    QOpenGLShaderProgram m_bicubic;
    /// Empty while there is no picture.
    QSize m_frameSize;
    bool m_rgba = false;
    bool m_mipmapsStale = true;
};

} // namespace ztcp
