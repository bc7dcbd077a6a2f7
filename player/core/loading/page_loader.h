#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVector>

namespace ztcp {

class Page;
class Resource;
class ResourceLoader;

/// Brings the files that a page shows to the disk before it plays, and single elements' files on demand.
/// A file that cannot be fetched holds nobody up. Call cancelAll() before the pages are deleted.
class PageLoader : public QObject
{
    Q_OBJECT

public:
    PageLoader(ResourceLoader* loader, QObject* parent);

    /// True when the page is ready now; otherwise `loaded` follows. Audio and video stream, and are not waited for.
    bool load(Page* page, bool urgent);
    void cancel(Page* page);
    void cancelAll();
    /// Fetches a file of any kind. When it is there already, no signal follows.
    void loadElementResource(Page* page, int elementId, const QString& resourceId);

signals:
    void loaded(ztcp::Page* page);
    void elementResourceDownloaded(int pageId, int elementId);
    /// Reserved for usage reports.
    void reportRequested(int kind, int event, const QString& value);

private:
    /// Answers whether the file is now on its way.
    bool fetchIfMissing(const Resource& resource, bool urgent);
    void onResourceLoaded(const QString& id, int code, const QString& message);

    ResourceLoader* const m_loader;
    /// The resource ids that each page still waits for.
    QHash<Page*, QSet<QString>> m_pendingPages;
    /// The page and element ids that asked for each resource.
    QHash<QString, QVector<QPair<int, int>>> m_elementRequests;
};

} // namespace ztcp
