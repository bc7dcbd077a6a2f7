/*
 * Finds a recording's length by walking back from the file's end: the last four bytes give the
 * size of the final tag, and that size leads to the tag's header, whose time is the answer.
 */
#include "media_engine/ztav/modules/media_file/ztm_duration.h"

#include "media_engine/ztav/modules/media_file/file_format.h"
#include "media_engine/ztav/modules/media_file/ztm_format.h"

#include <cstdio>
#include <memory>

namespace ztav {

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadAt(std::FILE* file, long fromEnd, std::uint8_t* buffer, std::size_t size)
{
    return std::fseek(file, -fromEnd, SEEK_END) == 0 && std::fread(buffer, 1, size, file) == size;
}

} // namespace

int ZtmFileDurationMs(const char* path, std::uint32_t* durationMs, int fileFormat)
{
    if (!durationMs || !path || fileFormat != static_cast<int>(FileFormat::Ztm))
        return -1;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return -1;

    std::uint8_t size[ztm::kTagSizeSize];
    if (!ReadAt(file.get(), static_cast<long>(sizeof size), size, sizeof size))
        return -1;
    const std::uint32_t lastTagSize = ztm::Get32(size);
    // A zero here is the previous-tag size that follows the file header, so the file holds no tag.
    if (lastTagSize == 0) {
        *durationMs = 0;
        return 0;
    }
    std::uint8_t header[ztm::kTagHeaderSize];
    // The bound comes first and keeps the seek small. An empty closing tag has size 11, so its
    // header starts 15 bytes before the end, and 0 + 11 matches.
    if (lastTagSize > ztm::kTagHeaderSize + ztm::kMaxTagPayload
        || !ReadAt(file.get(), static_cast<long>(lastTagSize + ztm::kTagSizeSize), header, sizeof header)
        || ztm::Get24(header + 1) + ztm::kTagHeaderSize != lastTagSize)
        return -1;
    *durationMs = ztm::Get16(header + 4) * 10;
    return 0;
}

} // namespace ztav
