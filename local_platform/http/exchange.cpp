#include "local_platform/http/exchange.h"

#include "base/json.h"
#include "local_platform/http/connection.h"
#include "local_platform/http/json_texts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace platform {
namespace {

constexpr int kSeeOther = 303;
constexpr int kRangeNotSatisfiable = 416;
constexpr qint64 kFileBlockBytes = 64 << 10;

/// The library applies a request's ranges to whatever is answered, and checks none of them.
httplib::Ranges& rangesToApply(const httplib::Request& request)
{
    return const_cast<httplib::Request&>(request).ranges;
}

void refuseUnlessRead(bool complete, qint64 count, qint64 maxBytes)
{
    if (count > maxBytes)
        throw Refusal(Status::TooLarge, Exchange::tooLargeMessage(maxBytes));
    if (!complete)
        throw Refusal(Status::BadRequest, "The request is incomplete or malformed.");
}

} // namespace

Exchange::Exchange(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader,
                   LargeBodies& largeBodies, qint64 maxBodyBytes, Connection* connection)
    : m_request(request)
    , m_response(response)
    , m_unreadBody(request.has_header("Content-Length") || request.has_header("Transfer-Encoding") ? reader : nullptr)
    , m_ranges(std::exchange(rangesToApply(request), {}))
    , m_largeBodies(largeBodies)
    , m_maxBodyBytes(maxBodyBytes)
    , m_connection(connection)
{}

QString Exchange::cookie(const QString& name) const
{
    for (const QString& pair : header("Cookie").split(';')) {
        if (pair.section('=', 0, 0).trimmed() == name)
            return pair.section('=', 1);
    }
    return {};
}

std::optional<int> Exchange::numberParameter(const char* name) const
{
    if (!m_request.has_param(name))
        return std::nullopt;
    bool isNumber = false;
    const int number = parameter(name).toInt(&isNumber);
    if (!isNumber)
        throw Refusal(Status::BadRequest, QString("\"%1\" is not a number.").arg(name));
    return number;
}

bool Exchange::clientHasGone() const
{
    return m_connection && m_connection->clientHasGone();
}

void Exchange::streamBody(const std::function<void(const char*, qint64)>& consume)
{
    if (m_request.is_multipart_form_data())
        throw Refusal(Status::BadRequest, "This call takes no multipart form.");
    refuseWhenTooLong();
    const httplib::ContentReader* reader = std::exchange(m_unreadBody, nullptr);
    qint64 total = 0;
    // A body in chunks says its length only at its end: it is refused as soon as it is too long.
    const bool complete = !reader || (*reader)([&](const char* bytes, size_t count) {
        total += static_cast<qint64>(count);
        if (total > m_maxBodyBytes)
            return false;
        consume(bytes, static_cast<qint64>(count));
        return true;
    });
    refuseUnlessRead(complete, total, m_maxBodyBytes);
}

void Exchange::refuseWhenTooLong() const
{
    // The head was checked: a length is digits alone.
    if (m_unreadBody && m_request.has_header("Content-Length"))
        refuseUnlessRead(true, std::stoll(m_request.get_header_value("Content-Length")), m_maxBodyBytes);
}

bool Exchange::hasLargeBody() const
{
    return m_unreadBody
           && (!m_request.has_header("Content-Length")
               || std::stoll(m_request.get_header_value("Content-Length")) > LargeBodies::kThresholdBytes);
}

std::unique_ptr<QTemporaryFile> Exchange::spoolLargeBody()
{
    refuseWhenTooLong();
    std::unique_ptr<QTemporaryFile> file = m_largeBodies.makeFile();
    bool written = true;
    streamBody([&](const char* bytes, qint64 count) { written = written && file->write(bytes, count) == count; });
    if (!written || !file->flush() || !file->seek(0))
        throwWriteFailure(file->fileName(), file->errorString(), errno);
    m_turn = m_largeBodies.takeTurn();
    return file;
}

