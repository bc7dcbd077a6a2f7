#pragma once

#include "webapi/task.h"

#include <QNetworkReply>
#include <QPointer>
#include <QString>

class QTimer;

namespace ztcb {
class FileTransfer;
struct Request;
struct Response;
} // namespace ztcb

/// Hands a presentation, or a zip of its exported pages, to the platform's conversion service and polls until the
/// service has made web content of it, which `convertFinished` names. The file goes from a worker thread
/// (`ztcb::FileTransfer`). Deletes itself when it ends.
class ConvertPPTTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// In milliseconds; tests shorten the poll.
    static constexpr int kUploadTimeout = 600000;
    static inline int pollIntervalMSecs = 2000;
    /// An upload is tried this often in all.
    static constexpr int kUploadAttempts = 3;

    explicit ConvertPPTTask(const QString& filePath, QObject* parent = nullptr);
    ~ConvertPPTTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override { return kUploadTimeout; }

signals:
    /// Just before `finished`: the conversion's id and the address and MD5 of the converted pages' zip.
    void convertFinished(const QString& pptId, const QString& offlineFileUrl, const QString& offlineFileMd5);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void startRequest();
    void onUploadEnded();
    void onRequestError(QNetworkReply::NetworkError code);
    void onRequestFinished(const QByteArray& body);
    void queryProgress();
    void onQueryProgress(const ztcb::Request& request, const ztcb::Response& response);
    /// Lets go of the upload under way, if any, which reports nothing more; it owns the file that it sends.
    void releaseUpload();
    /// With the service's reason where it gave one, as it gave it.
    void failConversion(const QString& reason = {});

    const QString m_filePath;
    QPointer<ztcb::FileTransfer> m_upload;
    QTimer* m_pollTimer = nullptr;
    QString m_pptId;
    int m_errorCount = 0;
};
