/*
 * Checks content encryption from both ends: ciphers made here with Crypto++ must open through
 * TYVCrypt::Decrypt, and what TYVCrypt::Encrypt writes must come back through crypt::decrypt. The
 * fixture makes a key pair for each test and encrypts a fixed salt with the public key; desEncrypt
 * joins the same salt to a time-based password to form the DES key. Those ciphers are opened at
 * times that the tests pass in, so a window's edge is hit to the second. Base64 and the RC4 cache
 * cipher need no fixture.
 */
#include "base/crypt/crypt.h"
#include "base/crypt/des_util.h"
#include "base/crypt/encoding.h"
#include "base/crypt/rsa_util.h"
#include "base/crypt/tyv_crypt.h"
#include "base/deployment.h"

#include <QtEndian>

#include <cryptopp/des.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <future>

using namespace ZTTYVCrypt;
using namespace ztcb;

namespace {

constexpr char kSalt[] = "s4lt";
// A whole multiple of the time step, so the first second of window 2800; one second less still
// lies in window 2799.
constexpr long kWindowStart = 2800L * kDefaultTimeStep;
const std::string kText = R"({"content":"课件"})";

/// The service's DES step, written apart from the library's and with a fixed salt.
std::string desEncrypt(const std::string& text, const std::string& secret, unsigned timeStep, long time)
{
    std::string password;
    EXPECT_EQ(generate_totp(password, timeStep, time, secret.data(), secret.size()), kOk);
    // Crypto++ takes DES keys of exactly eight bytes and throws on others, so the four letters of
    // the salt need a password of four.
    const std::string key = kSalt + password;
    CryptoPP::ECB_Mode<CryptoPP::DES>::Encryption des(reinterpret_cast<const CryptoPP::byte*>(key.data()), key.size());
    std::string cipher;
    // The source pumps the whole text while it is constructed, so the cipher is complete on
    // return. The filter pads to whole blocks: the 20 bytes of kText become 24.
    const CryptoPP::StringSource pipeline(
        text, true, new CryptoPP::StreamTransformationFilter(des, new CryptoPP::StringSink(cipher)));
    return cipher;
}

// Hides the secret at a place that the cipher's own bytes give: big-endian cipher length, first
// 256 cipher bytes, days, split more bytes, secret, rest. The cipher must be longer than 256
// bytes, or nothing is left to split.
std::string makeEnvelope(const std::string& cipher, const std::string& secret, char days)
{
    const int selector = std::abs(static_cast<signed char>(cipher[0])) % Deployment::current().envelopeModulus;
    // Widened before the sign is dropped, so that the smallest qint32 has an absolute value too. A
    // cipher of 352 bytes gives a split from 0 to 95.
    const std::size_t split = std::llabs(qFromBigEndian<qint32>(&cipher[selector])) % (cipher.size() - 256);
    std::string length(4, '\0');
    qToBigEndian<quint32>(cipher.size(), length.data());
    return length + cipher.substr(0, 256) + days + cipher.substr(256, split) + secret + cipher.substr(256 + split);
}

class ContentCipher : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(crypt::genKeys(m_publicKey, m_privateKey));
        char text[256];
        unsigned length = 0;
        ASSERT_EQ(RSAUtil().pkcs_encrypt(qPrintable(m_publicKey), kSalt, text, sizeof text, length), kOk);
        m_cipherKey.assign(text, length);
    }

    /// The plaintext, or the code of the failure as text.
    std::string decrypt(const std::string& bytes, unsigned timeStep, long now, unsigned outSize = 4096) const
    {
        std::string out(outSize, '\0');
        unsigned length = 0;
        const int result = TYVCrypt::Decrypt(qPrintable(m_privateKey), m_cipherKey.c_str(), toBase64(bytes).c_str(),
                                             out.data(), outSize, length, timeStep, now);
        return result == kOk ? out.substr(0, length) : std::to_string(result);
    }

    QByteArray roundTrip(const QByteArray& text) const
    {
        // Half as much again as the text, and 16 bytes more for the short ones: one byte of text
        // gets a buffer of 17, eight get 28.
        QByteArray content(text.size() * 3 / 2 + 16, '\0');
        char cipherKey[175];
        unsigned keyLength = 0;
        unsigned contentLength = 0;
        EXPECT_EQ(TYVCrypt::Encrypt(qPrintable(m_publicKey), text, cipherKey, sizeof cipherKey, keyLength,
                                    content.data(), content.size(), contentLength),
                  kOk);
        return crypt::decrypt(QString::fromLatin1(cipherKey, keyLength).remove('\n'), m_privateKey,
                              content.left(contentLength), kDefaultTimeStep);
    }

    QString m_publicKey;
    QString m_privateKey;
    std::string m_cipherKey;
};

} // namespace

TEST_F(ContentCipher, ContentOfAnySizeComesBackOnSeveralThreadsAtOnce)
{
    EXPECT_FALSE(m_publicKey.contains('\n') || m_privateKey.contains('\n'));
    std::vector<std::future<bool>> results;
    // Sizes on both sides of the DES block of eight bytes, the 54 bytes that fill one base64 line,
    // and 5 MiB.
    for (const int size : {1, 7, 8, 54, 5 << 20}) {
        // Without the async policy a task may wait for get() and the round trips would run one
        // after another. The tasks share the fixture's keys and only read them.
        results.push_back(std::async(std::launch::async, [this, size] {
            const QByteArray text(size, 'x');
            return roundTrip(text) == text;
        }));
    }
    for (auto& result : results)
        EXPECT_TRUE(result.get());
}

