#pragma once

#include "media_engine/ztav/modules/video_capture/video_capture.h"

#include <string>
#include <vector>

namespace ztav::v4l2 {

/// A capture device node of the kernel's video interface, as the camera list names it.
struct Camera
{
    std::string node; ///< The unique id: "/dev/video0".
    std::string name; ///< The driver's card name.
};

/// Every node that captures video, in node order.
std::vector<Camera> ListCameras();

/// The node's formats that map to raw types of the engine, at each discrete frame size.
std::vector<VideoCaptureCapability> Formats(const std::string& node);

/// An ioctl() that is tried again when a signal interrupts it.
int Ioctl(int fd, unsigned long request, void* argument);

/// The raw type of a V4L2 pixel format; Unknown for one the engine does not take.
RawVideoType RawTypeOf(std::uint32_t pixelFormat);
std::uint32_t PixelFormatOf(RawVideoType type);

} // namespace ztav::v4l2
