#pragma once

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkCookieJar;

namespace ztcb {

/// Sends a file as the body of a request, or stores the body of an answer into one, from a worker thread of its own,
/// and tells its own thread how far it has come and how it ended. Qt's network stack reads an upload's file on its
/// caller's thread a piece at a time and hands each piece to its network thread, and the two wait on each other for
/// every piece; it takes in a download as fast as the connection gives it, and bounds what it holds for a slow
/// reader only once its network thread has heard of the bound, which a busy processor can delay until megabytes have
/// come. Here the worker reads the file as the connection takes it, and writes what arrives as it arrives, holding a
/// block at most.
///
/// It sends what Qt would have sent for the request: its headers, its content type, the cookies that `jar` holds for
/// the address (which takes those that the answer sets), and the headers that Qt adds itself. It follows no redirect,
/// uses no proxy, and checks the server's certificate and name as the request's TLS settings say; Qt's own checks
/// are those of the system's store of certificates, which this one uses too.
///
/// Thread of its parent. Destroying it cancels the transfer and waits for the worker, which ends within moments; use
/// cancel() and deleteLater() to let it go from within its own signals.
class FileTransfer : public QObject
{
    Q_OBJECT

public:
    /// A GET stores the answer's body into the file; a PUT and a POST send the file.
    enum class Method { Get, Put, Post };

    /// Starts at once. `file` is open for reading, and goes whole; for a GET it is open for writing, and takes the
    /// body of a successful answer alone: what a server says with an error status is not stored.
    FileTransfer(Method method, const QNetworkRequest& request, std::unique_ptr<QFile> file, QNetworkCookieJar* jar,
                 QObject* parent = nullptr);
    ~FileTransfer() override;

    /// Stops the transfer, which then finishes no more and reports nothing. A download writes nothing more into its
    /// file once this returns, which waits for a block that is being written.
    void cancel();

    /// Once finished: how it failed, as Qt would have said, and the answer's status and body (an upload's; a GET's
    /// body is in the file).
    QNetworkReply::NetworkError error() const { return m_error; }
    int httpStatus() const { return m_httpStatus; }
    const QByteArray& body() const { return m_body; }
    /// Whether the file could not be read as it was sent, or written as the answer came.
    bool fileFailed() const { return m_fileFailed; }
    /// The file, once finished.
    std::unique_ptr<QFile> takeFile();

signals:
    /// Bytes sent, or received, of `total`; a download's `total` is -1 while unknown.
    void progress(qint64 done, qint64 total);
    void finished();

private slots:
    /// Called by the worker through the object's event queue, with nothing, so that the values cross under the
    /// state's lock: a signal of this object's would have the worker tidy up its connections while they change here.
    void deliver();

private:
    struct State;

    const std::unique_ptr<State> m_state;
    const QUrl m_url;
    const QPointer<QNetworkCookieJar> m_jar;
    const bool m_receiving;
    qint64 m_total;
    qint64 m_reported = -1;
    bool m_done = false;
    QNetworkReply::NetworkError m_error = QNetworkReply::NoError;
    int m_httpStatus = 0;
    QByteArray m_body;
    bool m_fileFailed = false;
};

} // namespace ztcb
