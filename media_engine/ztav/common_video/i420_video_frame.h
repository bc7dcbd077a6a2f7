#pragma once

#include "media_engine/ztav/common_video/plane.h"
#include "media_engine/ztav/common_video/video_types.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace ztav {

/// An uncompressed picture in three 4:2:0 planes, with its times. Recreating a frame at the same size allocates
/// nothing. Used by one thread at a time. Operations answer 0 or -1.
class I420VideoFrame
{
public:
    I420VideoFrame() = default;
    I420VideoFrame(const I420VideoFrame&) = delete;
    I420VideoFrame& operator=(const I420VideoFrame&) = delete;

    /// Frames are not reference counted: both answer -1.
    int AddRef() { return -1; }
    int Release() { return -1; }

    /// Makes room for a picture, leaving its pixels undefined, and clears the times.
    int CreateEmptyFrame(int width, int height, int strideY, int strideU, int strideV);
    /// The same with tightly packed rows.
    int CreateEmptyFrame(int width, int height);
    /// Copies a picture from three buffers and leaves the times as they are.
    int CreateFrame(int sizeY, const std::uint8_t* bufferY, int sizeU, const std::uint8_t* bufferU, int sizeV,
                    const std::uint8_t* bufferV, int width, int height, int strideY, int strideU, int strideV);
    /// Copies picture and times.
    int CopyFrame(const I420VideoFrame& other);
    void CopyTimes(const I420VideoFrame& other);
    /// Null for a frame that never held a picture.
    std::unique_ptr<I420VideoFrame> CloneFrame() const;
    void SwapFrame(I420VideoFrame& other);

    /// Appends the three planes without their row padding.
    void WriteToFile(std::FILE* file) const;

    std::uint8_t* buffer(PlaneType type);
    const std::uint8_t* buffer(PlaneType type) const;
    int allocated_size(PlaneType type) const;
    int stride(PlaneType type) const;

    /// Both refuse a size that the current strides cannot hold.
    int set_width(int width);
    int set_height(int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// The media timestamp, in the unit of the frame's source.
    void set_timestamp(std::uint32_t timestamp) { m_timestamp = timestamp; }
    std::uint32_t timestamp() const { return m_timestamp; }
    void set_ntp_time_ms(std::int64_t timeMs) { m_ntpTimeMs = timeMs; }
    std::int64_t ntp_time_ms() const { return m_ntpTimeMs; }
    /// When the frame is due on screen.
    void set_render_time_ms(std::int64_t timeMs) { m_renderTimeMs = timeMs; }
    std::int64_t render_time_ms() const { return m_renderTimeMs; }

    bool IsZeroSize() const;
    /// Marks the frame as empty but keeps its buffers.
    void ResetSize();

    /// Frames live in main memory, so there is no handle.
    void* native_handle() const { return nullptr; }

    static int CheckDimensions(int width, int height, int strideY, int strideU, int strideV);

private:
    const Plane* FindPlane(PlaneType type) const;
    int SetSize(int width, int height);

    std::array<Plane, 3> m_planes;
    int m_width = 0;
    int m_height = 0;
    std::uint32_t m_timestamp = 0;
    std::int64_t m_ntpTimeMs = 0;
    std::int64_t m_renderTimeMs = 0;
};

} // namespace ztav
