#pragma once

#include <memory>
#include <string>

namespace CryptoPP {
class AutoSeededRandomPool;
}

namespace ZTTYVCrypt {

/// RSA-1024 with PKCS #1 v1.5 padding. Keys are one-line Base64 texts: X.509 for the public one, PKCS #8 for the
/// private one. An object owns a random pool, so each thread makes its own.
class RSAUtil
{
public:
    RSAUtil();
    ~RSAUtil();

    /// There is nothing to prepare.
    bool init() { return true; }

    /// Writes both keys, unterminated; the private one first.
    int generate_key(char* pubKeyBuf, unsigned pubKeySize, unsigned& pubKeyLen, char* privKeyBuf, unsigned privKeySize,
                     unsigned& privKeyLen);
    /// Writes the ciphertext of at most 117 bytes as Base64 with line feeds, unterminated.
    int pkcs_encrypt(const char* pubKey, const char* plainText, char* outBuf, unsigned outSize, unsigned& outLen);
    /// Writes the plaintext, unterminated.
    int pkcs_decrypt(const char* privKey, const char* cipherText, char* outBuf, unsigned outSize);

    /// Replaces until no `from` is left, so `from` must not be empty and `to` must not contain it.
    static std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

private:
    std::unique_ptr<CryptoPP::AutoSeededRandomPool> m_random;
};

} // namespace ZTTYVCrypt
