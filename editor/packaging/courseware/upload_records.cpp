/*
 * Turns resources into the records that an upload sends and carries the storage's answers back
 * into the resource managers. The resource id links the two directions: make() writes it into the
 * record, and takeAddresses() hands the id of each answer to the managers together with its
 * address and tag.
 */
#include "editor/packaging/courseware/upload_records.h"

#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/user_settings.h"
#include "model/resource.h"

#include <QDebug>

namespace upload_records {

QString primaryFolder(const QString& coursewareId)
{
    return QStringLiteral("%1/%2/").arg("primary", coursewareId);
}

QString resourceFolder(const QString& coursewareId)
{
    return QStringLiteral("%1/%2/").arg("res", coursewareId);
}

QString tenantFolder()
{
    return QStringLiteral("/%1/").arg(UserSettings::instance()->tenantId);
}

ztcb::UploadResource make(const ztc::Resource& resource, const QString& remoteDir, int bucketType, const QString& text)
{
    const QString id = QString::fromStdString(resource.id);
    ztcb::UploadResource record;
    record.id = id;
    // Id "a1" with extension "png" gives "a1.png"; an empty extension would leave the dot, "a1.".
    record.fileName = id + '.' + QString::fromStdString(resource.extension);
    record.tag = QString::fromStdString(resource.tag);
    record.size = resource.size;
    record.url = text;
    record.remoteDir = remoteDir;
    record.bucketType = bucketType;
    return record;
}

ztcb::UploadResource forResource(const ztc::Resource& resource, const QString& coursewareId)
{
    // One test picks both folder and bucket, so a primary file cannot land in the resource bucket.
    const bool primary = resource.location == ztc::ResourceLocation::Remote;
    return make(resource, primary ? primaryFolder(coursewareId) : resourceFolder(coursewareId),
                primary ? kPrimaryBucket : kResourceBucket, QString::fromStdString(resource.url));
}

bool takeAddresses(const QList<ztcb::UploadedResource>& uploaded, std::initializer_list<ResourceManager*> stores,
                   const char* logFormat)
{
    bool taken = false;
    for (const ztcb::UploadedResource& file : uploaded) {
        // Skipped files leave the managers' present addresses untouched and do not count for the
        // result.
        if (file.filePath.isEmpty())
            continue;
        if (!file.filePath.contains(file.eTag))
            qDebug().noquote() << QString::fromLatin1(logFormat).arg(file.filePath, file.eTag);
        for (ResourceManager* store : stores) {
            // Callers may pass null for a manager they do not have.
            if (store)
                store->setResourceUrl(file.id, file.filePath, file.eTag);
        }
        taken = true;
    }
    return taken;
}

} // namespace upload_records
