/*
 * Turns a courseware's player XML into the fields of its published record. build() parses the
 * document, checks that the resources' files are stored, has makeStream() turn the primary media
 * into encrypted HLS one by one, and last writes the list of files to download. That list and its
 * total size grow in two members along the way, so one object serves a single build(). Content
 * that cannot be packaged ends the build with a PackagingFailure, whose status goes with it.
 */
#include "local_platform/packaging/package_builder.h"

#include "local_platform/command.h"
#include "local_platform/secrets.h"
#include "local_platform/store/file_store.h"
#include "model/elements/element_factory_manager.h"
#include "parser/player_parser.h"

#include <QUrl>

namespace platform {
namespace {

constexpr int kKeyBytes = 16;
// A multiple of the 2 seconds between forced key frames, since segments are cut at key frames: the
// cuts then fall at 6, 12 and 18 seconds.
constexpr int kSegmentSeconds = 6;

QString describe(const ztc::Resource& resource)
{
    return QString::fromStdString(resource.name.empty() ? resource.id + '.' + resource.extension : resource.name);
}

/// Writes "<name>.m3u8" and its segments into the working folder, whose parent holds "key_info".
QStringList hlsArguments(const QString& name, const QString& urlFolder)
{
    // The question marks let a medium lack picture or sound, and the capital V passes over cover
    // pictures. yuv420p needs even sides, so the scale rounds them down: 641x361 becomes 640x360.
    const QString seconds = QString::number(kSegmentSeconds);
    // clang-format off
    return {"-nostdin", "-map", "0:V:0?", "-map", "0:a:0?",
            "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2",
            "-force_key_frames", "expr:gte(t,n_forced*2)",
            "-c:a", "aac", "-ar", "44100", "-ac", "2",
            "-hls_time", seconds, "-hls_playlist_type", "vod", "-hls_key_info_file", "../key_info",
            "-hls_base_url", urlFolder + '/', "-hls_segment_filename", name + "_%d.ts", name + ".m3u8"};
    // clang-format on
}

} // namespace

PackageBuilder::PackageBuilder(const FileStore& files, const std::atomic<bool>& cancelled)
    : m_files(files)
    , m_cancelled(cancelled)
{}

QJsonObject PackageBuilder::build(const QString& playerXml)
{
    ztc::ElementFactoryManager factories;
    ztc::Courseware courseware(&factories);
    if (ztcparser::PlayerParser::ParseCourseware(playerXml.toUtf8().constData(), courseware, factories) != 0)
        throw PackagingFailure(TaskStatus::Failed, "The player content is not a courseware.");

    // storedFile() throws for a missing file, so this pass ends the build before any slow
    // conversion starts.
    for (const ztc::Resource* resource : courseware.GetResources().GetAll())
        listForDownload(QString::fromStdString(resource->url), QFileInfo(storedFile(*resource)).size());
    QJsonArray streams;
    for (const ztc::Resource* medium : courseware.GetPrimaryResources().GetAll())
        streams.append(makeStream(*medium));

    const QString listUrl = "/packages/" + randomToken() + ".txt";
    m_files.write(listUrl, m_downloadList.toUtf8());
    return {{"content", playerXml},
            {"m3u8s", streams},
            {"resourceUri", QJsonArray{QJsonObject{{"resourceUri", listUrl}, {"totalSize", m_totalSize}}}}};
}

QString PackageBuilder::storedFile(const ztc::Resource& resource) const
{
    // Only the path of the URL counts. Without one the file info stays empty, which is no file,
    // and the resource is refused as not uploaded.
    const QString urlPath = QUrl(QString::fromStdString(resource.url)).path();
    const QFileInfo file(urlPath.isEmpty() ? QString() : m_files.localPath(urlPath));
    if (!file.isFile())
        throw PackagingFailure(TaskStatus::Failed, describe(resource) + " has not been uploaded.");
    // A stated size of 0 counts as none stated.
    if (resource.size > 0 && resource.size != file.size())
        throw PackagingFailure(TaskStatus::Failed,
                               describe(resource) + " does not have the size that the courseware states.");
    return file.filePath();
}

QJsonObject PackageBuilder::makeStream(const ztc::Resource& medium)
{
    const QStringList input = untrustedMediaInput(storedFile(medium));
    if (!Command{"ffprobe", input}.run())
        throw PackagingFailure(TaskStatus::NoMediaInfo, describe(medium) + " is neither sound nor video.");

    const QString name = randomToken();
    const QString urlFolder = "/hls/" + name;
    const QByteArray key = randomBytes(kKeyBytes);
    const auto staging = m_files.makeStagingFolder();
    // key_info stays outside this folder, which is committed whole, so it is not published with
    // the stream.
    const QDir stream(staging->filePath("stream"));
    stream.mkpath(stream.path());
    writeFile(stream.filePath(name + ".key"), key);
    // The first line is the address that the playlist gives for the key, the second where ffmpeg
    // reads it, from its working folder: for the name ab, /hls/ab/ab.key and ab.key.
    writeFile(staging->filePath("key_info"), QString("%1/%2.key\n%2.key\n").arg(urlFolder, name).toUtf8());
    if (!Command{"ffmpeg", input + hlsArguments(name, urlFolder), {}, stream.path(), &m_cancelled}.run())
        throw PackagingFailure(TaskStatus::MediaNotConverted, describe(medium) + " could not be converted.");
    if (stream.entryList({"*.ts"}).isEmpty())
        throw PackagingFailure(TaskStatus::NoMediaSlices, describe(medium) + " is empty.");

    // The playlist is left out, as its text travels in the record.
    for (const QFileInfo& file : stream.entryInfoList({"*.key", "*.ts"}))
        listForDownload(urlFolder + '/' + file.fileName(), file.size());
    const QString playlist = readFile(stream.filePath(name + ".m3u8"));
    m_files.commit(stream.path(), urlFolder);
    return {{"resourceId", QString::fromStdString(medium.id)},
            {"url", QString("%1/%2.m3u8").arg(urlFolder, name)},
            {"content", playlist},
            {"key", QString(key.toBase64())}};
}

void PackageBuilder::listForDownload(const QString& url, qint64 size)
{
    m_downloadList += url + ',' + QString::number(size) + '\n';
    m_totalSize += size;
}

} // namespace platform
