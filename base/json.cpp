#include "base/json.h"

#include <QChar>
#include <QHash>
#include <QJsonParseError>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace ztcb {

namespace {

/// The deepest nesting of arrays and objects that Qt's reader takes.
constexpr int kNestingLimit = 1024;

/// A stretch of the text, as offsets of its first byte and of the byte after it, and what stands in its place.
struct Edit
{
    int begin = 0;
    int end = 0;
    QByteArray replacement;
};

/// Walks a text as Qt's reader does, step for step: it goes on where that reader goes on and stops where it stops, and
/// reads keys into the same characters. It finds each member of an object that the reader completes which the reader
/// would drop for a later one of the same key: such a member runs from its key to the next member's key, and is left
/// out. And it finds each key without escapes that holds a zero or a character beyond ASCII, which it writes with
/// escapes: Qt keeps such a key as UTF-8 and compares two of them as C strings, up to their first zero, so that it
/// takes "a\0x" and "a\0y" for one key, and it orders them by code point, where it orders keys with escapes, and those
/// that an object is given, by UTF-16 unit, so that a document written and read again would change its order.
class KeyEdits
{
public:
    explicit KeyEdits(const QByteArray& text)
        : m_head(text.constData())
        , m_at(text.constData())
        , m_end(text.constData() + text.size())
    {
        skipByteOrderMark();
        const char token = nextToken();
        if (token == '[')
            readArray();
        else if (token == '{')
            readObject();
    }

    /// In the order of the text, none inside another: the keys of a member left out go with it.
    QVector<Edit> edits() const
    {
        QVector<Edit> sorted = m_edits;
        std::sort(sorted.begin(), sorted.end(), [](const Edit& a, const Edit& b) {
            return a.begin < b.begin || (a.begin == b.begin && a.end > b.end);
        });
        QVector<Edit> outermost;
        for (const Edit& edit : sorted) {
            if (outermost.isEmpty() || edit.begin >= outermost.last().end)
                outermost.append(edit);
        }
        return outermost;
    }

private:
    int offset(const char* at) const { return int(at - m_head); }

    void skipByteOrderMark()
    {
        if (m_end - m_at > 3 && uchar(m_at[0]) == 0xef && uchar(m_at[1]) == 0xbb && uchar(m_at[2]) == 0xbf)
            m_at += 3;
    }

    bool skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
        return m_at < m_end;
    }

    /// The structural character next after white space, or 0 for any other.
    char nextToken()
    {
        if (!skipSpace())
            return 0;
        const char token = *m_at++;
        switch (token) {
        case '[':
        case '{':
        case ':':
        case ',':
        case ']':
        case '}':
        case '"':
            return token;
        default:
            return 0;
        }
    }

    /// A member's key is kept as it stands in the text where it is plain ASCII without a zero or an escape, and read
    /// into characters otherwise.
    struct Member
    {
        /// The offset of its key's opening quote.
        int begin = 0;
        const char* plain = nullptr;
        int plainSize = 0;
        QString key;

        QString characters() const { return plain ? QString::fromLatin1(plain, plainSize) : key; }

        bool hasKeyOf(const Member& other) const
        {
            if (plain && other.plain)
                return plainSize == other.plainSize && std::memcmp(plain, other.plain, size_t(plainSize)) == 0;
            if (plain || other.plain) {
                const Member& text = plain ? *this : other;
                const Member& read = plain ? other : *this;
                return read.key.size() == text.plainSize && read.key == QLatin1String(text.plain, text.plainSize);
            }
            return key == other.key;
        }
    };

    bool readObject()
    {
        if (++m_depth > kNestingLimit)
            return false;
        QVector<Member> members;
        char token = nextToken();
        while (token == '"') {
            Member member;
            if (!readKey(member) || nextToken() != ':' || !skipSpace() || !readValue())
                return false;
            members.append(std::move(member));
            token = nextToken();
            if (token != ',')
                break;
            token = nextToken();
            if (token == '}')
                return false;
        }
        if (token != '}')
            return false;
        --m_depth;
        dropRepeated(members);
        return true;
    }

    /// Qt's reader keeps the last member of a key. One that a later member of its key follows ends where the next
    /// member begins. Most objects are small enough to compare each key with those before it.
    void dropRepeated(const QVector<Member>& members)
    {
        constexpr int kFewMembers = 16;
        if (members.size() <= kFewMembers) {
            for (int i = 0; i + 1 < members.size(); ++i) {
                for (int j = i + 1; j < members.size(); ++j) {
                    if (members[i].hasKeyOf(members[j])) {
                        m_edits.append({members[i].begin, members[i + 1].begin, {}});
                        break;
                    }
                }
            }
            return;
        }
        QHash<QString, int> latest;
        latest.reserve(members.size());
        for (int i = 0; i < members.size(); ++i) {
            const QString key = members[i].characters();
            auto found = latest.find(key);
            if (found == latest.end()) {
                latest.insert(key, i);
                continue;
            }
            m_edits.append({members[*found].begin, members[*found + 1].begin, {}});
            *found = i;
        }
    }

