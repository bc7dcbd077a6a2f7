/*
 * Walks JSON in one forward pass over a small window of input, keeping the text members of the
 * outermost object. All parsing shares one cursor, m_next, into m_block: peek() skips white space
 * and leaves the character unread, take() consumes exactly one, and both load the next block when
 * the current one is used up. readObject() therefore sends each member either to readText(), which
 * decodes it, or to skipValue(), which only moves the cursor. Anything unexpected ends in
 * refuse(), so no partial result is returned.
 */
#include "local_platform/http/json_texts.h"

#include "local_platform/refusal.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <limits>

namespace platform {
namespace {

constexpr qint64 kBlockBytes = 256 << 10;
// Levels of nesting allowed inside one skipped member; the 65th opening bracket is refused.
constexpr int kMaxDepth = 64;

// Never returning matters to callers: switch cases that end here do not fall through into the next
// one.
[[noreturn]] void refuse()
{
    throw Refusal(Status::BadRequest, "The request is not a JSON object.");
}

bool isWhiteSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xd800 && unit < 0xdc00;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xdc00 && unit < 0xe000;
}

void appendUtf8(QByteArray& text, char32_t code)
{
    if (code < 0x80) {
        text.append(static_cast<char>(code));
    } else if (code < 0x800) {
        text.append(static_cast<char>(0xc0 | (code >> 6)));
        text.append(static_cast<char>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        // For example, 0x20ac becomes e2 82 ac: the top four bits, then two groups of six.
        text.append(static_cast<char>(0xe0 | (code >> 12)));
        text.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        text.append(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
        text.append(static_cast<char>(0xf0 | (code >> 18)));
        text.append(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
        text.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        text.append(static_cast<char>(0x80 | (code & 0x3f)));
    }
}

/// Whether every sequence is one that UTF-8 allows: the shortest form of a character that is no surrogate.
bool isUtf8(const QByteArray& text)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* end = byte + text.size();
    while (byte != end) {
        const unsigned char lead = *byte++;
        if (lead < 0x80)
            continue;
        // The number of continuation bytes. Leads 0x80 to 0xc1 give -1, being either continuation
        // bytes or the start of an overlong form.
        const int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
        if (more < 0 || lead > 0xf4 || end - byte < more)
            return false;
        char32_t code = lead & (0x3f >> more);
        for (int i = 0; i < more; ++i, ++byte) {
            if ((*byte & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (*byte & 0x3f);
        }
        // Indexed by the continuation count. The bytes e0 80 80 decode to 0, below 0x800, and so
        // are refused.
        const char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (code < shortest[more] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
            return false;
    }
    return true;
}

} // namespace

QMap<QString, QByteArray> JsonTexts::read(QIODevice& source, qint64 sizeHint)
{
    JsonTexts reader(source, sizeHint);
    QMap<QString, QByteArray> texts = reader.readObject();
    // Only white space may follow the closing brace.
    if (reader.peek() != 0)
        refuse();
    return texts;
}

JsonTexts::JsonTexts(QIODevice& source, qint64 sizeHint)
    : m_source(source)
    , m_sizeHint(sizeHint)
{}

// Replaces the block, so it may be called only once all of it has been consumed. An empty read
// counts as the end of the input.
bool JsonTexts::refill()
{
    m_block = m_source.read(kBlockBytes);
    m_next = 0;
    return !m_block.isEmpty();
}

char JsonTexts::peek()
{
    for (;;) {
        if (m_next == m_block.size() && !refill())
            return 0;
        const char character = m_block[m_next];
        if (!isWhiteSpace(character))
            return character;
        // Only white space is stepped over, so a caller may consume the returned character with a
        // plain ++m_next.
        ++m_next;
    }
}

// Unlike peek(), keeps white space, which counts inside a text, and refuses at the end of the
// input.
char JsonTexts::take()
{
    if (m_next == m_block.size() && !refill())
        refuse();
    return m_block[m_next++];
}

void JsonTexts::expect(char wanted)
{
    if (peek() != wanted)
        refuse();
    ++m_next;
}

QMap<QString, QByteArray> JsonTexts::readObject()
{
    QMap<QString, QByteArray> texts;
    expect('{');
    if (peek() == '}') {
        ++m_next;
        return texts;
    }
    // A comma must be followed by another name, so a trailing one is refused. When a name repeats,
    // its last text wins.
    do {
        if (peek() != '"')
            refuse();
        const QString name = QString::fromUtf8(readText(0));
        expect(':');
        if (peek() == '"')
            texts.insert(name, readText(m_sizeHint));
        else
            skipValue();
    } while (peek() == ',' && ++m_next);
    expect('}');
    return texts;
}

/// Reads a text from its opening quote to its closing one.
QByteArray JsonTexts::readText(qint64 reserve)
{
    QByteArray text;
    // QByteArray sizes are int here, so a larger hint is cut to fit.
    text.reserve(static_cast<int>(std::min<qint64>(reserve, std::numeric_limits<int>::max() - 1)));
    expect('"');
    for (;;) {
        if (m_next == m_block.size() && !refill())
            refuse();
        // The plain run up to the next quote or escape is copied whole.
        const char* begin = m_block.constData() + m_next;
        const char* end = m_block.constData() + m_block.size();
        const char* stop = begin;
        while (stop != end && *stop != '"' && *stop != '\\' && static_cast<unsigned char>(*stop) >= 0x20)
            ++stop;
        text.append(begin, static_cast<int>(stop - begin));
        m_next += static_cast<int>(stop - begin);
        // The text goes on in the next block, which the top of the loop loads.
        if (stop == end)
            continue;
        const char character = take();
        if (character == '"') {
            // Checked only once the text is complete, since a character's bytes may be split
            // between two blocks.
            if (!isUtf8(text))
                refuse();
            return text;
        }
        if (character != '\\')
            refuse(); // a control character, which a text must escape
        appendEscape(text);
    }
}

void JsonTexts::appendEscape(QByteArray& text)
{
    switch (const char escaped = take()) {
    case '"':
    case '\\':
    case '/':
        text.append(escaped);
        return;
    case 'b':
        text.append('\b');
        return;
    case 'f':
        text.append('\f');
        return;
    case 'n':
        text.append('\n');
        return;
    case 'r':
        text.append('\r');
        return;
    case 't':
        text.append('\t');
        return;
    case 'u':
        break;
    default:
        refuse();
    }
    const char16_t unit = readHexQuad();
    // A lone surrogate is no character, and UTF-8 cannot hold it.
    if (isLowSurrogate(unit))
        refuse();
    if (!isHighSurrogate(unit)) {
        appendUtf8(text, unit);
        return;
    }
    if (take() != '\\' || take() != 'u')
        refuse();
    const char16_t low = readHexQuad();
    if (!isLowSurrogate(low))
        refuse();
    // The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
    appendUtf8(text, 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (low - 0xdc00));
}

char16_t JsonTexts::readHexQuad()
{
    constexpr int kDigits = 4;
    char digits[kDigits];
    for (char& digit : digits)
        digit = take();
    bool isHex = false;
    const ushort unit = QByteArray(digits, kDigits).toUShort(&isHex, 16);
    // toUShort() alone would also take forms such as "0x1f", so each character must be a hex digit
    // too.
    if (!isHex || !std::all_of(std::begin(digits), std::end(digits), [](char c) { return std::isxdigit(c); }))
        refuse();
    return unit;
}

/// Passes over a number, a word, or an object or array with all that it holds.
void JsonTexts::skipValue()
{
    // Counts open brackets without recursion: [1,{"a":2}] goes 1, 2, 1, 0 and stops. A plain word
    // or text leaves it at 0 and ends after one round.
    int depth = 0;
    do {
        switch (peek()) {
        case '"':
            // Read as a text so that brackets and commas within quotes are not counted.
            readText(0);
            break;
        case '{':
        case '[':
            if (++depth > kMaxDepth)
                refuse();
            ++m_next;
            break;
        case '}':
        case ']':
            --depth;
            ++m_next;
            break;
        case ',':
        case ':':
            if (depth == 0)
                refuse();
            ++m_next;
            break;
        case 0:
            refuse();
        default:
            skipWord();
        }
    } while (depth > 0);
    // A closing bracket came where a value should be, as in {"a":}.
    if (depth < 0)
        refuse();
}

/// A number, true, false or null, of which nothing is kept.
void JsonTexts::skipWord()
{
    bool any = false;
    // Moves on without peek(), because white space must end the word; a word may still run across
    // two blocks.
    for (char character = peek(); character
                                  && (std::isalnum(static_cast<unsigned char>(character)) || character == '-'
                                      || character == '+' || character == '.');
         character = m_next < m_block.size() ? m_block[m_next] : (refill() ? m_block[0] : 0)) {
        ++m_next;
        any = true;
    }
    // Without this, a character that belongs to no value would never be consumed, and skipValue()
    // could loop on it forever.
    if (!any)
        refuse();
}

} // namespace platform
