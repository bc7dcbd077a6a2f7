/*
 * Saves a packed I420 picture by padding its planes and feeding them to libjpeg as raw data, which
 * skips the library's own colour conversion and downsampling. Encode owns the file, the planes and
 * the compressor, while Compress makes the calls that may end in a jump, so the cleanup in Encode
 * runs after success and failure alike.
 */
#include "media_engine/ztav/common_video/jpeg_file_writer.h"

#include "media_engine/ztav/common_video/video_types.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include <jpeglib.h>

namespace ztav {

namespace {

constexpr std::size_t kMaxFileNameLength = 256;
// With 4:2:0 sampling libjpeg takes 16 luma rows together with 8 rows of each chroma plane.
constexpr int kStripRows = 16;

/// A plane grown to whole blocks by repeating its edges: libjpeg reads raw data block by block.
class PaddedPlane
{
public:
    // Needs packed rows and at least one pixel. A 100x50 plane with blocks of 16 grows to 112x64:
    // each row repeats its last pixel 12 times, and row 49 is repeated 14 times.
    PaddedPlane(const std::uint8_t* pixels, int width, int height, int blockSize)
    {
        const auto stride = static_cast<std::size_t>(AlignUp(width, blockSize));
        const int rows = AlignUp(height, blockSize);
        // Sized once before any row pointer is taken, as a later reallocation would leave m_rows
        // dangling.
        m_pixels.resize(stride * static_cast<std::size_t>(rows));
        JSAMPLE* row = m_pixels.data();
        for (int y = 0; y < rows; ++y, row += stride) {
            const std::uint8_t* source = pixels + std::ptrdiff_t{width} * std::min(y, height - 1);
            std::fill(std::copy_n(source, width, row), row + stride, source[width - 1]);
            m_rows.push_back(row);
        }
    }

    JSAMPARRAY RowsFrom(JDIMENSION y) { return m_rows.data() + y; }

private:
    std::vector<JSAMPLE> m_pixels;
    std::vector<JSAMPROW> m_rows;
};

using Planes = std::array<PaddedPlane, 3>;

Planes PadPlanes(const std::uint8_t* y, int width, int height)
{
    const std::uint8_t* u = y + width * height;
    const std::uint8_t* v = u + ChromaSize(width) * ChromaSize(height);
    return {PaddedPlane(y, width, height, kStripRows),
            PaddedPlane(u, ChromaSize(width), ChromaSize(height), kStripRows / 2),
            PaddedPlane(v, ChromaSize(width), ChromaSize(height), kStripRows / 2)};
}

// libjpeg requires that error_exit does not return, and its default handler ends the process.
[[noreturn]] void JpegErrorExit(j_common_ptr compressor)
{
    std::longjmp(*static_cast<std::jmp_buf*>(compressor->client_data), 1);
}

// libjpeg leaves this function by longjmp on errors, so it holds no object with a destructor.
bool Compress(jpeg_compress_struct& compressor, const VideoFrame& picture, Planes& planes, std::FILE* file)
{
    std::jmp_buf recovery;
    // Set before jpeg_create_compress, which can already fail and needs the way back.
    compressor.client_data = &recovery;
    if (setjmp(recovery) != 0)
        return false;

    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = picture.width;
    compressor.image_height = picture.height;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_YCbCr;
    // Needs in_color_space to be set, and resets raw_data_in, so that flag has to follow.
    jpeg_set_defaults(&compressor); // includes the 4:2:0 sampling
    compressor.raw_data_in = TRUE;

    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        const JDIMENSION y = compressor.next_scanline;
        // For a height of 50 the last strip starts at y = 48 and reads up to row 63, which exists
        // only through the padding.
        JSAMPARRAY strip[] = {planes[0].RowsFrom(y), planes[1].RowsFrom(y / 2), planes[2].RowsFrom(y / 2)};
        jpeg_write_raw_data(&compressor, strip, kStripRows);
    }
    jpeg_finish_compress(&compressor);
    return true;
}

} // namespace

int JpegFileWriter::SetFileName(const char* fileName)
{
    if (!fileName)
        return -1;
    m_fileName = std::string_view(fileName).substr(0, kMaxFileNameLength);
    return 0;
}

int JpegFileWriter::Encode(const VideoFrame& picture) const
{
    if (!picture.buffer || picture.width == 0 || picture.height == 0
        || std::max(picture.width, picture.height) > JPEG_MAX_DIMENSION)
        return -1;
    const auto width = static_cast<int>(picture.width);
    const auto height = static_cast<int>(picture.height);
    if (picture.capacity < std::int64_t{width} * height + std::int64_t{2} * ChromaSize(width) * ChromaSize(height))
        return -1;

    // Padding before the file is opened means that a failed allocation leaves no file open.
    Planes planes = PadPlanes(picture.buffer, width, height);
    std::FILE* file = std::fopen(m_fileName.c_str(), "wb");
    if (!file)
        return -2;

    jpeg_error_mgr errors{};
    // Zeroed so that jpeg_destroy_compress can run even when creation failed early.
    jpeg_compress_struct compressor{};
    compressor.err = jpeg_std_error(&errors);
    errors.error_exit = JpegErrorExit;
    const bool compressed = Compress(compressor, picture, planes, file);
    jpeg_destroy_compress(&compressor);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    return compressed && closed ? 0 : -1;
}

} // namespace ztav
