#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QSet>

#include <array>

namespace ztcb {
class DownloadResourceTask;
class Transport;
} // namespace ztcb

namespace ztcp {

struct ResourceRequest
{
    QString id;
    /// Absolute, or relative to the root address.
    QString address;
    /// In bytes; 0 or less when unknown.
    qint64 size = 0;
    QString tag;
    QString localName;
    /// How many requests were merged into this one.
    int waiters = 1;
};

/// Downloads resource files into the local folder, a few at a time. Requests for the same id share one download.
class ResourceLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxDownloads = 5;

    ResourceLoader(ztcb::Transport* transport, QObject* parent);

    /// Nothing downloads without one. Running downloads start over from the new address.
    void setRootUrl(const QString& url);
    void setLocalDir(const QString& path);

    /// Whether the file is there, is not empty and has the size, where that is known.
    bool exists(const QString& localName, qint64 size, const QString& tag) const;
    /// Answers whether `loaded` will follow, from the event loop. It does not without an id, an address and a plain
    /// file name, nor for a file that exists, unless `force` is set. An `urgent` request goes before all that wait.
    bool download(const QString& id, const QString& address, qint64 size, const QString& tag, const QString& localName,
                  bool force, bool urgent);
    /// Takes back one request for each id. A download that has started goes on.
    void cancel(const QSet<QString>& ids);
    /// Also stops the downloads, without `loaded`.
    void cancelAll();

signals:
    /// `code` is 0 for success. A download that failed is not tried again.
    void loaded(const QString& id, int code, const QString& message);
    /// Reserved for usage reports.
    void reportRequested(int kind, int event, const QString& value);

private:
    void startNext();
    void onDownloadEnded(const ztcb::DownloadResourceTask* task, int code, const QString& message);
    void terminateDownloads();

    std::array<ztcb::DownloadResourceTask*, kMaxDownloads> m_pool{};
    QString m_rootUrl;
    QString m_localDir = QDir::tempPath();
    QList<ResourceRequest> m_queue;
    QList<ResourceRequest> m_inFlight;
    /// Counts the calls of cancelAll(), after which ended downloads are not announced.
    quint64 m_generation = 0;
};

} // namespace ztcp
