/*
 * Builds a narrated lesson from XML, drawings and narration text, then stores, packages and
 * publishes it through the platform's services. installIfNew drives the work: it parses the XML,
 * has makeFiles put a file for each resource into a staging folder, and then lets publishFiles and
 * store run in one transaction. The steps share m_narrations, m_videoPosters and m_madeFiles, all
 * keyed by resource id, so the first two must be filled before makeFile chooses how to make a
 * file. Publishing comes before storing because the stored XML needs the addresses that publishing
 * sets.
 */
#include "local_platform/sample/sample_course.h"

#include "base/text_util.h"
#include "local_platform/sample/player_preparation.h"
#include "local_platform/sample/sample_fonts.h"
#include "local_platform/sample/sample_media.h"
#include "local_platform/sample/stand_in_pictures.h"
#include "local_platform/services.h"
#include "model/elements/all_elements.h"
#include "model/elements/element_factory_manager.h"
#include "parser/editor_parser.h"
#include "parser/player_parser.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonObject>
#include <QTextStream>

namespace platform {
namespace {

constexpr char kPictureExtension[] = "png";
constexpr char kSaveMode[] = "manual";
// Also the mark by which unfinishedSample knows a stored sample again. If this text changes, a
// sample that was stored with the old text but not yet packaged is no longer recognised by it.
constexpr char kDescription[] = "A short narrated lesson that shows what a courseware can hold: effects, states, "
                                "triggers, a panel, a table, a video and exercises.";
// Packaging a few minutes of narration takes seconds; this is only a bound.
constexpr std::chrono::minutes kPackagingPatience(3);

/// Lines of "<resource id><tab><text>"; "#" begins a comment.
QMap<QString, QString> readNarrations(const QString& path)
{
    QMap<QString, QString> narrations;
    QString text = readFile(path);
    QTextStream lines(&text);
    for (QString line; lines.readLineInto(&line);) {
        const int tab = line.indexOf('\t');
        // A tab at position 0 would mean an empty id, and -1 no tab at all; both are skipped. Of
        // two lines with the same id the later one wins.
        if (!line.startsWith('#') && tab > 0)
            narrations.insert(line.left(tab), line.mid(tab + 1).trimmed());
    }
    return narrations;
}

// The one rule for file names: staging, the lookup in the source folders and the published address
// all use it, so they agree. Id "a1" with extension "png" gives "a1.png".
QString fileName(const ztc::Resource& resource)
{
    return QString::fromStdString(resource.id + '.' + resource.extension);
}

void forEachElement(const ztc::Courseware& courseware, const ztc::ElementVisitor& visit)
{
    // The pages of panels belong to no story, so every page is visited.
    for (const ztc::Page* page : courseware.GetPageManager().GetPages())
        page->ForEachElement(visit);
}

} // namespace

SampleCourse::SampleCourse(Services& services)
    : m_services(services)
    , m_source(services.resourcesDir.filePath("sample"))
    , m_sharedPictures(services.resourcesDir.filePath("elements"))
{}

// Defined here because the header only declares QTemporaryDir, and the unique_ptr needs the
// complete type to delete it.
SampleCourse::~SampleCourse() = default;

std::optional<QString> SampleCourse::installIfNew()
{
    ztc::ElementFactoryManager factories;
    ztc::Courseware courseware(&factories);
    const QByteArray xml = readFile(m_source.filePath("course.xml"));
    if (ztcparser::EditorParser::ParseCourseware(xml.constData(), courseware, factories) != ztcparser::kParseOk)
        throw std::runtime_error("the sample course's XML is broken");
    // The editor's XML keeps no name for the courseware, but one for each story.
    const QString name = QString::fromStdString(courseware.GetStoryAt(0)->GetTitle());

    const std::vector<Lesson> lessons = m_services.school.lessons();
    const std::optional<Lesson> unfinished = lessons.empty() ? std::nullopt : unfinishedSample(lessons.front(), name);
    // A school whose first lesson is something else, or the sample already packaged, is left
    // alone.
    if (!lessons.empty() && !unfinished)
        return std::nullopt;

    const QJsonObject stored = unfinished ? m_services.coursewares.info(unfinished->coursewareId) : QJsonObject();
    QString coursewareId = unfinished ? unfinished->coursewareId : QString();
    // An empty object also answers 0 here, so this covers both a school without lessons and a
    // sample lesson without content. With any other version the content is already stored and only
    // packaging remains.
    if (stored["version"].toInt() == 0) {
        qInfo() << "Making the sample course, which takes some seconds";
        // Fonts and narrations must be ready before makeFiles, which draws pictures with text and
        // decides by m_narrations which resources are spoken.
        sample_fonts::install(m_services.resourcesDir);
        m_narrations = readNarrations(m_source.filePath("narration.txt"));
        makeFiles(courseware);
        // The lesson and its content are stored together, so that a start that is ended between them leaves none.
        m_services.database.transaction([&] {
            // An empty lesson left by an earlier start is filled rather than joined by a second
            // one.
            if (coursewareId.isEmpty())
                coursewareId = m_services.school.addLesson(School::kDefaultLibraryId, name).coursewareId;
            courseware.SetId(coursewareId.toStdString());
            publishFiles(courseware, coursewareId);
            store(courseware, coursewareId);
        });
    }

    // Runs after the transaction, so a failure leaves the stored content in place, and a later
    // call finds the sample unpackaged and comes straight to this step. The id is returned in
    // either case.
    const PackagingTask task = m_services.packager.package(coursewareId, kPackagingPatience);
    if (task.status != TaskStatus::Done)
        qWarning() << "The sample course stays a draft:" << task.reason;
    else
        m_services.school.publish(coursewareId.toInt() - School::kCoursewareIdOffset);
    return coursewareId;
}

std::optional<Lesson> SampleCourse::unfinishedSample(const Lesson& first, const QString& name) const
{
    if (first.isPackaged)
        return std::nullopt;
    const QJsonObject stored = m_services.coursewares.info(first.coursewareId);
    // Stored, but not packaged; or, from a start that was ended before its content was stored, a lesson of the sample's
    // name that holds nothing.
    const bool isStoredSample = stored["description"].toString() == QLatin1String(kDescription);
    const bool isEmptySample = stored["version"].toInt() == 0 && first.name == name;
    return isStoredSample || isEmptySample ? std::optional(first) : std::nullopt;
}

void SampleCourse::makeFiles(ztc::Courseware& courseware)
{
    m_staging = m_services.files.makeStagingFolder();
    drawStandIns(courseware);
    addFonts(courseware);
    forEachElement(courseware, [&](ztc::Element& element) {
        if (const auto* video = element.As<ztc::ElementVideo>())
            m_videoPosters.insert(QString::fromStdString(video->GetResId()),
                                  QString::fromStdString(video->GetSnapshot()));
    });
    QMap<QString, qint64> narrationMs;
    for (const ztc::Resource* resource : courseware.GetResources().GetAll()) {
        const QString id = QString::fromStdString(resource->id);
        if (!m_madeFiles.contains(id))
            m_madeFiles.insert(id, makeFile(*resource));
        if (m_narrations.contains(id))
            narrationMs.insert(id, sample_media::duration(m_madeFiles[id]));
    }
    timePages(courseware, narrationMs);
    forEachElement(courseware, [&](ztc::Element& element) {
        if (auto* video = element.As<ztc::ElementVideo>())
            video->SetDuration(sample_media::duration(m_madeFiles[QString::fromStdString(video->GetResId())]));
    });
}

// Narration is tried first, then video; whatever is left must exist as a drawing, with the
// sample's own folder preferred to the shared one. Drawings are copied, not used in place, because
// publishFiles later moves the made files away.
QString SampleCourse::makeFile(const ztc::Resource& resource) const
{
    const QString id = QString::fromStdString(resource.id);
    const QString made = m_staging->filePath(fileName(resource));
    if (m_narrations.contains(id)) {
        sample_media::narrate(m_services.files, m_narrations[id], made);
    } else if (m_videoPosters.contains(id)) {
        // A video pans over its poster.
        sample_media::makeVideo(m_source.filePath(m_videoPosters[id] + '.' + kPictureExtension), made);
    } else {
        const QString drawn = m_source.exists(fileName(resource)) ? m_source.filePath(fileName(resource))
                                                                  : m_sharedPictures.filePath(fileName(resource));
        if (!copyToOwnFile(drawn, made))
            throw std::runtime_error("the sample course has no file " + fileName(resource).toStdString());
    }
    return made;
}

void SampleCourse::drawStandIns(ztc::Courseware& courseware)
{
    // Registers the picture under the id that the element already refers to. Its size and address
    // stay open until publishFiles sets them.
    const auto keep = [&](const std::string& resourceId, const QImage& picture) {
        const ztc::Resource& resource =
            *courseware.GetResources().Add(resourceId, kPictureExtension, resourceId + '.' + kPictureExtension, {}, 0,
                                           {}, "normalPage", ztc::ResourceLocation::Local);
        const QString path = m_staging->filePath(fileName(resource));
        if (!picture.save(path))
            throw std::runtime_error("cannot draw the sample's " + resourceId);
        m_madeFiles.insert(QString::fromStdString(resourceId), path);
    };
    forEachElement(courseware, [&](ztc::Element& element) {
        if (const auto* shape = element.As<ztc::ElementShape>())
            keep(shape->GetResId(), stand_in_pictures::drawShape(*shape));
        else if (auto* table = element.As<ztc::ElementTable>()) {
            table->SetSnapshotMargin(stand_in_pictures::tableMargin(*table));
            keep(table->GetResId(), stand_in_pictures::drawTable(*table));
        }
    });
}

void SampleCourse::addFonts(ztc::Courseware& courseware)
{
    constexpr char kFontType[] = "font";
    for (const QString& path : sample_fonts::subset(courseware, m_services.resourcesDir, m_staging->path())) {
        const QFileInfo font(path);
        QCryptographicHash digest(QCryptographicHash::Md5);
        digest.addData(readFile(path));
        // The id is the MD5 of the font's content in hex. A file "Some Family.ttf" thus keeps
        // "Some Family" as its resource name but is published as the digest plus ".ttf".
        const std::string id = digest.result().toHex().toStdString();
        courseware.GetResources().Add(id, font.suffix().toStdString(), font.completeBaseName().toStdString(), {},
                                      static_cast<int>(font.size()), {}, kFontType, ztc::ResourceLocation::Local);
        m_madeFiles.insert(QString::fromStdString(id), path);
    }
}

void SampleCourse::publishFiles(ztc::Courseware& courseware, const QString& coursewareId)
{
    for (ztc::Resource* resource : courseware.GetResources().GetAll()) {
        const QString id = QString::fromStdString(resource->id);
        // Narration is primary media, which packaging cuts into streams.
        const QString folder = m_narrations.contains(id) ? "primary" : "res";
        const QString urlPath = QString("/%1/%2/%3/%4").arg(kTenant, folder, coursewareId, fileName(*resource));
        // The size is read before the commit, which moves the file away from this path.
        resource->size = static_cast<int>(QFileInfo(m_madeFiles[id]).size());
        m_services.files.commit(m_madeFiles[id], urlPath);
        resource->url = urlPath.toStdString();
        if (m_narrations.contains(id))
            resource->location = ztc::ResourceLocation::Remote;
    }
}

// Lays the pages of each story end to end, starting from 0 for every story. With slices of 4000
// and 2500 ms on the first page and 3000 ms on the second, the pages span 0 to 6500 and 6500 to
// 9500. A page without slices gets no length.
void SampleCourse::timePages(ztc::Courseware& courseware, const QMap<QString, qint64>& narrationMs)
{
    for (ztc::Story* story : courseware.GetStories()) {
        std::int64_t start = 0;
        for (int index = 0; index < story->GetPageCount(); ++index) {
            ztc::MediaResourceManager& slices = story->GetPageAt(index).page->GetMediaResources();
            std::int64_t length = 0;
            for (int slice = 0; slice < slices.GetCount(); ++slice) {
                ztc::MediaResource& narration = *slices.GetAt(slice);
                narration.startTime = 0;
                // A slice whose resource was not narrated here keeps the end time it came with.
                narration.endTime = narration.maxEndTime =
                    narrationMs.value(QString::fromStdString(narration.res), narration.endTime);
                length += narration.endTime;
            }
            story->SetPageTime(index, start, start + length);
            start += length;
        }
    }
}

// Cloning comes after packageNarration, so both forms hold the primary media, and before
// prepareForPlayer, so the player's changes stay out of the editor's XML.
void SampleCourse::store(ztc::Courseware& courseware, const QString& coursewareId)
{
    // The sample is stored as packaged, so its narration is the story's primary media in both forms.
    packageNarration(courseware);
    const std::unique_ptr<ztc::Courseware> published = courseware.Clone(false);
    prepareForPlayer(*published);
    QString playerXml = QString::fromStdString(ztcparser::PlayerParser::SerializeCourseware(*published));
    // As the editor publishes them: line heights divided by the factor that the player multiplies them by again.
    ztcb::text_util::displaceMacLineHeight(playerXml, false, false);
    const QString editorXml = QString::fromStdString(ztcparser::EditorParser::SerializeCourseware(courseware));

    const User author = m_services.accounts.defaultUser();
    Coursewares& coursewares = m_services.coursewares;
    // Content, description and player form are saved together, so unfinishedSample does not meet a
    // version without the description it looks for.
    m_services.database.transaction([&] {
        coursewares.save(coursewareId, author, editorXml, kSaveMode);
        coursewares.describe(coursewareId, author,
                             {{"description", kDescription},
                              {"mediaTotalTime", static_cast<qint64>(courseware.GetStoryAt(0)->GetDuration())}});
        coursewares.setPlayerContent(coursewareId, author, playerXml);
        coursewares.setLockHolder(coursewareId, std::nullopt);
    });
}

} // namespace platform
