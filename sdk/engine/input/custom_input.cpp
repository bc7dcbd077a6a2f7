/*
 * Feeds FFmpeg bytes that this code holds or produces, by way of an AVIOContext whose callbacks
 * forward to virtual methods. One subclass serves a string from memory and can seek; the other
 * pulls ciphertext from its origin connection and hands out plain bytes in order. In the latter,
 * data moves from the origin to m_encrypted, is decrypted into m_plain, and is copied from there
 * to FFmpeg's buffer. The context keeps a raw pointer to its object, so the object must stay in
 * place while FFmpeg uses the context.
 */
#include "sdk/engine/input/custom_input.h"

#include <algorithm>
#include <cstring>
#include <new>

extern "C" {
#include <libavutil/aes.h>
}

namespace ztmp {
namespace {

constexpr int kBufferSize = 32 * 1024;
constexpr size_t kBlock = sizeof(HlsKey);

} // namespace

CustomInput::CustomInput(Owned<AVIOContext> origin, bool seekable)
    : m_origin(std::move(origin))
{
    static const AVClass kClass = [] {
        AVClass description{};
        description.class_name = "CustomInput";
        description.item_name = av_default_item_name;
        description.version = LIBAVUTIL_VERSION_INT;
        // Yields the origin once and then null, which ends FFmpeg's walk over the children.
        description.child_next = [](void* context, void* previous) -> void* {
            return previous ? nullptr : static_cast<CustomInput*>(static_cast<AVIOContext*>(context)->opaque)->origin();
        };
        return description;
    }();
    const auto read = [](void* input, uint8_t* buffer, int size) {
        return static_cast<CustomInput*>(input)->read(buffer, size);
    };
    const auto seek = [](void* input, int64_t offset, int whence) {
        return static_cast<CustomInput*>(input)->seek(offset, whence);
    };

    // The buffer has to come from av_malloc, because FFmpeg may free or replace it later.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    m_context =
        buffer ? avio_alloc_context(buffer, kBufferSize, 0, this, read, nullptr, seekable ? +seek : nullptr) : nullptr;
    // The destructor does not run when a constructor throws, so the buffer is released here;
    // av_free accepts null.
    if (!m_context) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    m_context->av_class = &kClass;
}

CustomInput::~CustomInput()
{
    // Freeing the context leaves its buffer alone, and FFmpeg may have swapped the first one, so
    // the current one goes first.
    av_freep(&m_context->buffer);
    avio_context_free(&m_context);
}

MemoryInput::MemoryInput(std::string bytes, Owned<AVIOContext> origin)
    : CustomInput(std::move(origin), true)
    , m_bytes(std::move(bytes))
{}

int MemoryInput::read(uint8_t* buffer, int size)
{
    // copy() throws if the position lies past the end; seek() rules that out. At the very end it
    // copies nothing, which becomes AVERROR_EOF.
    const size_t count = m_bytes.copy(reinterpret_cast<char*>(buffer), size, m_position);
    m_position += count;
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
}

int64_t MemoryInput::seek(int64_t offset, int whence)
{
    const auto size = static_cast<int64_t>(m_bytes.size());
    if (whence == AVSEEK_SIZE)
        return size;
    if (whence != SEEK_SET || offset < 0 || offset > size)
        return AVERROR(EINVAL);
    m_position = static_cast<size_t>(offset);
    return offset;
}

DecryptingInput::DecryptingInput(Owned<AVIOContext> encrypted, const HlsKey& key, const HlsKey& iv)
    : CustomInput(std::move(encrypted), false)
    , m_cipher(av_aes_alloc(), av_free)
    , m_iv(iv)
{
    if (!m_cipher)
        throw std::bad_alloc();
    av_aes_init(m_cipher.get(), key.data(), kBlock * 8, 1);
}

int DecryptingInput::read(uint8_t* buffer, int size)
{
    // One decryptMore() may yield nothing: with 16 bytes held, (16 - 1) / 16 is 0 blocks, so it
    // must be asked again.
    while (m_plainPosition == m_plain.size()) {
        if (const int result = m_ended ? AVERROR_EOF : decryptMore(); result < 0)
            return result;
    }
    const size_t count = std::min<size_t>(size, m_plain.size() - m_plainPosition);
    std::memcpy(buffer, m_plain.data() + m_plainPosition, count);
    m_plainPosition += count;
    return static_cast<int>(count);
}

int DecryptingInput::decryptMore()
{
    uint8_t chunk[kBufferSize];
    const int count = avio_read_partial(origin(), chunk, sizeof chunk);
    if (count < 0 && count != AVERROR_EOF)
        return count;
    // At the end exactly one block must be left over. An empty or cut ciphertext leaves another
    // amount and is reported as invalid data.
    m_ended = count <= 0;
    if (!m_ended)
        m_encrypted.insert(m_encrypted.end(), chunk, chunk + count);
    else if (m_encrypted.size() != kBlock)
        return AVERROR_INVALIDDATA;

    // Until the end is seen, the last block stays back.
    const size_t blocks = m_ended ? 1 : (m_encrypted.size() - 1) / kBlock;
    // With 40 bytes held, (40 - 1) / 16 = 2 blocks are decrypted and 8 bytes wait; with 32, one
    // block is decrypted and 16 bytes wait.
    m_plain.resize(blocks * kBlock);
    m_plainPosition = 0;
    // The call leaves the last ciphertext block in m_iv, which chains the next call to this one.
    av_aes_crypt(m_cipher.get(), m_plain.data(), m_encrypted.data(), static_cast<int>(blocks), m_iv.data(), 1);
    m_encrypted.erase(m_encrypted.begin(), m_encrypted.begin() + m_plain.size());
    if (!m_ended)
        return 0;

    // Padding of n bytes repeats the value n: a block that ends in four 4s keeps 12 bytes, and one
    // of sixteen 16s keeps none.
    const uint8_t padding = m_plain.back();
    const bool padded =
        padding >= 1 && padding <= kBlock && std::count(m_plain.end() - padding, m_plain.end(), padding) == padding;
    m_plain.resize(padded ? kBlock - padding : 0);
    return padded ? 0 : AVERROR_INVALIDDATA;
}

} // namespace ztmp
