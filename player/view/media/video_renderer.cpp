/*
 * Draws video frames with OpenGL as a textured rectangle on black. upload() copies a frame into a
 * texture that is reused while the frame size stays the same; draw() fits it into the viewport and
 * picks the filter by scale: bicubic when enlarged, mipmaps below half size, a plain linear read
 * between. m_frameSize links the two: upload() clears it first and sets it only after the copy, so
 * a frame that could not be stored leaves the picture black.
 */
#include "player/view/media/video_renderer.h"

#include "base/log_stream.h"

#include <QMatrix4x4>
#include <QOpenGLContext>

namespace ztcp {

namespace {

// Attribute locations: build() binds them before linking, and draw() feeds the vertex data to the
// same numbers.
enum Attribute { Vertex = 0, TexCoord = 1 };

// x, y, z, u, v of a triangle fan.
constexpr GLfloat kQuad[4][5] = {{1, -1, 0, 1, 0}, {-1, -1, 0, 0, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
// Scales up to 1.001 count as unscaled: a frame 1920 wide shown at 1921 still takes the bilinear
// program.
constexpr double kSameScale = 0.001;

constexpr char kVertexShader[] = R"(
attribute highp vec4 vertex;
attribute mediump vec2 tex_coord;
uniform mediump mat4 u_matrix;
varying mediump vec2 v_tex_coord;

void main()
{
    gl_Position = u_matrix * vertex;
    v_tex_coord = tex_coord;
})";

// BICUBIC is defined by build(). Halfway between two texels, f is 0.5, before and after are
// -0.0625, next is 0.5625 and inner 1.125, so next / inner puts the middle read at 0.5. This
// relies on the texture's linear filter. Frames in either byte order are uploaded as RGBA, so bgr
// swaps red and blue back, and alpha is fixed at 1 whatever the fourth byte holds.
constexpr char kFragmentShader[] = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_tex;
uniform vec2 u_tex_size;
uniform bool rgba_format;
varying mediump vec2 v_tex_coord;

vec3 texel(float x, float y)
{
    return texture2D(u_tex, vec2(x, y)).rgb;
}

#if BICUBIC
// The Keys cubic with a = -0.5 over 4 x 4 texels. Its two inner weights are positive, so one linear read between the
// inner texels stands for both, and nine reads do for sixteen.
vec3 colorAt(vec2 coord)
{
    vec2 base = coord * u_tex_size - 0.5;
    vec2 f = fract(base);
    vec2 before = f * (-0.5 + f * (1.0 - 0.5 * f));
    vec2 next = f * (0.5 + f * (2.0 - 1.5 * f));
    vec2 after = f * f * (-0.5 + 0.5 * f);
    vec2 inner = 1.0 - before - after;

    vec2 centre = base - f + 0.5;
    vec2 a = (centre - 1.0) / u_tex_size;
    vec2 b = (centre + next / inner) / u_tex_size;
    vec2 c = (centre + 2.0) / u_tex_size;
    return (texel(a.x, a.y) * before.x + texel(b.x, a.y) * inner.x + texel(c.x, a.y) * after.x) * before.y
         + (texel(a.x, b.y) * before.x + texel(b.x, b.y) * inner.x + texel(c.x, b.y) * after.x) * inner.y
         + (texel(a.x, c.y) * before.x + texel(b.x, c.y) * inner.x + texel(c.x, c.y) * after.x) * after.y;
}
#else
vec3 colorAt(vec2 coord)
{
    return texel(coord.x, coord.y);
}
#endif

void main()
{
    vec3 color = colorAt(v_tex_coord);
    gl_FragColor = vec4(rgba_format ? color : color.bgr, 1.0);
})";

/// Logs `failure` unless `succeeded`.
bool check(bool succeeded, const char* failure, const QString& detail = {})
{
    if (!succeeded)
        ztcb::logStream(ztcb::LogLevel::Error).debug().noquote() << "dozerovez:" << failure << detail;
    return succeeded;
}

void build(QOpenGLShaderProgram& program, bool bicubic)
{
    // The shader text starts with a line break, which ends the #define line.
    const QByteArray fragment = "#define BICUBIC " + QByteArray::number(bicubic) + kFragmentShader;
    const bool compiled = program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
                          && program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    if (!check(compiled, "failed to compile shader.", program.log()))
        return;
    // Locations take effect at the next link, so they must be bound before it.
    program.bindAttributeLocation("vertex", Vertex);
    program.bindAttributeLocation("tex_coord", TexCoord);
    check(program.link(), "failed to link shader program.");
}

} // namespace

VideoRenderer::VideoRenderer()
{
    // The gl calls in draw() go through the functions that this resolves for the current context.
    initializeOpenGLFunctions();
    createQuad();
    build(m_bilinear, false);
    build(m_bicubic, true);
}

void VideoRenderer::createQuad()
{
    if (check(m_quad.create(), "can't create vbo.") && check(m_quad.bind(), "failed to bind vbo."))
        m_quad.allocate(kQuad, sizeof kQuad);
}

void VideoRenderer::allocateTexture(const QSize& size)
{
    // Allocated storage cannot change its size, so a new frame size needs a new texture.
    m_texture.destroy();
    if (!check(m_texture.create(), "failed to create texture."))
        return;
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // OpenGL ES 2 takes only unsized texture formats.
    const bool unsizedOnly = context->isOpenGLES() && context->format().majorVersion() <= 2;
    m_texture.setFormat(unsizedOnly ? QOpenGLTexture::RGBAFormat : QOpenGLTexture::RGBA8_UNorm);
    m_texture.setSize(size.width(), size.height());
    m_texture.setMipLevels(m_texture.maximumMipLevels());
    // Otherwise every setData() would rebuild the smaller levels; draw() does so only when it
    // reads them.
    m_texture.setAutoMipMapGenerationEnabled(false);
    // Reads near the border reach past the picture, and repeating would bring in colours from the
    // opposite edge.
    m_texture.setWrapMode(QOpenGLTexture::ClampToEdge);
    m_texture.setMagnificationFilter(QOpenGLTexture::Linear);
    m_texture.allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    check(m_texture.isStorageAllocated(), "failed to allocate texture storage.");
}

void VideoRenderer::upload(const ztcm::VideoFrame& frame)
{
    m_frameSize = {};
    if (frame.data.isEmpty())
        return;
    if (!m_texture.isStorageAllocated() || QSize(m_texture.width(), m_texture.height()) != frame.size)
        allocateTexture(frame.size);
    if (!m_texture.isStorageAllocated())
        return;

    // setData() is given no length and reads 4 bytes a pixel, so the data must match the size;
    // VideoWidget::setVideoFrame drops frames that do not.
    m_texture.setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, frame.data.constData());
    m_frameSize = frame.size;
    m_rgba = frame.format == ztcm::VideoFrame::Format::Rgba;
    m_mipmapsStale = true;
}

