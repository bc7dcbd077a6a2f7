#include "base/text_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/util/text.h"
#include "model/courseware.h"
#include "model/elements/element_text.h"
#include "model/resource_manager.h"
#include "model/util.h"
#include "parser/editor_parser.h"
#include "parser/paged_document.h"
#include "parser/player_parser.h"
#include "parser/xml_document.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <memory>
#include <string>
#include <tinyxml.h>

#include <malloc.h>

namespace {

constexpr char kTextType[] = "text";
constexpr char kStyleLibraryRoot[] = "styleLibrary";
constexpr char kXmlSuffix[] = ".xml";

/// The page sizes by which a document tells its aspect ratio.
AspectRatioMode modeOfSize(int width, int height)
{
    constexpr double kTolerance = 0.01;
    if (height <= 0)
        return AspectRatioMode::Wide;
    const double ratio = static_cast<double>(width) / height;
    if (std::abs(ratio - 1.576) < kTolerance)
        return AspectRatioMode::Classic;
    if (std::abs(ratio - 0.5625) < kTolerance)
        return AspectRatioMode::Portrait;
    return AspectRatioMode::Wide;
}

/// Stored documents keep line heights divided by the factor that ztcb::text_util applies, and older ones in pixels.
void restoreTextLineHeights(ztc::Element& element)
{
    if (element.GetTypeName() != kTextType)
        return;
    auto* text = element.As<ztc::ElementText>();
    if (!text)
        return;
    QString html = QString::fromStdString(text->GetContent());
    text_util::displacePreviousLineHeight(html);
    ztcb::text_util::displaceMacLineHeight(html, true, true);
    text->SetContent(html.toStdString());
}

void restoreAllLineHeights(ztc::Courseware& courseware)
{
    for (ztc::Page* page : courseware.GetPageManager().GetPages())
        page->ForEachElement(restoreTextLineHeights);
}

/// Removes what a save of `fileName` left when the process was killed while the file took its name: QSaveFile gives
/// the finished file a temporary name beside it, the name followed by a dot and six letters or digits, then renames it.
void removeStaleTemporaries(const QString& fileName)
{
    const QFileInfo target(fileName);
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target.fileName())));
    QDir folder = target.absoluteDir();
    const QStringList names =
        folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (temporary.match(name).hasMatch())
            folder.remove(name);
    }
}

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    // Saves of one file are made one after another, each ending here, so a temporary found now is a dead save's.
    removeStaleTemporaries(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "courseware_util: cannot write" << fileName << file.errorString();
        return false;
    }
    // A teacher's document is for its owner alone. Some file systems have no permissions to set.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    return file.commit();
}

/// Reads the text, a page at a time, into a document of its own, which takes the open one's place only once the whole
/// text has read; see openFromXml. Neither the text nor a parsed page is kept longer than needed.
bool openFromText(Courseware& courseware, std::string text, ztcparser::TextRereader rereader)
{
    std::unique_ptr<ztc::Courseware> read = courseware.model()->ClearedCopy();
    {
        ztcparser::PagedDocument document;
        document.Parse(std::move(text), std::move(rereader));
        if (ztcparser::EditorParser::ParseCourseware(document, *read, *PageManager::elementFactoryManager())
            != ztcparser::kParseOk) {
            // The parser names what it could not parse; a text that parsed but is no courseware, or whose file
            // changed while it was read, leaves it nothing to name.
            const char* reason = document.Document().ErrorDesc();
            qWarning() << "courseware_util: refused a courseware that cannot be read:"
                       << (reason && *reason ? reason : "not a courseware, or its file changed while it was read");
            return false;
        }
    }

    courseware.clear();
    courseware.beginModelReset();
    ztc::Courseware& model = *courseware.model();
    model.Swap(*read);
    read.reset();
    // The lesson read was built while the one it replaces still stood; the allocator would keep what that one held.
    malloc_trim(0);
    restoreAllLineHeights(model);
    effect_util::compatibilityEffectGroup(&model);
    const int width = model.GetWidth();
    const int height = model.GetHeight();
    courseware.setAspectRatioMode(modeOfSize(width, height));
    courseware.pageManager()->initFromValue();
    // A thumbnail whose file has gone, as one replaced after the document was stored, is made again when its page
    // is shown; left named, its page would show a blank thumbnail until the next edit.
    courseware_util::repairPageSnapshotErrors(courseware);
    for (ztc::Story* story : model.GetStories()) {
        courseware.insertStory(-1, story);
        preprocess_util::preprocessTriggerActions(*story, true);
    }
    courseware_util::loadStyleLibrary(courseware);
    courseware.endModelReset();
    return true;
}

} // namespace

