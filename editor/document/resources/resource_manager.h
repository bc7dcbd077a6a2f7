#pragma once

#include "editor/document/resources/resource.h"
#include "editor/document/resources/resource_mime_item.h"
#include "model/resource_manager.h"

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

/// The files of a courseware or a library, each stored as "<id>.<extension>".
///
/// New files are copied into courseware_folders::coursewareResDir(), and look-ups answer paths in rootDir(), so the
/// owner sets the root to that folder. A root that is not set, or not absolute, stands for that folder too: never for
/// the working folder, which a relative path would name.
class ResourceManager
{
public:
    /// The table must outlive the store.
    explicit ResourceManager(ztc::ResourceManager& model);
    explicit ResourceManager(ztc::ResourceManager* model);
    virtual ~ResourceManager() = default;

    ztc::ResourceManager* model() { return m_model; }
    const ztc::ResourceManager* model() const { return m_model; }

    /// Absolute.
    QString rootDir() const;
    void setRootDir(const QString& dir);
    QString tempDir() const;
    void setTempDir(const QString& dir);

    // The records, in the order of their ids.
    int count() const { return m_model->GetCount(); }
    bool contains(const QString& id) const { return resourceById(id) != nullptr; }
    /// Takes linear time; loop over `model()->GetAll()` instead of over indexes.
    ztc::Resource* at(int index) { return m_model->GetAt(index); }
    const ztc::Resource* at(int index) const { return m_model->GetAt(index); }
    ztc::Resource* resourceById(const QString& id)
    {
        return const_cast<ztc::Resource*>(std::as_const(*this).resourceById(id));
    }
    const ztc::Resource* resourceById(const QString& id) const;
    QList<QString> resourceIds() const;
    void enumResourceFileNames(QSet<QString>& names) const;

    /// The id that the address of a stored or uploaded file ends in. Looks nothing up.
    QString resourceIdByUrl(const QString& url) const;
    /// Null for an unknown id, and when id and extension make no plain file name.
    QString resourceLocalFileName(const QString& id) const;
    /// The same without a look-up.
    QString resourceLocalFileName(const QString& id, const QString& suffix) const;

    // Adding reads and copies the whole file. A picture's extension is that of the format found in it.
    /// Stores a file under the MD5 of its content.
    Resource add(const QString& path, ztc::ResourceLocation location);
    Resource add(const QString& name, const QString& path, ztc::ResourceLocation location);
    /// Stores a file under `id`. For a known id, replaces a stored file of another size; with `Local` the record then
    /// waits to be uploaded again.
    Resource add(const QString& id, const QString& name, const QString& path, ztc::ResourceLocation location);
    /// These never replace a stored file.
    Resource add(const ResourceMimeItem& item);
    void add(const QList<ResourceMimeItem>& items);

    /// Records where a resource was uploaded to.
    void setResourceUrl(const QString& id, const QString& url, const QString& tag);

    /// Drops the unused records, except those of `keptType`. Their files stay.
    void clean(const QString& keptType);
    /// Walks the whole document; see ztc::ResourceManager::IsUsed().
    bool isResourceUsed(const QString& id, bool withGenerated) const;

private:
    Resource create(const QString& id, const QString& name, const QString& path, ztc::ResourceLocation location);
    Resource refresh(ztc::Resource& record, const QString& path, ztc::ResourceLocation location);

    ztc::ResourceManager* m_model;
};
