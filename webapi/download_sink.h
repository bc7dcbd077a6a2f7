#pragma once

#include "webapi/file_transfer.h"
#include "webapi/reply_handle.h"
#include "webapi/transfer_util.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace ztcb {

/// Takes in the body of one reply at a time, as it arrives. A file grows under its target path plus ".tmp" and
/// replaces the target, atomically, only when it is whole; it is fetched on a worker thread that writes what arrives
/// as it arrives, so that a download holds a block at most in memory however slowly this thread runs.
class DownloadSink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Makes an empty temporary file for `targetPath`; with an empty path the body goes to `buffer()`.
    bool open(const QString& targetPath);
    /// GETs `request` into the file, or the buffer, with the manager's cookies. Unless aborted, it ends in one of
    /// `stored()`, `replyFailed()` and `storeFailed()`.
    void fetch(QNetworkAccessManager* manager, const QNetworkRequest& request);
    /// Takes over the reply, and ends as fetch() does.
    void receive(QNetworkReply* reply);
    bool isReceiving() const { return m_reply.get() != nullptr || m_transfer; }

    /// Stops without a signal and empties the buffer.
    void abort(bool removeFile);
    void closeFile(bool remove);

    const QByteArray& buffer() const { return m_buffer; }

signals:
    /// `total` is -1 while unknown.
    void progress(qint64 received, qint64 total);
    void stored();
    void replyFailed(const ztcb::transfer_util::ReplyError& error);
    void storeFailed(const QString& message);

private:
    /// Reports a failure itself, after which the sink may be gone.
    bool storeAvailableBytes();
    bool store(const QByteArray& bytes);
    bool commitFile();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void onTransferEnded();
    void dropTransfer();
    void failToStore();

    QString m_targetPath;
    /// With the transfer while it fetches.
    std::unique_ptr<QFile> m_file;
    QPointer<FileTransfer> m_transfer;
    QByteArray m_buffer;
    ReplyHandle m_reply{this};
};

} // namespace ztcb
