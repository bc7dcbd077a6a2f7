#pragma once

#include "media_engine/ztav/system_wrappers/rw_lock.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <cstdio>
#include <memory>
#include <string>

namespace ztav {

/// A stdio stream that any thread may use. Integer results are 0 or -1 unless stated.
class EngineFile final : public ReadStream, public WriteStream
{
public:
    /// Including the terminator.
    static constexpr size_t kMaxFileNameSize = 1024;

    static std::unique_ptr<EngineFile> Create() { return std::make_unique<EngineFile>(); }
    ~EngineFile() override;

    /// A failure leaves the file that was open as it was. Refused while a borrowed stream is held.
    int OpenFile(const char* name, bool readOnly, bool loop = false, bool text = false);
    int OpenFromHandle(FILE* stream, bool takeOwnership, bool readOnly, bool loop = false);
    int CloseFile();
    bool IsOpen() const;
    /// Copies the name, cut to fit; -1 when no named file is open.
    int FileName(char* buffer, size_t size) const;

    /// A short read closes a file that does not loop.
    int Read(void* buffer, size_t length) override;
    /// True from a short read until the file is rewound or opened again.
    bool EndOfStream() const override;
    /// Refused for a read-only file that does not loop.
    int Rewind() override;

    /// Write() refuses what would take the file past this size; 0 is no limit.
    int SetMaxFileSize(size_t bytes);
    /// A write of which nothing gets through closes the file.
    bool Write(const void* buffer, size_t length) override;
    /// The characters written, or -1.
    int WriteText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int Flush();

private:
    void Adopt(FILE* stream, bool owned, bool readOnly, bool loop);
    void Close();

    mutable RWLock m_lock;
    FILE* m_stream = nullptr;
    bool m_ownsStream = true;
    bool m_readOnly = false;
    bool m_looping = false;
    bool m_ended = false;
    size_t m_maxSize = 0;
    size_t m_bytesWritten = 0;
    std::string m_name;
};

} // namespace ztav
