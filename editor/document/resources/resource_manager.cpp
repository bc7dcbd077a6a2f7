#include "editor/document/resources/resource_manager.h"

#include "base/util.h"
#include "editor/document/latin1.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/util/files.h"
#include "model/util.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace {

constexpr int kContentIdLength = 32;

QString fileNameOf(const QString& id, const QString& suffix)
{
    return id + '.' + suffix;
}

/// Null when the id or the suffix would lead out of the folder.
QString pathIn(const QString& folder, const QString& id, const QString& suffix)
{
    const QString name = fileNameOf(id, suffix);
    if (!ztc::util::IsPlainFileName(name.toStdString()))
        return {};
    // Joined by hand: QDir takes a name that begins with a colon for an absolute resource path.
    return QDir(folder).absolutePath() + '/' + name;
}

QString storedSuffix(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    if (!ztcb::util::isImageSuffix(suffix))
        return suffix;
    QImageReader reader(file.filePath());
    reader.setDecideFormatFromContent(true);
    return QString::fromLatin1(reader.format());
}

bool copyAtomically(const QString& source, const QString& destination)
{
    QFile from(source);
    QSaveFile to(destination);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(FileTransportWorker::kBlockSize);
        if (block.isEmpty() || to.write(block) != block.size())
            return false;
    }
    return to.commit();
}

} // namespace

ResourceManager::ResourceManager(ztc::ResourceManager& model)
    : ResourceManager(&model)
{}

ResourceManager::ResourceManager(ztc::ResourceManager* model)
    : m_model(model)
{
    setTempDir(QDir::tempPath());
}

QString ResourceManager::rootDir() const
{
    const QString root = QString::fromStdString(m_model->GetRootDir());
    return QDir::isAbsolutePath(root) ? root : courseware_folders::coursewareResDir();
}

void ResourceManager::setRootDir(const QString& dir)
{
    m_model->SetRootDir(dir.toStdString());
}

QString ResourceManager::tempDir() const
{
    return QString::fromStdString(m_model->GetTempDir());
}

void ResourceManager::setTempDir(const QString& dir)
{
    m_model->SetTempDir(dir.toStdString());
}

const ztc::Resource* ResourceManager::resourceById(const QString& id) const
{
    return m_model->GetById(toLatin1(id));
}

QList<QString> ResourceManager::resourceIds() const
{
    QList<QString> ids;
    for (const ztc::Resource* record : m_model->GetAll())
        ids.append(fromLatin1(record->id));
    return ids;
}

void ResourceManager::enumResourceFileNames(QSet<QString>& names) const
{
    for (const ztc::Resource* record : m_model->GetAll())
        names.insert(fileNameOf(fromLatin1(record->id), fromLatin1(record->extension)));
}

QString ResourceManager::resourceIdByUrl(const QString& url) const
{
    return QFileInfo(url).completeBaseName();
}

QString ResourceManager::resourceLocalFileName(const QString& id) const
{
    const ztc::Resource* record = resourceById(id);
    return record ? resourceLocalFileName(id, fromLatin1(record->extension)) : QString();
}

QString ResourceManager::resourceLocalFileName(const QString& id, const QString& suffix) const
{
    return pathIn(rootDir(), id, suffix);
}

Resource ResourceManager::add(const QString& path, ztc::ResourceLocation location)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return Resource();
    const QString name = file.completeBaseName();
    const bool isStored = name.size() == kContentIdLength && file.dir() == QDir(rootDir());
    return add(isStored ? name : FileTransportWorker::calcFileID(path), name, path, location);
}

Resource ResourceManager::add(const QString& name, const QString& path, ztc::ResourceLocation location)
{
    const Resource resource = add(path, location);
    if (resource)
        resource.model()->name = name.toStdString();
    return resource;
}

Resource ResourceManager::add(const QString& id, const QString& name, const QString& path,
                              ztc::ResourceLocation location)
{
    if (id.isEmpty() || !QFileInfo(path).isFile())
        return Resource();
    ztc::Resource* record = resourceById(id);
    return record ? refresh(*record, path, location) : create(id, name, path, location);
}

Resource ResourceManager::add(const ResourceMimeItem& item)
{
    // Any program can fill the clipboard, and so pair a known id with some other file.
    const QFileInfo stored(resourceLocalFileName(item.id));
    if (stored.exists() && stored.size() != QFileInfo(item.localFile).size())
        return Resource();
    return add(item.id, QString::fromUtf8(item.name.toLatin1()), item.localFile, ztc::ResourceLocation::Local);
}

void ResourceManager::add(const QList<ResourceMimeItem>& items)
{
    for (const ResourceMimeItem& item : items)
        add(item);
}

Resource ResourceManager::create(const QString& id, const QString& name, const QString& path,
                                 ztc::ResourceLocation location)
{
    const QFileInfo file(path);
    const QString suffix = storedSuffix(file);
    const QString destination = pathIn(courseware_folders::coursewareResDir(), id, suffix);
    if (destination.isNull() || !(QFile::exists(destination) || copyAtomically(path, destination)))
        return Resource();

    GlobalResourceUsageTable::instance()->addResource(id);
    return Resource(m_model->Add(toLatin1(id), toLatin1(suffix), name.toStdString(), {}, static_cast<int>(file.size()),
                                 {}, toLatin1(util::resourceType(suffix)), location));
}

Resource ResourceManager::refresh(ztc::Resource& record, const QString& path, ztc::ResourceLocation location)
{
    const QString destination = resourceLocalFileName(fromLatin1(record.id));
    if (destination.isNull())
        return Resource();
    const QFileInfo stored(destination);
    const qint64 size = QFileInfo(path).size();
    if (!(stored.exists() && stored.size() == size) && !copyAtomically(path, destination))
        return Resource();

    record.size = static_cast<int>(size);
    if (location == ztc::ResourceLocation::Local) {
        record.location = location;
        record.url.clear();
    }
    return Resource(&record);
}

void ResourceManager::setResourceUrl(const QString& id, const QString& url, const QString& tag)
{
    Resource resource(resourceById(id));
    resource.assignResourceUrl(url);
    resource.assignResourceTag(tag);
}

void ResourceManager::clean(const QString& keptType)
{
    m_model->Clean(toLatin1(keptType).c_str(), false);
}

bool ResourceManager::isResourceUsed(const QString& id, bool withGenerated) const
{
    return m_model->IsUsed(toLatin1(id), withGenerated);
}
