#include "webapi/download_sink.h"

#include <cstdio>
#include <utility>

namespace ztcb {

bool DownloadSink::open(const QString& targetPath)
{
    abort(false);
    m_targetPath = targetPath;
    if (targetPath.isEmpty())
        return true;

    m_file.setFileName(targetPath + ".tmp");
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

void DownloadSink::receive(QNetworkReply* reply)
{
    m_reply.reset(reply);
    connect(reply, &QNetworkReply::readyRead, this, &DownloadSink::storeAvailableBytes);
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadSink::onProgress);
    connect(reply, &QNetworkReply::finished, this, &DownloadSink::onFinished);
}

void DownloadSink::abort(bool removeFile)
{
    m_reply.reset();
    closeFile(removeFile);
    m_buffer.clear();
}

void DownloadSink::closeFile(bool remove)
{
    if (!m_file.isOpen())
        return;

    m_file.close();
    if (remove)
        m_file.remove();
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
        return m_file.write(bytes) == bytes.size();

    if (qint64{m_buffer.size()} + bytes.size() > kMaxReplySize)
        return false;
    m_buffer += bytes;
    return true;
}

bool DownloadSink::commitFile()
{
    m_file.close();
    // QFile::rename() refuses to replace a file, and removing the old one first would lose it if the move failed.
    if (m_file.error() == QFileDevice::NoError
        && std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_targetPath).constData())
               == 0)
        return true;

    m_file.remove();
    return false;
}

void DownloadSink::onProgress(qint64 received, qint64 total)
{
    if (transfer_util::hasSuccessStatus(*m_reply.get()))
        emit progress(received, total);
}

void DownloadSink::onFinished()
{
    if (!storeAvailableBytes())
        return;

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

void DownloadSink::failToStore()
{
    abort(true);
    emit storeFailed(m_targetPath.isEmpty() ? tr("The download is too large.") : tr("Can't write the local file."));
}

} // namespace ztcb
