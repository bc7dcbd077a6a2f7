#include "local_platform/http/request_head.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cctype>
#include <limits>

namespace platform {
namespace {

struct Field
{
    std::string_view name;
    std::string_view value;
};

bool isTokenCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character))
           || std::string_view("!#$%&'*+-.^_`|~").find(character) != std::string_view::npos;
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The lines of the head without their line ends, the empty last one left out.
QList<std::string_view> linesOf(std::string_view head)
{
    QList<std::string_view> lines;
    while (!head.empty()) {
        const size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        lines.append(line);
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    }
    return lines;
}

/// One header line; nothing when it is not "name: value". One space or tab may follow the colon, as every client
/// writes it, and blanks may end the value.
std::optional<Field> fieldOf(std::string_view line)
{
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), isTokenCharacter))
        return std::nullopt;
    std::string_view value = line.substr(colon + 1);
    if (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    return Field{name, value};
}

/// A length is digits alone, without sign, base or list, that fit a number.
std::optional<qint64> lengthOf(std::string_view value)
{
    constexpr size_t kMaxDigits = std::numeric_limits<qint64>::digits10;
    if (value.empty() || value.size() > kMaxDigits
        || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return QByteArray(value.data(), static_cast<int>(value.size())).toLongLong();
}

} // namespace

std::optional<QString> RequestHead::faultOf(std::string_view head)
{
    return read(head).fault;
}

std::optional<qint64> RequestHead::bodyLengthOf(std::string_view head)
{
    const Reading reading = read(head);
    return reading.chunked ? std::nullopt : std::optional<qint64>(reading.length.value_or(0));
}

RequestHead::Reading RequestHead::read(std::string_view head)
{
    Reading reading;
    const auto refused = [&reading](const QString& fault) {
        reading.fault = fault;
        return reading;
    };
    const QList<std::string_view> lines = linesOf(head);
    if (lines.isEmpty())
        return refused("The request has no request line.");
    if (lines.size() - 1 > kMaxHeaderLines)
        return refused(QString("The request has more than %1 header lines.").arg(kMaxHeaderLines));

    int hosts = 0;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        // A line that continues the one before is obsolete, and readers join it differently.
        const std::optional<Field> field = isBlank(line->front()) ? std::nullopt : fieldOf(*line);
        if (!field)
            return refused("A header line is malformed.");
        if (equalsIgnoringCase(field->name, "Host")) {
            if (++hosts > 1)
                return refused("The request names its host more than once.");
        } else if (equalsIgnoringCase(field->name, "Content-Length")) {
            const std::optional<qint64> given = lengthOf(field->value);
            if (!given)
                return refused("The request's Content-Length is not a number.");
            if (reading.length && *reading.length != *given)
                return refused("The request gives two different lengths.");
            reading.length = given;
        } else if (equalsIgnoringCase(field->name, "Transfer-Encoding")) {
            // Of the encodings, the library reads chunks alone, and any other body until the connection ends.
            if (reading.chunked || !equalsIgnoringCase(field->value, "chunked"))
                return refused("The request's body is in a transfer encoding that the platform does not take.");
            reading.chunked = true;
        }
    }
    if (hosts == 0)
        return refused("The request does not name its host.");
    if (reading.chunked && reading.length)
        return refused("The request gives both a length and a transfer encoding.");
    return reading;
}

} // namespace platform
