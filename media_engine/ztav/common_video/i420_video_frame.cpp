/*
 * Keeps three planes together with one size and one set of times. The Create functions check sizes
 * and strides before they touch a plane, and set the new size only once all three planes are
 * ready; if a plane fails, they mark the planes empty and zero the size, so that no half-built
 * picture looks usable. CopyFrame and CloneFrame build on CreateFrame, and the getters for a
 * single plane share FindPlane.
 */
#include "media_engine/ztav/common_video/i420_video_frame.h"

#include "media_engine/ztav/common_video/video_conversion.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace ztav {

namespace {

// Vector code may touch a few bytes after the last row.
constexpr int kPlaneMargin = 128;

// The division keeps stride * rows + margin from overflowing an int; `rows` must not be 0. The
// margin counts as allocated but not as used.
bool CreateEmptyPlane(Plane& plane, int stride, int rows)
{
    if (stride > (std::numeric_limits<int>::max() - kPlaneMargin) / rows)
        return false;
    return plane.CreateEmpty(stride * rows + kPlaneMargin, stride, stride * rows) == 0;
}

} // namespace

int I420VideoFrame::CreateEmptyFrame(int width, int height, int strideY, int strideU, int strideV)
{
    if (CheckDimensions(width, height, strideY, strideU, strideV) != 0)
        return -1;

    auto& [y, u, v] = m_planes;
    if (!CreateEmptyPlane(y, strideY, height) || !CreateEmptyPlane(u, strideU, ChromaSize(height))
        || !CreateEmptyPlane(v, strideV, ChromaSize(height))) {
        ResetSize();
        m_width = m_height = 0;
        return -1;
    }
    m_width = width;
    m_height = height;
    m_timestamp = 0;
    m_ntpTimeMs = 0;
    m_renderTimeMs = 0;
    return 0;
}

int I420VideoFrame::CreateEmptyFrame(int width, int height)
{
    return CreateEmptyFrame(width, height, width, ChromaSize(width), ChromaSize(width));
}

int I420VideoFrame::CreateFrame(int sizeY, const std::uint8_t* bufferY, int sizeU, const std::uint8_t* bufferU,
                                int sizeV, const std::uint8_t* bufferV, int width, int height, int strideY, int strideU,
                                int strideV)
{
    // Null buffers pass this check; Plane::Copy refuses them, which leads to the cleanup below.
    if (sizeY <= 0 || sizeU <= 0 || sizeV <= 0 || CheckDimensions(width, height, strideY, strideU, strideV) != 0)
        return -1;

    auto& [y, u, v] = m_planes;
    if (y.Copy(sizeY, strideY, bufferY) != 0 || u.Copy(sizeU, strideU, bufferU) != 0
        || v.Copy(sizeV, strideV, bufferV) != 0) {
        ResetSize();
        m_width = m_height = 0;
        return -1;
    }
    m_width = width;
    m_height = height;
    return 0;
}

int I420VideoFrame::CopyFrame(const I420VideoFrame& other)
{
    const auto& [y, u, v] = other.m_planes;
    // Hands over allocated rather than used sizes, so the margin after the last row is copied too.
    // A frame that never held a picture has sizes of 0, which CreateFrame refuses before it
    // changes anything here.
    const int result = CreateFrame(y.allocated_size(), y.buffer(), u.allocated_size(), u.buffer(), v.allocated_size(),
                                   v.buffer(), other.m_width, other.m_height, y.stride(), u.stride(), v.stride());
    if (result == 0)
        CopyTimes(other);
    return result;
}

void I420VideoFrame::CopyTimes(const I420VideoFrame& other)
{
    m_timestamp = other.m_timestamp;
    m_ntpTimeMs = other.m_ntpTimeMs;
    m_renderTimeMs = other.m_renderTimeMs;
}

std::unique_ptr<I420VideoFrame> I420VideoFrame::CloneFrame() const
{
    auto clone = std::make_unique<I420VideoFrame>();
    if (clone->CopyFrame(*this) != 0)
        return nullptr;
    return clone;
}

void I420VideoFrame::SwapFrame(I420VideoFrame& other)
{
    // The planes trade their buffers without copying pixels, so a pointer taken from buffer()
    // earlier now belongs to the other frame.
    std::swap(m_planes, other.m_planes);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_timestamp, other.m_timestamp);
    std::swap(m_ntpTimeMs, other.m_ntpTimeMs);
    std::swap(m_renderTimeMs, other.m_renderTimeMs);
}

void I420VideoFrame::WriteToFile(std::FILE* file) const
{
    WriteI420Frame(*this, file);
}

std::uint8_t* I420VideoFrame::buffer(PlaneType type)
{
    // Casting const away is allowed because this overload runs only on a frame that is not const.
    return const_cast<std::uint8_t*>(std::as_const(*this).buffer(type));
}

const std::uint8_t* I420VideoFrame::buffer(PlaneType type) const
{
    const Plane* plane = FindPlane(type);
    return plane ? plane->buffer() : nullptr;
}

int I420VideoFrame::allocated_size(PlaneType type) const
{
    const Plane* plane = FindPlane(type);
    return plane ? plane->allocated_size() : -1;
}

int I420VideoFrame::stride(PlaneType type) const
{
    const Plane* plane = FindPlane(type);
    return plane ? plane->stride() : -1;
}

int I420VideoFrame::set_width(int width)
{
    return SetSize(width, m_height);
}

int I420VideoFrame::set_height(int height)
{
    return SetSize(m_width, height);
}

bool I420VideoFrame::IsZeroSize() const
{
    return std::all_of(m_planes.begin(), m_planes.end(), [](const Plane& plane) { return plane.IsZeroSize(); });
}

void I420VideoFrame::ResetSize()
{
    // Width and height stay as they are, which is why the failure paths above zero them
    // separately.
    for (Plane& plane : m_planes)
        plane.ResetSize();
}

int I420VideoFrame::CheckDimensions(int width, int height, int strideY, int strideU, int strideV)
{
    const bool valid =
        width > 0 && height > 0 && strideY >= width && strideU >= ChromaSize(width) && strideV >= ChromaSize(width);
    return valid ? 0 : -1;
}

const Plane* I420VideoFrame::FindPlane(PlaneType type) const
{
    // A negative value would turn into a huge index, so one comparison covers both ends of the
    // range.
    const auto index = static_cast<std::size_t>(type);
    return index < m_planes.size() ? &m_planes[index] : nullptr;
}

int I420VideoFrame::SetSize(int width, int height)
{
    // The strides of a frame without planes are 0, so it accepts no size.
    if (CheckDimensions(width, height, stride(PlaneType::Y), stride(PlaneType::U), stride(PlaneType::V)) != 0)
        return -1;
    m_width = width;
    m_height = height;
    return 0;
}

} // namespace ztav
