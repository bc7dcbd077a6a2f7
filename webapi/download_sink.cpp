/*
 * Takes in one GET body at a time, into a temporary file or, when the target path is empty, into
 * m_buffer. For a file, fetch() lends m_file to a FileTransfer and onTransferEnded() takes it
 * back; other replies are read on this thread through m_reply. The reply or transfer is let go
 * before a final signal, because a slot may start the next download in the same sink.
 */
#include "webapi/download_sink.h"

#include <QNetworkAccessManager>

#include <cstdio>
#include <utility>

namespace ztcb {

bool DownloadSink::open(const QString& targetPath)
{
    abort(false);
    m_targetPath = targetPath;
    if (targetPath.isEmpty())
        return true;

    // Unbuffered writes go straight to the system, so a full disk shows in the result of write().
    m_file = std::make_unique<QFile>(targetPath + ".tmp");
    return m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

void DownloadSink::fetch(QNetworkAccessManager* manager, const QNetworkRequest& request)
{
    // With a target but no open file, store() refuses the bytes of a successful reply, which ends
    // in storeFailed().
    if (m_targetPath.isEmpty() || !m_file)
        return receive(manager->get(request));

    m_transfer = new FileTransfer(FileTransfer::Method::Get, request, std::move(m_file), manager->cookieJar(), this);
    connect(m_transfer, &FileTransfer::progress, this, &DownloadSink::progress);
    connect(m_transfer, &FileTransfer::finished, this, &DownloadSink::onTransferEnded);
}

void DownloadSink::receive(QNetworkReply* reply)
{
    m_reply.reset(reply);
    connect(reply, &QNetworkReply::readyRead, this, &DownloadSink::storeAvailableBytes);
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadSink::onProgress);
    connect(reply, &QNetworkReply::finished, this, &DownloadSink::onFinished);
}

// m_targetPath is kept, because failToStore() picks its message by it after the abort.
void DownloadSink::abort(bool removeFile)
{
    m_reply.reset();
    dropTransfer();
    closeFile(removeFile);
    m_buffer.clear();
}

void DownloadSink::dropTransfer()
{
    if (FileTransfer* transfer = m_transfer.data()) {
        // Cleared and disconnected before cancel(), so that the transfer can't call back into
        // onTransferEnded(). Deletion is deferred because this also runs inside the transfer's own
        // finished() signal.
        m_transfer = nullptr;
        transfer->disconnect(this);
        transfer->cancel();
        transfer->deleteLater();
    }
}

void DownloadSink::closeFile(bool remove)
{
    const QString temporaryPath = m_targetPath.isEmpty() ? QString() : m_targetPath + ".tmp";
    if (m_file)
        m_file->close();
    m_file.reset();
    // Goes by the path, so it also works while m_file is with the transfer.
    if (remove && !temporaryPath.isEmpty())
        QFile::remove(temporaryPath);
}

bool DownloadSink::storeAvailableBytes()
{
    const QByteArray bytes = m_reply.readBody();
    // What a server says with an error status is not stored, and not logged either: it may repeat a secret.
    if (!transfer_util::hasSuccessStatus(*m_reply.get()))
        return true;
    if (store(bytes))
        return true;

    failToStore();
    return false;
}

bool DownloadSink::store(const QByteArray& bytes)
{
    if (!m_targetPath.isEmpty())
        return m_file && m_file->write(bytes) == bytes.size();

    // Widened to 64 bits so the sum can't overflow; a body of exactly kMaxReplySize still fits.
    if (qint64{m_buffer.size()} + bytes.size() > kMaxReplySize)
        return false;
    m_buffer += bytes;
    return true;
}

bool DownloadSink::commitFile()
{
    if (!m_file)
        return false;
    // Closed first, so that a failing close shows in error() and stops the move. The old target
    // then stays and the temporary file goes.
    m_file->close();
    // QFile::rename() refuses to replace a file, and removing the old one first would lose it if the move failed.
    const bool moved =
        m_file->error() == QFileDevice::NoError
        && std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(m_targetPath).constData())
               == 0;
    if (!moved)
        m_file->remove();
    m_file.reset();
    return moved;
}

void DownloadSink::onProgress(qint64 received, qint64 total)
{
    if (transfer_util::hasSuccessStatus(*m_reply.get()))
        emit progress(received, total);
}

void DownloadSink::onFinished()
{
    // Collects the bytes that no readyRead() has delivered yet.
    if (!storeAvailableBytes())
        return;

    // Taken before abort() drops the reply it is read from.
    if (const auto error = transfer_util::ReplyError::of(m_reply)) {
        abort(true);
        emit replyFailed(error);
        return;
    }

    m_reply.reset();
    if (m_targetPath.isEmpty() || commitFile())
        emit stored();
    else
        failToStore();
}

void DownloadSink::onTransferEnded()
{
    FileTransfer* const transfer = m_transfer.data();
    m_file = transfer->takeFile();
    // A local failure goes before a network error, so the owner hears storeFailed(), which
    // DownloadResourcesTask doesn't retry.
    const bool fileFailed = transfer->fileFailed();
    const auto error = transfer_util::ReplyError::of(transfer->error(), transfer->httpStatus());
    dropTransfer();
    if (fileFailed)
        return failToStore();
    if (error) {
        abort(true);
        emit replyFailed(error);
        return;
    }
    if (commitFile())
        emit stored();
    else
        failToStore();
}

void DownloadSink::failToStore()
{
    abort(true);
    emit storeFailed(m_targetPath.isEmpty() ? tr("The download is too large.") : tr("Can't write the local file."));
}

} // namespace ztcb
