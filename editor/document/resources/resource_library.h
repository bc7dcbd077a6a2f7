#pragma once

#include "editor/document/resources/resource_manager.h"
#include "model/libraries/resource_library.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

/// The shared resource library that course makers reuse in every courseware: the model's folder tree and resource
/// table, the store of their files, and what the synchronisation with the platform needs to know. The structure lives
/// in memory and on the platform only; the files lie in the resource folder that all coursewares share.
///
/// One per process, reached through `instance_`. GUI thread only.
class ResourceLibrary : public QObject, public ResourceManager
{
    Q_OBJECT

public:
    explicit ResourceLibrary(QObject* parent = nullptr);
    ~ResourceLibrary() override;

    static ResourceLibrary* instance_;

    ztc::ResourceLibrary* value() { return m_library.get(); }
    const ztc::ResourceLibrary* value() const { return m_library.get(); }

    /// The newest platform version that this editor has heard of.
    int latestVersion = 0;
    /// The platform version that the local copy was last loaded from or saved as.
    int baseVersion = 0;
    /// Whether the local copy holds edits that the platform has not got.
    bool modified = false;

    /// Appends a copy of the entry and sets `modified`, unless the folder already holds its `res`.
    void addResourceFile(ztc::ResourceDir& dir, const ztc::ResourceFile& file);

    /// A path is the folders' names from the root down, each after a backslash. Null when it names no folder.
    ztc::ResourceDir* dirByPath(const QString& path) const;
    /// The path of a folder, as dirByPath() reads it: "\root\A\B" for the folder B in A below the root. Whoever
    /// waits for the user keeps the path rather than the folder, which a pull may replace meanwhile.
    static QString pathOf(const ztc::ResourceDir& dir);

    /// Replaces the library's content by that of the text. Text that does not parse leaves the library as it was;
    /// empty text empties it. True when a document was read.
    static bool loadFromXml(const QString& xml, ztc::ResourceLibrary* library);
    QString toXml() const;

    /// Whether the files of the process's library that the entries need are all here: a file's resource, and the
    /// related resources of a composite.
    static bool areResourcesExist(const QList<ztc::ResourceFile>& files);

signals:
    void addedFile(const ztc::ResourceDir& dir, const ztc::ResourceFile& file);

private:
    std::unique_ptr<ztc::ResourceLibrary> m_library;
};