    bool readArray()
    {
        if (++m_depth > kNestingLimit || !skipSpace())
            return false;
        if (*m_at == ']') {
            nextToken();
        } else {
            while (true) {
                if (!skipSpace() || !readValue())
                    return false;
                const char token = nextToken();
                if (token == ']')
                    break;
                if (token != ',')
                    return false;
            }
        }
        --m_depth;
        return true;
    }

    /// At the first character of a value, which is not white space.
    bool readValue()
    {
        switch (*m_at++) {
        case 'n':
            return readLiteral("ull", 4);
        case 't':
            return readLiteral("rue", 4);
        case 'f':
            return readLiteral("alse", 5);
        case '"':
            return readString(nullptr);
        case '[':
            return readArray();
        case '{':
            return readObject();
        case ',':
        case ']':
        case '}':
            return false;
        default:
            --m_at;
            return readNumber();
        }
    }

    /// The rest of a literal after its first letter. Qt's reader looks at it only where at least `room` bytes follow
    /// that letter.
    bool readLiteral(const char* rest, int room)
    {
        if (m_end - m_at < room)
            return false;
        for (; *rest; ++rest) {
            if (*m_at++ != *rest)
                return false;
        }
        return true;
    }

    bool readNumber()
    {
        const char* start = m_at;
        bool isInteger = true;
        const auto skipDigits = [this] {
            while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
        };
        if (m_at < m_end && *m_at == '-')
            ++m_at;
        if (m_at < m_end && *m_at == '0')
            ++m_at;
        else
            skipDigits();
        if (m_at < m_end && *m_at == '.') {
            isInteger = false;
            ++m_at;
            skipDigits();
        }
        if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
            isInteger = false;
            ++m_at;
            if (m_at < m_end && (*m_at == '-' || *m_at == '+'))
                ++m_at;
            skipDigits();
        }
        if (m_at >= m_end)
            return false;
        if (isPlainNumber(start, m_at))
            return true;
        const QByteArray number = QByteArray::fromRawData(start, int(m_at - start));
        bool ok = false;
        if (isInteger)
            number.toLongLong(&ok);
        if (!ok)
            number.toDouble(&ok);
        return ok;
    }

    /// Whether the digits, with a sign and a fraction, are a number that Qt reads without asking for a conversion:
    /// digits before and after any point, too few to overflow.
    static bool isPlainNumber(const char* begin, const char* end)
    {
        constexpr int kFewDigits = 15;
        if (begin < end && *begin == '-')
            ++begin;
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const char* point = std::find(begin, end, '.');
        const bool digitsBefore = point > begin && std::all_of(begin, point, isDigit);
        const bool digitsAfter = point == end || (point + 1 < end && std::all_of(point + 1, end, isDigit));
        return end - begin <= kFewDigits && digitsBefore && digitsAfter;
    }

    /// After the opening quote of a key.
    bool readKey(Member& member)
    {
        member.begin = offset(m_at - 1);
        const char* start = m_at;
        bool unsafe = false;
        bool plain = false;
        if (!readString(&member.key, &unsafe, &plain))
            return false;
        if (plain) {
            member.plain = start;
            member.plainSize = int(m_at - start - 1);
        }
        if (unsafe)
            m_edits.append({member.begin, offset(m_at), withEscapes(member.key)});
        return true;
    }

    /// A key as a string of ASCII with escapes, which Qt's reader keeps as UTF-16.
    static QByteArray withEscapes(const QString& key)
    {
        QByteArray text = "\"";
        for (const QChar c : key) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != '"' && c != '\\')
                text += char(c.unicode());
            else
                text += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        }
        return text + '"';
    }

    /// After the opening quote. A key's characters go into `key`, but where it is `plain` ASCII without a zero or an
    /// escape; `unsafe` tells whether it has no escape but a zero or a character beyond ASCII.
    bool readString(QString* key, bool* unsafe = nullptr, bool* plain = nullptr)
    {
        const char* start = m_at;
        bool escaped = false;
        bool zeroOrBeyondAscii = false;
        while (m_at < m_end && *m_at != '"') {
            if (*m_at == '\\') {
                escaped = true;
                break;
            }
            if (uchar(*m_at) - 1u < 0x7fu) {
                ++m_at;
                continue;
            }
            zeroOrBeyondAscii = true;
            uint ch = 0;
            if (!readUtf8(&ch))
                return false;
        }
        ++m_at;
        if (m_at >= m_end)
            return false;
        if (!escaped) {
            if (unsafe)
                *unsafe = zeroOrBeyondAscii;
            if (plain && !zeroOrBeyondAscii)
                *plain = true;
            else if (key)
                *key = QString::fromUtf8(start, int(m_at - start - 1));
            return true;
        }

        m_at = start;
        while (m_at < m_end && *m_at != '"') {
            uint ch = 0;
            if (!(*m_at == '\\' ? readEscape(&ch) : readUtf8(&ch)))
                return false;
            if (!key)
                continue;
            if (QChar::requiresSurrogates(ch)) {
                key->append(QChar(QChar::highSurrogate(ch)));
                key->append(QChar(QChar::lowSurrogate(ch)));
            } else {
                key->append(QChar(ushort(ch)));
            }
        }
        ++m_at;
        return m_at < m_end;
    }

    /// One character of well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
    bool readUtf8(uint* ch)
    {
        const uchar lead = uchar(*m_at++);
        if (lead < 0x80) {
            *ch = lead;
            return true;
        }
        int following = 0;
        uint least = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            following = 1;
            least = 0x80;
            *ch = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            following = 2;
            least = 0x800;
            *ch = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            following = 3;
            least = 0x10000;
            *ch = lead & 0x07;
        } else {
            return false;
        }
        if (m_end - m_at < following)
            return false;
        for (int i = 0; i < following; ++i) {
            const uchar next = uchar(*m_at++);
            if ((next & 0xc0) != 0x80)
                return false;
            *ch = (*ch << 6) | (next & 0x3f);
        }
        return *ch >= least && *ch <= 0x10ffff && !QChar::isSurrogate(*ch);
    }

    /// At the backslash. Qt's reader takes any character after it that names no escape for itself, and widens that
    /// byte as a signed char.
    bool readEscape(uint* ch)
    {
        ++m_at;
        if (m_at >= m_end)
            return false;
        const uint escaped = uint(*m_at++);
        switch (escaped) {
        case 'b':
            *ch = 0x8;
            return true;
        case 'f':
            *ch = 0xc;
            return true;
        case 'n':
            *ch = 0xa;
            return true;
        case 'r':
            *ch = 0xd;
            return true;
        case 't':
            *ch = 0x9;
            return true;
        case 'u':
            if (m_at > m_end - 4)
                return false;
            *ch = 0;
            for (int i = 0; i < 4; ++i, ++m_at) {
                const int digit = hexDigit(*m_at);
                if (digit < 0)
                    return false;
                *ch = (*ch << 4) | uint(digit);
            }
            return true;
        default:
            *ch = escaped;
            return true;
        }
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    const char* m_head;
    const char* m_at;
    const char* m_end;
    int m_depth = 0;
    QVector<Edit> m_edits;
};

