/*
 * Keeps a buffer as large as the file and fills it block by block on demand. A flag for each block
 * tells whether its bytes are there, so asking twice for a piece reads it once. The descriptor
 * stays open for later reads until the object goes.
 */
#include "font_kit/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ztfont {
namespace {

/// Big enough that a run of glyphs costs a few reads, small enough that scattered glyphs read little beside them.
constexpr size_t kBlockSize = 16 * 1024;

} // namespace

FontFile::FontFile(const std::string& path)
    : m_descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    const auto fail = [this](const char* what) {
        if (m_descriptor >= 0)
            close(m_descriptor);
        throw ReadError(what);
    };
    struct stat status = {};
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        fail("cannot read the font file");
    m_size = static_cast<size_t>(status.st_size);
    if (m_size == 0)
        return;
    m_bytes = new uint8_t[m_size];
    // Rounded up, so a partial last block has its flag: 40000 bytes take 3 blocks.
    m_blocksRead.resize((m_size + kBlockSize - 1) / kBlockSize);
}

FontFile::~FontFile()
{
    delete[] m_bytes;
    if (m_descriptor >= 0)
        close(m_descriptor);
}

void FontFile::Read(ReadableFontData piece)
{
    // An empty piece has no last byte, and the subtraction below could wrap.
    if (piece.Length() == 0)
        return;
    const size_t offset = reinterpret_cast<const uint8_t*>(piece.Bytes().data()) - m_bytes;
    // The block of the piece's last byte: 1000 bytes at 16000 end at 16999, so blocks 0 and 1 are
    // needed.
    const size_t lastBlock = (offset + piece.Length() - 1) / kBlockSize;
    // One read for each run of blocks that were not read.
    for (size_t block = offset / kBlockSize; block <= lastBlock;) {
        if (m_blocksRead[block]) {
            ++block;
            continue;
        }
        size_t end = block + 1;
        while (end <= lastBlock && !m_blocksRead[end])
            ++end;
        ReadBlocks(block, end);
        block = end;
    }
}

void FontFile::ReadBlocks(size_t first, size_t end)
{
    const size_t start = first * kBlockSize;
    // The last block may end early, at the file's size.
    const size_t length = std::min(end * kBlockSize, m_size) - start;
    for (size_t done = 0; done < length;) {
        const ssize_t count = pread(m_descriptor, m_bytes + start + done, length - done, start + done);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of zero means the file now ends before its recorded size; going on would loop
        // forever.
        if (count <= 0)
            throw ReadError("the font file is cut short");
        done += count;
    }
    // Set only after the whole run has arrived, so blocks of a failed read do not pass for read.
    std::fill(m_blocksRead.begin() + first, m_blocksRead.begin() + end, true);
}

} // namespace ztfont
