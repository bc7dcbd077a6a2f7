#pragma once

#include "sdk/engine/ffmpeg.h"
#include "sdk/engine/input/data_source.h"

#include <string>
#include <vector>

struct AVAES;

namespace ztmp {

/// Bytes of ours that FFmpeg reads through an I/O context.
class CustomInput
{
public:
    virtual ~CustomInput();
    CustomInput(const CustomInput&) = delete;
    CustomInput& operator=(const CustomInput&) = delete;

    AVIOContext* context() const { return m_context; }

protected:
    /// `origin` is the connection that the bytes come from, if any. FFmpeg finds its options through `context()`, among
    /// them the address to which it was redirected.
    CustomInput(Owned<AVIOContext> origin, bool seekable);

    AVIOContext* origin() const { return m_origin.get(); }

private:
    virtual int read(uint8_t* buffer, int size) = 0;
    virtual int64_t seek(int64_t /*offset*/, int /*whence*/) { return AVERROR(ENOSYS); }

    const Owned<AVIOContext> m_origin;
    AVIOContext* m_context = nullptr;
};

class MemoryInput final : public CustomInput
{
public:
    explicit MemoryInput(std::string bytes, Owned<AVIOContext> origin = nullptr);

private:
    int read(uint8_t* buffer, int size) override;
    int64_t seek(int64_t offset, int whence) override;

    const std::string m_bytes;
    size_t m_position = 0;
};

/// Decrypts an AES-128 segment. Unlike FFmpeg's "crypto" protocol, it does not take a broken connection or a cut file
/// for the segment's end.
class DecryptingInput final : public CustomInput
{
public:
    DecryptingInput(Owned<AVIOContext> encrypted, const HlsKey& key, const HlsKey& iv);

private:
    int read(uint8_t* buffer, int size) override;
    int decryptMore();

    const std::unique_ptr<AVAES, void (*)(void*)> m_cipher;
    HlsKey m_iv;
    std::vector<uint8_t> m_encrypted; ///< Read, but not yet known not to hold the padding.
    std::vector<uint8_t> m_plain;
    size_t m_plainPosition = 0;
    bool m_ended = false;
};

} // namespace ztmp
