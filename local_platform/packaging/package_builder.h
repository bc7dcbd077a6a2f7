#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <stdexcept>

namespace ztc {
struct Resource;
}

namespace platform {

class FileStore;

enum class TaskStatus {
    Running = 1,
    Done = 2,
    Failed = 3,
    NoMediaInfo = 31,
    NoMediaSlices = 32,
    MediaNotConverted = 33
};

struct PackagingFailure : std::runtime_error
{
    PackagingFailure(TaskStatus status, const QString& reason)
        : std::runtime_error(reason.toStdString())
        , status(status)
    {}

    TaskStatus status;
};

/// One packaging of one courseware: checks its files, cuts its narration into encrypted HLS, and lists everything for
/// offline download. Whatever it writes has a new random name, since clients take a file of the same name and size for
/// the same file.
class PackageBuilder
{
public:
    PackageBuilder(const FileStore& files, const std::atomic<bool>& cancelled);

    /// The "content", "m3u8s" and "resourceUri" of the published record. Throws PackagingFailure.
    QJsonObject build(const QString& playerXml);

private:
    /// The stored file of a resource, which must have the size that the document states.
    QString storedFile(const ztc::Resource& resource) const;
    QJsonObject makeStream(const ztc::Resource& medium);
    void listForDownload(const QString& url, qint64 size);

    const FileStore& m_files;
    const std::atomic<bool>& m_cancelled;
    QString m_downloadList;
    qint64 m_totalSize = 0;
};

} // namespace platform
