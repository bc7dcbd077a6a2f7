#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"

#include <tuple>

namespace ztav {

/// The six arguments by which libyuv takes an I420 picture: each plane followed by its stride.
template <typename Frame>
auto YuvPlanes(Frame& frame)
{
    return std::tuple(frame.buffer(PlaneType::Y), frame.stride(PlaneType::Y), frame.buffer(PlaneType::U),
                      frame.stride(PlaneType::U), frame.buffer(PlaneType::V), frame.stride(PlaneType::V));
}

/// Calls a libyuv function with the members of all the tuples as its arguments.
template <typename Function, typename... Tuples>
auto YuvCall(Function function, Tuples... arguments)
{
    return std::apply(function, std::tuple_cat(arguments...));
}

} // namespace ztav
