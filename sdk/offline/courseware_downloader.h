#pragma once

#include "player/export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

namespace ztcb {
struct OpenCoursewareResponseBody;
struct Request;
struct Response;
} // namespace ztcb

namespace ztcp {

class CoursewareDownloadManager;
struct CoursewareDownloaderPrivate;

/// Downloads one published courseware at a time for offline play: its content, its resource list and every file on
/// it, and the page of each web widget that it shows, into the manager's cache and store. Files that are already there
/// whole are not fetched again. GUI thread.
class RAVINTA_EXPORT CoursewareDownloader : public QObject
{
    Q_OBJECT

public:
    /// The manager is borrowed and must outlive the downloader.
    explicit CoursewareDownloader(CoursewareDownloadManager* manager, QObject* parent = nullptr);
    ~CoursewareDownloader() override;

    /// True when the download began; it then ends with one `finished`, unless it is cancelled. `userId` is the one
    /// that the player will open the courseware with, and may be empty.
    bool download(const QString& tenantId, const QString& userSign, const QString& userId, const QString& coursewareId);
    /// Ends the download without a signal. What was fetched stays and counts next time.
    void cancel();
    bool isBusy() const;

signals:
    /// `percent` is not held to 100: the watermark picture counts beyond the total.
    void progress(int percent, qint64 bytes_received, qint64 bytes_total);
    /// `error` is 0 on success; `last_modified_date` is that of the content.
    void finished(int error, const QString& message, const QDateTime& last_modified_date);

private:
    void onServiceChanged();
    void notifyFinished(int code, const QString& message);
    void onGetCoursewareContent(const ztcb::OpenCoursewareResponseBody& body, bool fromServer);
    void onDownloadCwrFinished();
    void fetchWidgetPages();
    void fetchNextWidgetPage();
    QString widgetPagePath() const;
    void onWidgetEntryPage(const ztcb::Request& request, const ztcb::Response& response);
    void onResponse(const ztcb::OpenCoursewareResponseBody& body);

    void setResourceUrls(const QStringList& urls);
    QString baseUrl() const;
    void stopCurrentTask();
    void reset();

    const std::unique_ptr<CoursewareDownloaderPrivate> d;
};

} // namespace ztcp
