#pragma once

#include "base/crypt/result.h"

namespace ZTTYVCrypt {

/// The cipher in which published content travels from the platform to the player.
///
/// The content is DES-encrypted under a random salt and a time-based password that both sides compute; the salt goes
/// along as the "cipher key", encrypted for the player's RSA key. The algorithms are those that the content service
/// speaks. They are weak, and it is TLS that keeps the content private on its way.
///
/// Every function returns a code of result.h and may be called from any thread. Outputs are not NUL-terminated.
/// `now` is in seconds since the Unix epoch; content made in the window before the one that holds it decrypts too.
class TYVCrypt
{
public:
    /// Makes a key pair as one-line Base64 texts. 1024 bytes hold either.
    static int GenerateKey(char* pubKeyBuf, unsigned pubKeySize, unsigned& pubKeyLen, char* privKeyBuf,
                           unsigned privKeySize, unsigned& privKeyLen);

    /// The service's side. Cipher key and content are Base64 with line feeds; the cipher key needs 175 bytes, and
    /// the content never more than one and a half times the text and 16 bytes.
    static int Encrypt(const char* pubKey, const char* plainText, char* cipherKeyBuf, unsigned cipherKeySize,
                       unsigned& cipherKeyLen, char* contentBuf, unsigned contentSize, unsigned& contentLen);

    /// Decrypts Base64 content: what Encrypt() makes, or an envelope when `timeStep` is 0.
    static int Decrypt(const char* privKey, const char* cipherKey, const char* content, char* outBuf, unsigned outSize,
                       unsigned& outLen, unsigned timeStep, long now);
    /// Decrypts a Base64 envelope, which carries its own time step and secret.
    static int Decrypt(const char* privKey, const char* cipherKey, const char* envelope, unsigned envelopeLen,
                       char* outBuf, unsigned outSize, unsigned& outLen, long now);
    /// Decrypts raw DES ciphertext. A null `secret` stands for the default one.
    static int Decrypt(const char* privKey, const char* cipherKey, const char* cipher, unsigned cipherLen, char* outBuf,
                       unsigned outSize, unsigned& outLen, unsigned timeStep, long now, const char* secret,
                       unsigned secretLen);
};

} // namespace ZTTYVCrypt
