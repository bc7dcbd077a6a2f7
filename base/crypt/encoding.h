#pragma once

#include <string>
#include <string_view>

namespace ZTTYVCrypt {

/// Base64 as the content service writes it: lines of 72 characters, each ended by a line feed.
std::string toBase64(std::string_view data);
/// Skips every character outside the alphabet.
std::string fromBase64(std::string_view text);

/// Writes the Base64 text and a NUL, for which the buffer must have room; `outLen` receives the text's length.
void base64_encode(const std::string& data, unsigned char* outBuf, unsigned& outLen);

/// Copies the bytes into a caller's buffer, unterminated, or returns kBufferTooSmall and writes nothing.
int copyToBuffer(std::string_view bytes, char* outBuf, unsigned outSize, unsigned& outLen);

} // namespace ZTTYVCrypt
