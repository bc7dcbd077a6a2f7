#pragma once

#include "editor/packaging/library/push_library_task.h"

#include <QPointer>

class ResourceLibrary;

/// Pushes the shared resource library (see PushLibraryTask). The library is borrowed.
class PushResourceLibraryTask : public PushLibraryTask
{
    Q_OBJECT

public:
    PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent = nullptr);

protected:
    ResourceManager* store() const override;
    QString libraryId() const override;
    void clean() override;
    QString toXml() const override;
    int latestVersion() const override;
    void setLatestVersion(int version) override;
    void markSaved(int version) override;

private:
    QPointer<ResourceLibrary> m_library;
};
