#include "local_platform/packaging/zip_file.h"

#include <quazip/quazip.h>
#include <quazip/unzip.h>

#include <QTextCodec>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace platform {

/// The file as a device that answers small reads from one block of it held in memory, and reads larger ones directly.
class ZipFile::Blocks : public QIODevice
{
public:
    explicit Blocks(const QString& path)
        : m_file(path)
    {}

    bool openFile()
    {
        return m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && m_file.size() > 0
               && QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char* data, qint64 count) override
    {
        const qint64 at = pos();
        if (count >= kBlockBytes)
            return readAt(at, data, count);
        if (at < m_blockStart || at + count > m_blockStart + m_block.size()) {
            const qint64 blockBytes = std::clamp<qint64>(size() - at, count, kBlockBytes);
            m_block.resize(int(blockBytes));
            const qint64 read = readAt(at, m_block.data(), blockBytes);
            m_block.resize(int(std::max<qint64>(read, 0)));
            m_blockStart = at;
            if (read < 0)
                return -1;
        }
        count = std::min(count, m_blockStart + m_block.size() - at);
        std::copy_n(m_block.constData() + (at - m_blockStart), count, data);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kBlockBytes = 64 << 10;

    qint64 readAt(qint64 at, char* data, qint64 count) const
    {
        qint64 done = 0;
        while (done < count) {
            const ssize_t read = ::pread(m_file.handle(), data + done, size_t(count - done), off_t(at + done));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return read < 0 && done == 0 ? -1 : done;
            done += read;
        }
        return done;
    }

    QFile m_file;
    QByteArray m_block;
    qint64 m_blockStart = 0;
};

ZipFile::ZipFile(const QString& path)
    : m_blocks(std::make_unique<Blocks>(path))
    , m_zip(std::make_unique<QuaZip>(m_blocks.get()))
{}

ZipFile::~ZipFile() = default;

bool ZipFile::open(quint64 maxEntries)
{
    if (!m_blocks->openFile() || !m_zip->open(QuaZip::mdUnzip))
        return false;
    // Opening reads the end record, and the zip64 one where the zip has it.
    unz_global_info64 global{};
    return unzGetGlobalInfo64(m_zip->getUnzFile(), &global) == UNZ_OK && global.number_entry <= maxEntries;
}

bool ZipFile::forEachEntry(const std::function<bool(const Entry&)>& visit)
{
    unzFile zip = m_zip->getUnzFile();
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        const std::optional<Entry> entry = currentEntry();
        if (!entry || !visit(*entry))
            return false;
    }
    return step == UNZ_END_OF_LIST_OF_FILE;
}

std::optional<ZipFile::Entry> ZipFile::currentEntry()
{
    unzFile zip = m_zip->getUnzFile();
    // A name's length is two bytes in the zip, so a name fits the buffer whole.
    if (m_name.isEmpty())
        m_name.resize(std::numeric_limits<quint16>::max());
    unz_file_info64 info{};
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(zip, &info, m_name.data(), uLong(m_name.size()), nullptr, 0, nullptr, 0) != UNZ_OK
        || unzGetFilePos64(zip, &position) != UNZ_OK)
        return std::nullopt;
    const char* name = m_name.constData();
    const int length = int(info.size_filename);
    Entry entry;
    // As the zip library itself names entries, but whole: a zero byte within a name stays in it.
    entry.name = info.flag & UNZ_ENCODING_UTF8 ? QString::fromUtf8(name, length)
                                               : m_zip->getFileNameCodec()->toUnicode(name, length);
    entry.size = info.uncompressed_size;
    entry.directoryOffset = position.pos_in_zip_directory;
    entry.number = position.num_of_file;
    return entry;
}

std::optional<QByteArray> ZipFile::read(const Entry& entry)
{
    unzFile zip = m_zip->getUnzFile();
    unz64_file_pos position{entry.directoryOffset, entry.number};
    if (entry.size > quint64(std::numeric_limits<int>::max()) || unzGoToFilePos64(zip, &position) != UNZ_OK
        || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray bytes(int(entry.size), Qt::Uninitialized);
    int done = 0;
    for (int count = 1; done < bytes.size() && count > 0; done += count)
        count = std::max(0, unzReadCurrentFile(zip, bytes.data() + done, unsigned(bytes.size() - done)));
    // The checksum is compared only once the stated size has been read whole.
    const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && done == bytes.size();
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace platform
