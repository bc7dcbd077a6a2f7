#pragma once

#include <cstddef>

namespace ztav {

class ReadStream
{
public:
    virtual ~ReadStream() = default;

    /// The bytes read, or -1.
    virtual int Read(void* buffer, size_t length) = 0;
    virtual bool EndOfStream() const { return false; }
    /// 0, or -1 when the stream cannot start over.
    virtual int Rewind() { return -1; }
};

class WriteStream
{
public:
    virtual ~WriteStream() = default;

    /// True when all of it was written.
    virtual bool Write(const void* buffer, size_t length) = 0;
    /// 0, or -1 when the stream cannot start over.
    virtual int Rewind() { return -1; }
};

} // namespace ztav
