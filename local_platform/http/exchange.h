#pragma once

#include "local_platform/http/answer_sender.h"
#include "local_platform/http/large_bodies.h"
#include "local_platform/refusal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <httplib.h>

#include <optional>

namespace platform {

class Connection;

/// One request and its reply. Reading what is malformed or too large throws a Refusal.
class Exchange
{
public:
    /// The most that a call takes with a courseware's content, and what any other call takes by default: records,
    /// forms and names.
    static constexpr qint64 kMaxBodyBytes = 64 << 20;
    static constexpr qint64 kMaxSmallBodyBytes = 1 << 20;

    /// `reader` is null for a request without a body. No way of reading takes more than `maxBodyBytes` of it, and a
    /// body that says it is longer is refused before a byte of it is read. `connection`, where given, carries the
    /// request.
    Exchange(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader,
             LargeBodies& largeBodies, qint64 maxBodyBytes = kMaxSmallBodyBytes, Connection* connection = nullptr);

    QString method() const { return QString::fromStdString(m_request.method); }
    QString path() const { return QString::fromStdString(m_request.path); }
    /// What the route's pattern captured, counted from 1.
    QString capture(int index) const { return QString::fromStdString(m_request.matches.str(index)); }
    QString header(const char* name) const { return QString::fromStdString(m_request.get_header_value(name)); }
    QString cookie(const QString& name) const;
    QString parameter(const char* name) const { return QString::fromStdString(m_request.get_param_value(name)); }
    bool hasParameter(const char* name) const { return m_request.has_param(name); }
    std::optional<int> numberParameter(const char* name) const;
    /// The platform's address as the client names it, without a closing slash.
    QString origin() const { return "http://" + header("Host"); }

    // The body can be read once, in one of these ways. All but the first take a large body to a file as it arrives,
    // and then wait for a turn to read it.
    void streamBody(const std::function<void(const char* bytes, qint64 count)>& consume);
    QByteArray body();
    QJsonObject jsonObject();
    /// The texts of a JSON object, as UTF-8; the cheapest way to read a large one.
    QMap<QString, QByteArray> jsonTexts();
    QJsonArray jsonArray();
    QMap<QString, QString> form();
    QMap<QString, QByteArray> multipartForm();
    /// A client that is still sending would not see the reply.
    void discardBody();
    /// The refusal of a body longer than `maxBytes`.
    static QString tooLargeMessage(qint64 maxBytes);

    void setHeader(const char* name, const QString& value) { m_response.set_header(name, value.toStdString()); }
    /// The envelope that all calls answer with.
    void reply(const QJsonValue& data, Status status = Status::Ok, const QString& message = {});
    void replyText(const QString& text, const char* mediaType);
    /// Text that is UTF-8 already, as a large page is made. One longer than a large body goes out from a file, as
    /// replyFile() sends it.
    void replyUtf8(const QByteArray& text, const char* mediaType);
    /// With support for one byte range.
    void replyFile(const QString& path);
    /// The whole of `file`, an open one made for this answer, which goes once the answer has been sent or the client
    /// has gone.
    ///
    /// A file answer is sent by the server's sender once the head has gone, as the client takes it, so that a slow
    /// reader holds no thread and no memory but the socket's; it is refused as busy when the sender has no place left
    /// for it, unless the socket takes it at once.
    void replyFile(std::unique_ptr<QFileDevice> file, const char* mediaType);
    void redirect(const QString& path);
    void setHttpStatus(int status) { m_response.status = status; }

    /// Whether the client has gone, so that work on an answer that nobody would hear can stop. Does not wait.
    bool clientHasGone() const;

    /// One of the turns that large bodies take, for other work that holds much in memory; refuses as busy when none
    /// comes in time. A turn bounds the work of making an answer, never the time that its client takes to read it: a
    /// large answer is made into a file, and sent from there once the turn has ended.
    std::unique_ptr<LargeBodies::Turn> takeTurn() { return m_largeBodies.takeTurn(); }
    /// An open, empty file in the large bodies' folder, which goes with the object.
    std::unique_ptr<QTemporaryFile> makeFile() const { return m_largeBodies.makeFile(); }

private:
    /// The file goes once the answer has been sent or the client has gone; an answer cut short is logged, and its
    /// client sees fewer bytes than its length.
    void replyFrom(std::shared_ptr<QFileDevice> file, const char* mediaType,
                   std::shared_ptr<AnswerSender::Place> place = nullptr);
    bool hasLargeBody() const;
    /// Refuses a body that is longer than the call takes before any of it is read.
    void refuseWhenTooLong() const;
    /// The whole body in a file, read from its start, with a turn to read it taken.
    std::unique_ptr<QTemporaryFile> spoolLargeBody();

    const httplib::Request& m_request;
    httplib::Response& m_response;
    const httplib::ContentReader* m_unreadBody;
    httplib::Ranges m_ranges;
    LargeBodies& m_largeBodies;
    const qint64 m_maxBodyBytes;
    Connection* m_connection;
    std::unique_ptr<LargeBodies::Turn> m_turn;
};

/// The member of a request's JSON, which must be a text.
QString requiredText(const QJsonObject& object, const char* member);
QByteArray requiredText(const QMap<QString, QByteArray>& texts, const char* member);

} // namespace platform