QByteArray edited(const QByteArray& text, const QVector<Edit>& edits)
{
    QByteArray result;
    result.reserve(text.size());
    int from = 0;
    for (const Edit& edit : edits) {
        result.append(text.constData() + from, edit.begin - from);
        result.append(edit.replacement);
        from = edit.end;
    }
    result.append(text.constData() + from, text.size() - from);
    return result;
}

/// The offset in the text of an offset in the edited text.
int offsetInText(int offset, const QVector<Edit>& edits)
{
    int shift = 0;
    for (const Edit& edit : edits) {
        const int begin = edit.begin + shift;
        if (offset < begin)
            break;
        if (offset < begin + edit.replacement.size())
            return edit.begin + std::min(offset - begin, edit.end - edit.begin);
        shift += edit.replacement.size() - (edit.end - edit.begin);
    }
    return offset - shift;
}

} // namespace

QJsonDocument readJson(const QByteArray& text, QJsonParseError* error)
{
    // Qt drops the members left out itself, and reads a key with escapes as the same characters, so that it reads the
    // edited text as it reads the text, but for the faults of its own that the edits avoid.
    const QVector<Edit> edits = KeyEdits(text).edits();
    if (edits.isEmpty())
        return QJsonDocument::fromJson(text, error);
    const QJsonDocument document = QJsonDocument::fromJson(edited(text, edits), error);
    if (error && error->error != QJsonParseError::NoError)
        error->offset = offsetInText(error->offset, edits);
    return document;
}

} // namespace ztcb
