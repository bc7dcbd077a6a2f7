#pragma once

#include <string>

namespace ZTTYVCrypt {

/// The seconds for which a one-time password holds, and what a time step of 0 stands for: seven days.
constexpr unsigned kDefaultTimeStep = 604'800;

/// DES in ECB mode, keyed by a 4-character salt and a 4-digit one-time password. `now` is in seconds since the Unix
/// epoch.
class DESUtil
{
public:
    /// Makes a salt and writes the Base64 ciphertext for the default secret, the default time step and this moment.
    static int ecb_encrypt(std::string& content, std::string& salt, const std::string& plainText);
    static int ecb_decrypt(std::string& plainText, const char* cipher, unsigned cipherLen, const char* salt,
                           const char* secret, unsigned secretLen, unsigned timeStep, long now);
    /// Decrypts Base64 text with the default secret. An empty text is an empty plaintext.
    static int ecb_decrypt(std::string& plainText, const std::string& base64Cipher, const char* salt, unsigned timeStep,
                           long now);

    /// Writes the bytes and a NUL. `outLen` gives the buffer's size and receives the number of bytes.
    static int base64_decode(const char* text, unsigned textLen, unsigned char* outBuf, unsigned& outLen);
    /// The default secret, from the deployment settings.
    static std::string generate_secret();
};

/// `count` random characters of the kind that salts are made of.
std::string generate_random_string(int count);

/// The 4-digit password of the window that holds `now`, from the default secret or the given one.
int generate_totp(std::string& code, unsigned timeStep, long now);
int generate_totp(std::string& code, unsigned timeStep, long now, const char* secret, unsigned secretLen);

} // namespace ZTTYVCrypt
