#include "local_platform/packaging/mapped_zip.h"

#include <limits>

namespace platform {

MappedZip::MappedZip(const QString& path)
    : m_file(path)
    , m_zip(&m_buffer)
{}

bool MappedZip::open()
{
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() <= 0 || m_file.size() > std::numeric_limits<int>::max())
        return false;
    const uchar* pages = m_file.map(0, m_file.size());
    if (!pages)
        return false;
    // The bytes stay the file's own: the buffer reads them where they are mapped, and the mapping goes with the file.
    m_bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(pages), int(m_file.size()));
    m_buffer.setBuffer(&m_bytes);
    // Unbuffered, as a buffer in memory needs no other: a buffered device copies its next 16 kB again after each seek.
    return m_buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && m_zip.open(QuaZip::mdUnzip);
}

} // namespace platform
