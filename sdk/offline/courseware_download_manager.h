#pragma once

#include "player/export.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ztcp {

class CoursewareStorage;
class ServiceEnvironments;
class Transport;
struct CoursewareDownloadManagerPrivate;

/// What the downloads of a host share: the cache folder with its local store, the service line and the web client.
/// A player given the same folder plays what was downloaded here. GUI thread; delete the downloaders first.
class RAVINTA_EXPORT CoursewareDownloadManager : public QObject
{
    Q_OBJECT

public:
    /// A `dir` that does not exist is replaced by a folder in the user's data, as the player does.
    explicit CoursewareDownloadManager(const QString& dir, QObject* parent = nullptr);
    ~CoursewareDownloadManager() override;

    const ServiceEnvironments* serviceEnvironments() const;
    CoursewareStorage* storage() const;
    Transport* transport() const;
    const QString& cacheDir() const;

    /// 0 production, 1 staging, 2 test. The running downloads go on with the new addresses.
    void setServiceEnv(int env);
    /// Line 0, 1 or 2 of the environment.
    void setServiceLine(int line);

    /// Deletes the stored content and the courseware's own files; what coursewares share stays.
    void remove(const QString& coursewareId);

signals:
    void serviceChanged();

private:
    void applyServiceLine();

    const std::unique_ptr<CoursewareDownloadManagerPrivate> d;
};

} // namespace ztcp