void VideoRenderer::draw(const QSizeF& viewport)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_frameSize.isEmpty() || viewport.isEmpty())
        return;

    // A 1920 x 1080 frame in a 960 x 960 viewport is shown at 960 x 540, with bars of 210 above
    // and below. The scale is 0.5, which still takes the linear read without mipmaps.
    const QSizeF shown = QSizeF(m_frameSize).scaled(viewport, Qt::KeepAspectRatio);
    const double scale = shown.width() / m_frameSize.width();
    QOpenGLShaderProgram& program = scale > 1 + kSameScale ? m_bicubic : m_bilinear;
    if (!program.isLinked() || !check(program.bind(), "failed to bind program.")
        || !check(m_quad.bind(), "failed to bind vbo."))
        return;

    // Mipmaps are costly to rebuild for every frame, and a linear read misses no texel down to half the size.
    const bool mipmapped = scale < 0.5;
    // The flag is cleared only when the levels are really rebuilt, so it outlasts draws at larger
    // scales, and redrawing the same frame costs no second rebuild.
    if (mipmapped && std::exchange(m_mipmapsStale, false))
        m_texture.generateMipMaps();
    // The texture remembers its filter, so it is set at each draw; a mipmap filter left over from
    // a smaller view could read levels of an older frame.
    m_texture.setMinificationFilter(mipmapped ? QOpenGLTexture::LinearMipMapLinear : QOpenGLTexture::Linear);
    m_texture.bind();

    QMatrix4x4 matrix;
    matrix.ortho(-1, 1, 1, -1, -1, 1); // puts the frame's first row at the top
    matrix.scale(float(shown.width() / viewport.width()), float(shown.height() / viewport.height()));
    program.setUniformValue("u_matrix", matrix);
    program.setUniformValue("u_tex", 0);
    // Only the bicubic program uses this size; in the other the uniform is not active and the call
    // has no effect.
    program.setUniformValue("u_tex_size", m_frameSize);
    program.setUniformValue("rgba_format", GLint(m_rgba));
    program.enableAttributeArray(Vertex);
    program.enableAttributeArray(TexCoord);
    // Offsets and stride are bytes in m_quad, which must still be bound: a corner takes 20 bytes,
    // with its texture coordinates from byte 12.
    program.setAttributeBuffer(Vertex, GL_FLOAT, 0, 3, sizeof kQuad[0]);
    program.setAttributeBuffer(TexCoord, GL_FLOAT, 3 * sizeof(GLfloat), 2, sizeof kQuad[0]);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

} // namespace ztcp