QByteArray Exchange::body()
{
    if (hasLargeBody())
        return spoolLargeBody()->readAll();
    QByteArray body;
    streamBody([&](const char* bytes, qint64 count) { body.append(bytes, static_cast<int>(count)); });
    return body;
}

QJsonObject Exchange::jsonObject()
{
    const QJsonDocument document = ztcb::readJson(body());
    if (!document.isObject())
        throw Refusal(Status::BadRequest, "The request is not a JSON object.");
    return document.object();
}

QMap<QString, QByteArray> Exchange::jsonTexts()
{
    if (hasLargeBody()) {
        const std::unique_ptr<QTemporaryFile> file = spoolLargeBody();
        return JsonTexts::read(*file, file->size());
    }
    QByteArray bytes = body();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return JsonTexts::read(buffer, bytes.size());
}

QJsonArray Exchange::jsonArray()
{
    const QJsonDocument document = ztcb::readJson(body());
    if (!document.isArray())
        throw Refusal(Status::BadRequest, "The request is not a JSON array.");
    return document.array();
}

QMap<QString, QString> Exchange::form()
{
    QMap<QString, QString> fields;
    for (QByteArray pair : body().split('&')) {
        const int equals = pair.replace('+', ' ').indexOf('=');
        if (equals > 0)
            fields.insert(pair.left(equals), QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return fields;
}

QMap<QString, QByteArray> Exchange::multipartForm()
{
    if (!m_unreadBody || !m_request.is_multipart_form_data())
        throw Refusal(Status::BadRequest, "The request is not a multipart form.");
    refuseWhenTooLong();
    QMap<QString, QByteArray> fields;
    QString name;
    qint64 total = 0;
    const bool complete = (*std::exchange(m_unreadBody, nullptr))(
        [&](const httplib::MultipartFormData& part) {
            name = QString::fromStdString(part.name);
            total += name.size();
            return true;
        },
        [&](const char* bytes, size_t count) {
            total += static_cast<qint64>(count);
            if (total > m_maxBodyBytes)
                return false;
            fields[name].append(bytes, static_cast<int>(count));
            return true;
        });
    refuseUnlessRead(complete, total, m_maxBodyBytes);
    return fields;
}

void Exchange::discardBody()
{
    const auto ignore = [](const auto&...) { return true; };
    if (const httplib::ContentReader* reader = std::exchange(m_unreadBody, nullptr))
        m_request.is_multipart_form_data() ? (*reader)(ignore, ignore) : (*reader)(ignore);
}

QString Exchange::tooLargeMessage(qint64 maxBytes)
{
    return QString("The request is larger than %1 MiB.").arg(maxBytes >> 20);
}

void Exchange::reply(const QJsonValue& data, Status status, const QString& message)
{
    const QJsonObject envelope{{"status", static_cast<int>(status)}, {"message", message}, {"data", data}};
    replyUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact), "application/json");
}

void Exchange::replyText(const QString& text, const char* mediaType)
{
    replyUtf8(text.toUtf8(), mediaType);
}

void Exchange::replyUtf8(const QByteArray& text, const char* mediaType)
{
    const std::string type = std::string(mediaType) + "; charset=utf-8";
    if (text.size() <= LargeBodies::kThresholdBytes || !m_connection || !m_connection->handsOver())
        return m_response.set_content(text.constData(), size_t(text.size()), type);
    // A large answer goes out from a file, as the sender takes it, which holds none of it in memory meanwhile. Where
    // the sender has no place for it, it goes from memory on this thread, as a smaller one does: a lesson's content is
    // answered however many files are being sent.
    std::shared_ptr<AnswerSender::Place> place = m_request.method == "HEAD" ? nullptr : m_connection->takePlace();
    if (!place)
        return m_response.set_content(text.constData(), size_t(text.size()), type);
    std::unique_ptr<QTemporaryFile> file = makeFile();
    if (file->write(text) != text.size() || !file->flush())
        throwWriteFailure(file->fileName(), file->errorString(), errno);
    replyFrom(std::move(file), type.c_str(), std::move(place));
}

