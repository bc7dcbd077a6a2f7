#include "base/crypt/encoding.h"

#include "base/crypt/result.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstring>

namespace ZTTYVCrypt {

namespace {

constexpr int kLineLength = 72;

void putAll(CryptoPP::BufferedTransformation& filter, std::string_view bytes)
{
    filter.PutMessageEnd(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
}

} // namespace

std::string toBase64(std::string_view data)
{
    std::string text;
    CryptoPP::Base64Encoder encoder(new CryptoPP::StringSink(text), true, kLineLength);
    putAll(encoder, data);
    return text;
}

std::string fromBase64(std::string_view text)
{
    std::string data;
    data.reserve(text.size() / 4 * 3);
    CryptoPP::Base64Decoder decoder(new CryptoPP::StringSink(data));
    putAll(decoder, text);
    return data;
}

void base64_encode(const std::string& data, unsigned char* outBuf, unsigned& outLen)
{
    const std::string text = toBase64(data);
    std::memcpy(outBuf, text.c_str(), text.size() + 1);
    outLen = static_cast<unsigned>(text.size());
}

int copyToBuffer(std::string_view bytes, char* outBuf, unsigned outSize, unsigned& outLen)
{
    if (bytes.size() > outSize)
        return kBufferTooSmall;
    outLen = static_cast<unsigned>(bytes.copy(outBuf, bytes.size()));
    return kOk;
}

} // namespace ZTTYVCrypt
