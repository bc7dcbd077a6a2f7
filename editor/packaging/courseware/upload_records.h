#pragma once

#include "webapi/editor/upload_resources_task.h"

#include <QList>
#include <QString>

#include <initializer_list>

class ResourceManager;

namespace ztc {
struct Resource;
}

/// The upload records that saving and packaging send, and what they make of the storage's answers.
namespace upload_records {

/// The storage's buckets.
constexpr int kPrimaryBucket = 0;
constexpr int kResourceBucket = 1;

/// "primary/<courseware id>/".
QString primaryFolder(const QString& coursewareId);
/// "res/<courseware id>/".
QString resourceFolder(const QString& coursewareId);
/// "/<tenant id>/", of the user settings.
QString tenantFolder();

/// One file "<id>.<extension>"; the text field carries `text`.
ztcb::UploadResource make(const ztc::Resource& resource, const QString& remoteDir, int bucketType, const QString& text);
/// As a save sends it: primary media into the primary folder, the rest into the resource folder.
ztcb::UploadResource forResource(const ztc::Resource& resource, const QString& coursewareId);

/// Gives each store the address and tag of every stored file. Answers whether any file had an address; one whose
/// address does not hold its tag is logged with `logFormat` and still taken.
bool takeAddresses(const QList<ztcb::UploadedResource>& uploaded, std::initializer_list<ResourceManager*> stores,
                   const char* logFormat);

} // namespace upload_records
