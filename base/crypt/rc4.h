#pragma once

/// The RC4 stream cipher, over a state of kStateSize bytes that the caller owns.
namespace ztcb::rc4 {

constexpr int kStateSize = 256;

/// `keyLen` is at least 1.
void init(unsigned char* state, const unsigned char* key, int keyLen);
/// Encrypts or decrypts in place. One init() serves exactly one call.
void encrypt(unsigned char* state, unsigned char* data, int len);

} // namespace ztcb::rc4
