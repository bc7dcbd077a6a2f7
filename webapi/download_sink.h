#pragma once

#include "webapi/reply_handle.h"
#include "webapi/transfer_util.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

namespace ztcb {

/// Takes in the body of one reply at a time, as it arrives. A file grows under its target path plus ".tmp" and
/// replaces the target, atomically, only when it is whole.
class DownloadSink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Makes an empty temporary file for `targetPath`; with an empty path the body goes to `buffer()`.
    bool open(const QString& targetPath);
    /// Takes over the reply. Unless aborted, it ends in one of `stored()`, `replyFailed()` and `storeFailed()`.
    void receive(QNetworkReply* reply);
    bool isReceiving() const { return m_reply.get() != nullptr; }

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
    void failToStore();

    QString m_targetPath;
    QFile m_file;
    QByteArray m_buffer;
    ReplyHandle m_reply{this};
};

} // namespace ztcb
