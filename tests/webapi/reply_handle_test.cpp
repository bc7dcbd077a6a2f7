/*
 * Feeds ReplyHandle with replies that end without an error of their own, and checks that it
 * reports a closed connection exactly where fewer bytes came than the headers announced.
 * EndingReply stands in for the network: it hands over its body and finishes within one call, so
 * no event loop is needed between delivery and checks.
 */
#include "tests/support/qt/event_loop.h"
#include "webapi/reply_handle.h"
#include "webapi/transfer_util.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace ztcb;

namespace {

/// A reply that ends as it is told, the way Qt may end one whose connection dropped before the reader came: with
/// fewer bytes than announced, and without an error.
class EndingReply : public QNetworkReply
{
public:
    EndingReply(QNetworkAccessManager::Operation operation, int status, const QList<QByteArray>& headers)
    {
        setOperation(operation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        for (const QByteArray& header : headers) {
            // Splits at the first colon: "Content-Length: 10" gives the name "Content-Length" and,
            // trimmed, the value "10".
            const int colon = header.indexOf(':');
            setRawHeader(header.left(colon), header.mid(colon + 1).trimmed());
        }
        // Unbuffered, so that QIODevice keeps no bytes of its own and reads come straight from
        // m_body.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // readyRead comes first, so that a collecting handle can take the body before the end. The
    // finished state is set before the signal, as its listeners may ask for it.
    void deliver(const QByteArray& body)
    {
        m_body = body;
        emit readyRead();
        setFinished(true);
        emit finished();
    }

    void abort() override {}
    qint64 bytesAvailable() const override { return m_body.size() + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Hands out no more than is left, and 0 once the body is used up.
        const qint64 count = std::min<qint64>(maxSize, m_body.size());
        std::memcpy(data, m_body.constData(), static_cast<size_t>(count));
        m_body.remove(0, static_cast<int>(count));
        return count;
    }

private:
    QByteArray m_body;
};

} // namespace

TEST(ReplyHandle, AReplyShorterThanItAnnouncedIsACutConnection)
{
    using Operation = QNetworkAccessManager::Operation;
    const struct
    {
        const char* name;
        Operation operation;
        int status;
        QList<QByteArray> headers;
        QByteArray body;
        bool cut;
    } cases[] = {
        {"short", Operation::GetOperation, 200, {"Content-Length: 10"}, "half", true},
        {"whole", Operation::GetOperation, 200, {"Content-Length: 4"}, "half", false},
        {"unannounced", Operation::GetOperation, 200, {}, "half", false},
        {"put", Operation::PutOperation, 200, {"Content-Length: 10"}, "{}", true},
        {"head", Operation::HeadOperation, 200, {"Content-Length: 10"}, "", false},
        {"no content", Operation::GetOperation, 204, {"Content-Length: 10"}, "", false},
        {"inflated", Operation::GetOperation, 200, {"Content-Length: 10", "Content-Encoding: gzip"}, "half", false},
    };
    for (const auto& c : cases) {
        // The body may be gathered as it arrives or read once at the end; the shortfall must be
        // noticed either way.
        for (const bool collect : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (collect ? ", collected" : ", read at the end"));
            QObject listener;
            ReplyHandle handle(&listener);
            auto* reply = new EndingReply(c.operation, c.status, c.headers);
            handle.reset(reply);
            if (collect)
                handle.collectBody();
            reply->deliver(c.body);

            // What did arrive stays readable, even when the connection was cut.
            EXPECT_EQ(handle.readBody(), c.body);
            EXPECT_EQ(handle.error(), c.cut ? QNetworkReply::RemoteHostClosedError : QNetworkReply::NoError);
            EXPECT_EQ(transfer_util::ReplyError::of(handle).code, handle.error());
            EXPECT_EQ(!handle.errorString().contains("closed"), !c.cut);
        }
    }
    // Lets work that was posted to the event loop run before the test ends.
    test_support::drainEvents();
}