namespace courseware_util {

bool openFromXml(Courseware& courseware, const QString& xml)
{
    if (xml.isEmpty()) {
        courseware.clear();
        return true;
    }
    return openFromText(courseware, xml.toStdString(), {});
}

bool openFromFile(Courseware& courseware, const QString& path)
{
    // The file stays open while its pages are read from it, so that they come from the text that was checked, whatever
    // takes its place meanwhile.
    auto file = std::make_shared<QFile>(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    std::string text;
    text.reserve(size_t(size) + ztcparser::kXmlPadding);
    text.resize(size_t(size));
    if (size == 0 || file->read(text.data(), size) != size)
        return false;
    return openFromText(courseware, std::move(text), [file](size_t offset, size_t length, char* into) {
        return file->seek(qint64(offset)) && file->read(into, qint64(length)) == qint64(length);
    });
}

void restoreLineHeights(ztc::Element& element)
{
    restoreTextLineHeights(element);
    element.ForEachDescendant(restoreTextLineHeights);
}

QString toEditorXml(const Courseware& courseware)
{
    return toEditorXml(*courseware.model());
}

QString toEditorXml(const ztc::Courseware& courseware)
{
    QString xml = QString::fromStdString(ztcparser::EditorParser::SerializeCourseware(courseware));
    return ztcb::text_util::displaceMacLineHeight(xml, false, true);
}

QString toPlayerXml(const Courseware& courseware)
{
    // The player's writer renumbers layers, so it works on a copy.
    std::unique_ptr<ztc::Courseware> copy = courseware.model()->Clone(true);
    return toPlayerXml(*copy);
}

QString toPlayerXml(ztc::Courseware& courseware)
{
    QString xml = QString::fromStdString(ztcparser::PlayerParser::SerializeCourseware(courseware));
    return ztcb::text_util::displaceMacLineHeight(xml, false, false);
}

bool saveContent(const QString& coursewareId, const QString& text, const QString& fileName, int version)
{
    if (!ztc::util::IsPlainFileName(fileName.toStdString())
        || !courseware_folders::prepareCourseware(coursewareId, version))
        return false;
    const QString folder = courseware_folders::coursewareDir(coursewareId, version);
    return !folder.isEmpty() && writeFileAtomically(QDir(folder).filePath(fileName), text.toUtf8());
}

// The style library

QString styleLibraryFileName(const Courseware& courseware)
{
    const std::string id = ztc::ResourceManager::styleLibraryResourceId(*courseware.model());
    if (!ztc::util::IsPlainFileName(id + kXmlSuffix))
        return {};
    return QDir(courseware.resourceManager()->rootDir()).filePath(fromLatin1(id) + kXmlSuffix);
}

bool loadStyleLibrary(Courseware& courseware)
{
    const ztc::Courseware& model = *courseware.model();
    std::string id = ztc::ResourceManager::styleLibraryResourceId(model);
    if (!model.GetResources().Contains(id)) {
        id = ztc::ResourceManager::styleLibraryResourceId1(model);
        if (!model.GetResources().Contains(id))
            return false;
    }
    if (!ztc::util::IsPlainFileName(id + kXmlSuffix))
        return false;
    QFile file(QDir(courseware.resourceManager()->rootDir()).filePath(fromLatin1(id) + kXmlSuffix));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    TiXmlDocument document;
    if (!ztcparser::ParseXml(bytes.toStdString(), document) || !document.RootElement())
        return false;
    ztcparser::EditorParser::DeserializeStyleLibrary(*document.RootElement(), courseware.model()->GetStyleLibrary());
    return true;
}

bool saveStyleLibrary(Courseware& courseware)
{
    const QString fileName = styleLibraryFileName(courseware);
    if (fileName.isEmpty())
        return false;
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement(kStyleLibraryRoot);
    document.LinkEndChild(root);
    ztcparser::EditorParser::SerializeStyleLibrary(courseware.model()->GetStyleLibrary(), *root);
    if (!writeFileAtomically(fileName, util::documentToString(document).toUtf8()))
        return false;
    const QString id = fromLatin1(ztc::ResourceManager::styleLibraryResourceId(*courseware.model()));
    const Resource resource = courseware.resourceManager()->add(id, id, fileName, ztc::ResourceLocation::Local);
    // So that the next save uploads it again.
    if (resource)
        resource.model()->url.clear();
    return true;
}

} // namespace courseware_util