TEST_F(ContentCipher, ContentOutlivesOneWindowBoundaryButNotTwo)
{
    // Made in the last second of window 2799: it still opens in window 2800, but no longer in
    // 2801, which begins one time step after kWindowStart.
    const std::string cipher = desEncrypt(kText, DESUtil::generate_secret(), kDefaultTimeStep, kWindowStart - 1);
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart - 1), kText);
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart + 1), kText);
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart + kDefaultTimeStep), std::to_string(kDesFailed));

    Deployment other;
    other.contentSecret.fill('x');
    // The cipher was made before this scope, so its secret is the former deployment's. The time is
    // one that worked above, which leaves the secret as the only cause of the failure.
    const ScopedDeployment scope(other);
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart - 1), std::to_string(kDesFailed));
}

TEST_F(ContentCipher, AnEnvelopeBringsItsOwnSecretAndTimeStep)
{
    const std::string secret(32, 'k');
    // Each letter changes the length and the bytes, and with them the split. For 'a' the text has
    // 250 + 97 = 347 bytes, the cipher 352 and the envelope 4 + 352 + 1 + 32 = 389.
    for (const char letter : std::string("abcdefgh")) {
        const std::string text(250 + letter, letter);
        const std::string envelope = makeEnvelope(desEncrypt(text, secret, 2 * 86'400, kWindowStart), secret, 2);
        EXPECT_EQ(decrypt(envelope, 0, kWindowStart), text);
        EXPECT_EQ(decrypt(envelope.substr(0, envelope.size() - 1), 0, kWindowStart), std::to_string(kInvalidArgument));
    }
    // 293 is 4 + 256 + 1 + 32, an envelope with no cipher left to split. In the next one the
    // length field reads 4294967295, far more than the 400 bytes there.
    EXPECT_EQ(decrypt(std::string(293, '\0'), 0, kWindowStart), std::to_string(kInvalidArgument));
    EXPECT_EQ(decrypt(std::string(400, '\xff'), 0, kWindowStart), std::to_string(kInvalidArgument));
}

TEST_F(ContentCipher, BadInputGivesItsCode)
{
    const std::string cipher = desEncrypt(kText, DESUtil::generate_secret(), kDefaultTimeStep, kWindowStart);
    EXPECT_EQ(decrypt(cipher + 'x', kDefaultTimeStep, kWindowStart), std::to_string(kDesFailed));
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart, kText.size() - 1), std::to_string(kBufferTooSmall));
    // The good key is lost from here on, so the checks that get as far as DES come first.
    m_cipherKey = "bm90IFJTQQ==";
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart), std::to_string(kRsaFailed));
    m_cipherKey.clear();
    EXPECT_EQ(decrypt(cipher, kDefaultTimeStep, kWindowStart), std::to_string(kInvalidArgument));

    char first[1024];
    char second[1024];
    unsigned length = 0;
    EXPECT_EQ(TYVCrypt::GenerateKey(first, 100, length, second, sizeof second, length), kBufferTooSmall);
    for (const QString& key : {QString("junk"), m_publicKey.left(100)})
        EXPECT_EQ(TYVCrypt::Encrypt(qPrintable(key), "text", first, 1024, length, second, 1024, length), kRsaFailed);

    // A key that fails gives a null result, whereas an empty key means that the content is not
    // encrypted and comes back as it is.
    EXPECT_TRUE(crypt::decrypt("junk", m_privateKey, "content", kDefaultTimeStep).isNull());
    EXPECT_EQ(crypt::decrypt("", m_privateKey, "plain", kDefaultTimeStep), "plain");
}

TEST(Base64, WritesLinesOf72AndNeedsRoomForTheTerminator)
{
    EXPECT_EQ(toBase64(std::string(54, '\0')), std::string(72, 'A') + "\n");
    EXPECT_EQ(toBase64(std::string(55, '\0')), std::string(72, 'A') + "\nAA==\n");

    unsigned char bytes[4];
    // Goes in as the room in the buffer and comes out as the number of bytes decoded, so it is set
    // again before the second call. Three bytes and their terminator need four.
    unsigned size = 3;
    EXPECT_EQ(DESUtil::base64_decode("YW Jj\n", 6, bytes, size), kBufferTooSmall);
    size = 4;
    ASSERT_EQ(DESUtil::base64_decode("YW Jj\n", 6, bytes, size), kOk);
    EXPECT_STREQ(reinterpret_cast<char*>(bytes), "abc");
    EXPECT_EQ(size, 3u);
}

TEST(CacheCipher, MatchesThePublishedRc4Vectors)
{
    const std::array<const char*, 3> cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
        {"Key", "", ""},
    };
    for (const auto& [key, text, hex] : cases) {
        const QByteArray stored = QByteArray::fromHex(hex).toBase64();
        EXPECT_EQ(crypt::cryptRC4(text, key), stored);
        EXPECT_EQ(crypt::decryptRC4(stored, key), text);
    }
    // An empty key yields nothing instead of the readable text.
    EXPECT_EQ(crypt::cryptRC4("never stored in the clear", ""), "");
}
