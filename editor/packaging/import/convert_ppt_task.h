#pragma once

#include "webapi/task.h"

#include <QString>

#include <memory>

class QFile;
class QNetworkReply;
class QTimer;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Hands a presentation, or a zip of its exported pages, to the platform's conversion service and polls until the
/// service has made web content of it, which `convertFinished` names. Deletes itself when it ends.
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
    void onRequestError();
    void onRequestFinished();
    void queryProgress();
    void onQueryProgress(const ztcb::Request& request, const ztcb::Response& response);
    void releaseReply();
    void closeFile();
    /// With the service's reason where it gave one, as it gave it.
    void failConversion(const QString& reason = {});

    const QString m_filePath;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QFile> m_file;
    QTimer* m_pollTimer = nullptr;
    QString m_pptId;
    int m_errorCount = 0;
};