void Exchange::replyFile(const QString& path)
{
    // Never a type that a browser would run: an uploaded page would have the platform's origin.
    const char* mediaType = path.endsWith(".mp3") ? "audio/mpeg" : "application/octet-stream";
    const auto file = std::make_shared<QFile>(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
        throw Refusal(Status::NotFound, "There is no such file.");
    const qint64 size = file->size();
    setHeader("Accept-Ranges", "bytes");
    if (size == 0)
        return m_response.set_content("", mediaType);

    if (m_ranges.size() == 1) {
        auto [first, last] = m_ranges.front(); // -1 where the client left a number out
        if (first < 0)
            first = std::max<qint64>(0, size - std::exchange(last, -1));
        if (first >= size) {
            setHeader("Content-Range", QString("bytes */%1").arg(size));
            return setHttpStatus(kRangeNotSatisfiable);
        }
        rangesToApply(m_request) = {{first, last < 0 || last >= size ? size - 1 : last}};
    }
    replyFrom(file, mediaType);
}

void Exchange::replyFile(std::unique_ptr<QFileDevice> file, const char* mediaType)
{
    replyFrom(std::move(file), mediaType);
}

void Exchange::replyFrom(std::shared_ptr<QFileDevice> file, const char* mediaType,
                         std::shared_ptr<AnswerSender::Place> place)
{
    // What the head of a file's answer takes of the socket, at the most.
    constexpr qint64 kHeadBytes = 4 << 10;

    const qint64 size = file->size();
    if (size == 0)
        return m_response.set_content("", mediaType);
    // The bytes are read where they lie, and never through the file's own buffer and position.
    if (!file->flush())
        throwWriteFailure(file->fileName(), file->errorString(), errno);
    // The answer to HEAD is its head alone, and one that the socket takes at once is written from here: neither needs
    // a place in the sender.
    if (!place && m_connection && m_connection->handsOver() && m_request.method != "HEAD"
        && !m_connection->takesAtOnce(size + kHeadBytes) && !(place = m_connection->takePlace()))
        throw Refusal(Status::Busy, "The platform is sending too many files at once; try again in a moment.");
    m_response.set_content_provider(
        static_cast<size_t>(size), mediaType,
        [file, place, size, connection = m_connection, request = method() + ' ' + path()](size_t offset, size_t length,
                                                                                          httplib::DataSink& sink) {
            if (place) {
                // The head has gone, or waits for the sender; the sender sends the rest as the client takes it. The
                // library hears that it is to write no more.
                connection->handOverFile({file, qint64(offset), qint64(offset + length), request}, place);
                return false;
            }
            QByteArray bytes(int(std::min<size_t>(length, kFileBlockBytes)), Qt::Uninitialized);
            const ssize_t read = ::pread(file->handle(), bytes.data(), size_t(bytes.size()), off_t(offset));
            bytes.resize(int(std::max<ssize_t>(read, 0)));
            const bool sent = !bytes.isEmpty() && sink.write(bytes.constData(), bytes.size());
            // The status and the length have gone before the body: the client sees fewer bytes than it was told.
            if (!sent) {
                qWarning().noquote() << request << "was cut short after" << offset << "of" << size << "bytes:"
                                     << (bytes.isEmpty() ? "they could not be read"
                                                         : "its client went or stopped reading");
            }
            return sent;
        });
}

void Exchange::redirect(const QString& path)
{
    m_response.set_redirect(path.toStdString(), kSeeOther);
}

QString requiredText(const QJsonObject& object, const char* member)
{
    if (!object[member].isString())
        throw Refusal(Status::BadRequest, QString("The request lacks the text \"%1\".").arg(member));
    return object[member].toString();
}

QByteArray requiredText(const QMap<QString, QByteArray>& texts, const char* member)
{
    const auto found = texts.find(member);
    if (found == texts.end())
        throw Refusal(Status::BadRequest, QString("The request lacks the text \"%1\".").arg(member));
    return *found;
}

} // namespace platform
