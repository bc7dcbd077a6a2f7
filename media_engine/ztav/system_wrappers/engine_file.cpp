#include "media_engine/ztav/system_wrappers/engine_file.h"

#include <cstdarg>
#include <cstring>

namespace ztav {

EngineFile::~EngineFile()
{
    Close();
}

int EngineFile::OpenFile(const char* name, bool readOnly, bool loop, bool text)
{
    const WriteLockScope lock(m_lock);
    if ((m_stream && !m_ownsStream) || !name || std::strlen(name) >= kMaxFileNameSize)
        return -1;

    // "e": the programs that the editor starts do not inherit the file.
    const char* mode = readOnly ? (text ? "rte" : "rbe") : (text ? "wte" : "wbe");
    FILE* stream = std::fopen(name, mode);
    if (!stream)
        return -1;
    Adopt(stream, true, readOnly, loop);
    m_name = name;
    return 0;
}

int EngineFile::OpenFromHandle(FILE* stream, bool takeOwnership, bool readOnly, bool loop)
{
    const WriteLockScope lock(m_lock);
    if (!stream || (m_stream && !m_ownsStream))
        return -1;
    Adopt(stream, takeOwnership, readOnly, loop);
    return 0;
}

int EngineFile::CloseFile()
{
    const WriteLockScope lock(m_lock);
    Close();
    return 0;
}

bool EngineFile::IsOpen() const
{
    const ReadLockScope lock(m_lock);
    return m_stream != nullptr;
}

int EngineFile::FileName(char* buffer, size_t size) const
{
    const ReadLockScope lock(m_lock);
    if (m_name.empty() || !buffer || size == 0)
        return -1;
    buffer[m_name.copy(buffer, size - 1)] = '\0';
    return 0;
}

int EngineFile::Read(void* buffer, size_t length)
{
    const WriteLockScope lock(m_lock);
    if (!m_stream)
        return -1;
    const size_t count = std::fread(buffer, 1, length, m_stream);
    if (count < length) {
        m_ended = true;
        if (!m_looping)
            Close();
    }
    return static_cast<int>(count);
}

bool EngineFile::EndOfStream() const
{
    const ReadLockScope lock(m_lock);
    return m_ended;
}

int EngineFile::Rewind()
{
    const WriteLockScope lock(m_lock);
    if (!m_stream || (m_readOnly && !m_looping) || std::fseek(m_stream, 0, SEEK_SET) != 0)
        return -1;
    m_bytesWritten = 0;
    m_ended = false;
    return 0;
}

int EngineFile::SetMaxFileSize(size_t bytes)
{
    const WriteLockScope lock(m_lock);
    m_maxSize = bytes;
    return 0;
}

bool EngineFile::Write(const void* buffer, size_t length)
{
    const WriteLockScope lock(m_lock);
    if (!buffer || m_readOnly || !m_stream)
        return false;
    if (m_maxSize > 0 && m_bytesWritten + length > m_maxSize) {
        std::fflush(m_stream);
        return false;
    }

    const size_t count = std::fwrite(buffer, 1, length, m_stream);
    m_bytesWritten += count;
    if (count == 0 && length > 0)
        Close();
    return count == length;
}

int EngineFile::WriteText(const char* format, ...)
{
    const WriteLockScope lock(m_lock);
    if (!format || m_readOnly || !m_stream)
        return -1;

    va_list arguments;
    va_start(arguments, format);
    const int count = std::vfprintf(m_stream, format, arguments);
    va_end(arguments);
    if (count >= 0)
        return count;
    Close();
    return -1;
}

int EngineFile::Flush()
{
    const WriteLockScope lock(m_lock);
    return m_stream ? std::fflush(m_stream) : -1;
}

void EngineFile::Adopt(FILE* stream, bool owned, bool readOnly, bool loop)
{
    if (m_stream && m_stream != stream)
        std::fclose(m_stream);
    m_stream = stream;
    m_ownsStream = owned;
    m_readOnly = readOnly;
    m_looping = loop;
    m_ended = false;
    m_bytesWritten = 0;
}

void EngineFile::Close()
{
    if (m_stream && m_ownsStream)
        std::fclose(m_stream);
    m_stream = nullptr;
    m_name.clear();
}

} // namespace ztav
