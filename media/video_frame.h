#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSize>

namespace ztcm {

/// One picture. Copies share the pixels.
struct VideoFrame
{
    /// The order of a pixel's bytes in memory.
    enum class Format { Bgra = 0, Rgba = 1 };

    static constexpr int kBytesPerPixel = 4;

    Format format = Format::Bgra;
    QByteArray data; ///< Rows from top to bottom without gaps; empty for no picture.
    QSize size;
};

} // namespace ztcm

Q_DECLARE_METATYPE(ztcm::VideoFrame)
