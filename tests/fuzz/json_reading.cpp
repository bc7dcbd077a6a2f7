// The one reader of JSON text from outside the program, beside Qt's own reading of the same text: the same error at the
// same offset, and nothing lost of memory, whatever keys repeat and however deep. A text that reads gives the document
// that keeps the last member of each key, but where Qt takes two keys that differ after a zero for one; Qt's own
// reading keeps another member of a key that repeats in an object of more than about 15 members, so the document is
// held to a reading of the target's own. A document that reads, written and read again, writes the same text. Qt's
// reading is the reference for errors alone, its losses not reported.

#include "base/json.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextCodec>
#include <QVariant>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VELBOR_FUZZ_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELBOR_FUZZ_HAS_LSAN 1
#endif
#endif
#ifdef VELBOR_FUZZ_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

QJsonParseError errorOfQt(const QByteArray& text)
{
#ifdef VELBOR_FUZZ_HAS_LSAN
    __lsan::ScopedDisabler qtLosesRepeatedMembers;
#endif
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    return error;
}

/// UTF-8's number among the character sets that IANA names.
constexpr int kUtf8 = 106;

/// Reads a text that Qt's reader takes whole, as that reader reads each value, into the variants that
/// QJsonDocument::toVariant() gives, keeping the last member of each key.
class LastMembers
{
public:
    explicit LastMembers(const QByteArray& text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
    {
        if (text.startsWith("\xef\xbb\xbf") && text.size() > 3)
            m_at += 3;
    }

    QVariant value()
    {
        skipSpace();
        switch (*m_at++) {
        case '{':
            return object();
        case '[':
            return array();
        case '"':
            return string();
        case 'n':
            m_at += 3;
            return QVariant::fromValue(nullptr);
        case 't':
            m_at += 3;
            return true;
        case 'f':
            m_at += 4;
            return false;
        default:
            --m_at;
            return number();
        }
    }

private:
    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    /// After the opening brace.
    QVariantMap object()
    {
        QVariantMap members;
        skipSpace();
        while (*m_at++ == '"') {
            const QString key = string();
            skipSpace();
            ++m_at;
            members.insert(key, value());
            skipSpace();
            if (*m_at++ == '}')
                break;
            skipSpace();
        }
        return members;
    }

    /// After the opening bracket.
    QVariantList array()
    {
        QVariantList values;
        skipSpace();
        if (*m_at == ']') {
            ++m_at;
            return values;
        }
        do
            values.append(value());
        while (skipSpace(), *m_at++ == ',');
        return values;
    }

    QVariant number()
    {
        const char* start = m_at;
        while (m_at < m_end && std::strchr("+-.0123456789eE", *m_at))
            ++m_at;
        const QByteArray digits(start, int(m_at - start));
        bool isInteger = false;
        const qlonglong integer =
            digits.contains('.') || digits.contains('e') || digits.contains('E') ? 0 : digits.toLongLong(&isInteger);
        return isInteger ? QVariant(integer) : QVariant(digits.toDouble());
    }

    /// After the opening quote. Qt reads a string without escapes as UTF-8 text, which loses a byte order mark at its
    /// start, and one with escapes a character at a time. It takes the character after a backslash that names no
    /// escape for itself, widened as a signed char, and a character beyond the 16 bits of one unit as a pair of them.
    QString string()
    {
        const char* start = m_at;
        while (*m_at != '"' && *m_at != '\\')
            ++m_at;
        if (*m_at == '"')
            return QString::fromUtf8(start, int(m_at++ - start));
        QString characters;
        const char* run = start;
        const auto endRun = [&] {
            QTextCodec::ConverterState keepsMarks(QTextCodec::IgnoreHeader);
            characters += QTextCodec::codecForMib(kUtf8)->toUnicode(run, int(m_at - run), &keepsMarks);
        };
        while (*m_at != '"') {
            if (*m_at != '\\') {
                ++m_at;
                continue;
            }
            endRun();
            ++m_at;
            uint ch = uint(*m_at++);
            switch (ch) {
            case 'b':
                ch = '\b';
                break;
            case 'f':
                ch = '\f';
                break;
            case 'n':
                ch = '\n';
                break;
            case 'r':
                ch = '\r';
                break;
            case 't':
                ch = '\t';
                break;
            case 'u':
                ch = QByteArray(m_at, 4).toUInt(nullptr, 16);
                m_at += 4;
                break;
            }
            if (QChar::requiresSurrogates(ch)) {
                characters += QChar(QChar::highSurrogate(ch));
                characters += QChar(QChar::lowSurrogate(ch));
            } else {
                characters += QChar(ushort(ch));
            }
            run = m_at;
        }
        endRun();
        ++m_at;
        return characters;
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QJsonParseError error;
    const QJsonDocument document = ztcb::readJson(text, &error);
    const QJsonParseError qtError = errorOfQt(text);
    FUZZ_CHECK(error.error == qtError.error, "the text is refused otherwise than Qt refuses it");
    FUZZ_CHECK(error.offset == qtError.offset, "the refusal names another offset than Qt's");
    if (document.isNull())
        return 0;
    // Compared as variants, which hold strings as their characters: a string that Qt reads holds its bytes, and
    // compares unequal to its characters where a byte order mark begins them.
    FUZZ_CHECK(text.contains('\0') || document.toVariant() == LastMembers(text).value(),
               "the text reads as another document than the one of each key's last member");

    const QByteArray written = document.toJson();
    const QJsonDocument reread = ztcb::readJson(written);
    FUZZ_CHECK(reread.toJson() == written, "a document written and read again writes another text");
    return 0;
}
