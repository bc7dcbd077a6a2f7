#pragma once

#include "media_engine/ztav/common_video/video_frame.h"

#include <string>

namespace ztav {

/// Saves pictures as a JPEG file.
class JpegFileWriter
{
public:
    /// Keeps the first 256 bytes of the name. Answers -1 for null.
    int SetFileName(const char* fileName);

    /// Writes a tightly packed I420 picture. Answers -1 for a bad picture or a failed write, and -2 if the file cannot
    /// be opened.
    int Encode(const VideoFrame& picture) const;

private:
    std::string m_fileName = "Snapshot.jpg";
};

} // namespace ztav
