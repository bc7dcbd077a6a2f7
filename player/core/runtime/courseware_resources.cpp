/*
 * Answers resource look-ups for the courseware and feeds it media that arrive from outside its
 * document. Most calls pass straight on to one of two managers, one for ordinary resources and one
 * for the stories' media, which work on lists held by the same model. The rest change that model:
 * they list a built-in picture, attach an address and key to story media, or read the laser track.
 * The laser calls depend on their order, because a resource id must be set before its file can be
 * found, and a successful read drops that id.
 */
#include "player/core/runtime/courseware_private.h"

#include "player/core/runtime/builtin_pictures.h"
#include "player/core/util.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ztcp {

namespace {

constexpr int kListedUnfinishedPictureSize = 73466;
constexpr char kWholeStoryMediaId[] = "-1";

void copyOut(const QString& compiledIn, const QString& path)
{
    // Unlike QFile::copy(), this does not pass the source's read-only permissions on.
    QFile source(compiledIn);
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // copy leaves no half-written picture under the final name.
    QSaveFile target(path);
    // The source is opened first; when that fails, the target is never touched.
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)) {
        target.write(source.readAll());
        target.commit();
    }
}

} // namespace

ResourceManager* Courseware::resourceManager() const
{
    return &d->resources;
}

ResourceManager* Courseware::primaryResourceManager() const
{
    return &d->primaryResources;
}

QString Courseware::resourceRootDir() const
{
    return d->resources.rootDir();
}

void Courseware::setResourceRootDir(const QString& dir)
{
    d->resources.setRootDir(dir);
}

QString Courseware::resourceTempDir() const
{
    return d->resources.tempDir();
}

void Courseware::setResourceTempDir(const QString& dir)
{
    d->resources.setTempDir(dir);
}

void Courseware::setResourceRootUrl(const QString& url)
{
    d->resources.setRootUrl(url);
}

ztc::Resource* Courseware::resource(const QString& id) const
{
    return d->resources.resource(id);
}

ztc::Resource* Courseware::primaryResource(const QString& id) const
{
    return d->primaryResources.resource(id);
}

QString Courseware::resourceAbsoluteFilePath(const QString& id) const
{
    return d->resources.resourceAbsoluteFilePath(id);
}

QString Courseware::resourceAbsoluteFilePath(const QString& id, const QString& extension) const
{
    return d->resources.resourceAbsoluteFilePath(id, extension);
}

QString Courseware::resourceAbsoluteUrl(const QString& id) const
{
    return d->resources.resourceAbsoluteUrl(id);
}

QString Courseware::resourceAbsoluteAddress(const QString& id) const
{
    return d->resources.resourceAbsoluteAddress(id);
}

void Courseware::appendUnfinishedPicRes()
{
    const char* id = builtin_pictures::kUnfinished;
    // Repeated calls leave a single entry in the list, because the look-up finds the one added
    // before.
    if (!resource(id)) {
        d->model.GetResources().Add(id, "png", id, {}, kListedUnfinishedPictureSize, {}, "normalPage",
                                    ztc::ResourceLocation::Local);
    }

    // Without a root folder the file would land in the working directory.
    const QString path = resourceAbsoluteFilePath(id);
    // The order matters: mkpath() comes last, so the folder is created only when a file is really
    // going to be written. An existing file is kept as it is.
    if (!resourceRootDir().isEmpty() && !path.isEmpty() && !QFile::exists(path) && QDir().mkpath(resourceRootDir()))
        copyOut(QStringLiteral(":/ztcp/style/images/player/%1.png").arg(id), path);
}

void Courseware::setPrimaryResourceContent(const QString& resourceId, const QString& url, const QByteArray& content)
{
    // With an id, each story is offered the content. Without one, only the first story gets it,
    // and a courseware that has no story is left unchanged.
    if (!resourceId.isEmpty()) {
        for (Story* story : d->stories)
            story->setPrimaryMediaContent(resourceId, url, id(), content);
    } else if (const Story* story = storyAt(0)) {
        d->model.GetPrimaryResources().Add(kWholeStoryMediaId);
        ztc::MediaResource slice;
        slice.type = ztc::MediaType::Video;
        // Both ends take the story's length: for a story of 90000 ms, each becomes 90000. Fields
        // that are not set here keep their defaults.
        slice.endTime = slice.maxEndTime = story->duration();
        slice.res = slice.genRes = kWholeStoryMediaId;
        slice.contentText = url.toStdString();
        slice.contentExtra = id().toStdString();
        // Copied by range, so zero bytes inside the key do not cut it short.
        slice.contentData.assign(content.begin(), content.end());
        story->value()->GetPrimaryMedias().Add(slice);
    }
}

void Courseware::addPlaceholderPrimaryMedia()
{
    for (Story* story : d->stories)
        story->addPlaceholderPrimaryMedia();
}

void Courseware::clearLaserData()
{
    // Both calls are needed: Clear() alone leaves the nodes in place, which parserLaserData()
    // relies on.
    laserManager()->Clear();
    laserManager()->ClearNodes();
}

void Courseware::setLaserResId(const QString& id)
{
    laserManager()->SetResId(id.toStdString());
}

void Courseware::initLaserDatas()
{
    // The id becomes a file path here, so setLaserResId() and the resource folders must be set
    // beforehand.
    parserLaserData(resourceAbsoluteFilePath(QString::fromStdString(laserManager()->GetResId()), "json"));
}

bool Courseware::parserLaserData(const QString& path)
{
    // A failed read returns before the id is dropped, so initLaserDatas() can be tried again.
    if (!util::initLaserFromFile(*laserManager(), path))
        return false;
    // Without its id the file is not appended a second time.
    laserManager()->Clear();
    return true;
}

void Courseware::resetPonits(int pageId, double xScale, double yScale, double xOffset, double yOffset)
{
    d->model.ResetPonits(pageId, xScale, yScale, xOffset, yOffset);
}

} // namespace ztcp
