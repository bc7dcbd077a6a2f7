#include "editor/items/element/derived_kinds.h"

#include "base/added_fonts.h"
#include "base/text_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/resource.h"
#include "parser/element_xml.h"
#include "parser/xml_document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QTextDocument>
#include <QTextFrame>

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

namespace derived_kinds {

namespace {

constexpr int kGreatlyLarger = 50;
// What the canvas renders of a shadowed picture beyond its box, on every side, and the player's page reserves for it.
constexpr int kShadowRoom = 20;

/// The local file of a resource that the courseware records, or nothing.
QString recordedFile(const Element& element, const std::string& id)
{
    const Courseware* courseware = element.courseware();
    const Page* page = element.page();
    if (id.empty() || !courseware || !page)
        return {};
    const QString resourceId = QString::fromStdString(id);
    const ztc::Resource* resource = courseware->resourceManager()->resourceById(resourceId);
    if (!resource || resource->extension.empty())
        return {};
    return page->resourceLocalFileName(resourceId, QString::fromStdString(resource->extension));
}

bool isFileHere(const Element& element, const std::string& id)
{
    const QString file = recordedFile(element, id);
    return !file.isEmpty() && QFileInfo::exists(file);
}

/// The size of a recorded picture as its file's header gives it; empty when it cannot be read.
QSize pictureSize(const Element& element, const std::string& id)
{
    const QString file = recordedFile(element, id);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    return reader.canRead() ? reader.size() : QSize();
}

/// Calls `visit` with the element, its members at any depth and the elements of its states, with theirs.
template <class Visit>
bool anyOf(const Element& element, const Visit& visit)
{
    if (visit(element))
        return true;
    for (const Element* child : element.children()) {
        if (anyOf(*child, visit))
            return true;
    }
    const QList<const Element*> members = element.allStatesElements();
    return std::any_of(members.begin(), members.end(), [&](const Element* member) { return anyOf(*member, visit); });
}

/// What a build left lacking, by builtKey().
QSet<QByteArray>& leftLacking()
{
    static QSet<QByteArray> keys;
    return keys;
}

/// The elements derived anew, by storedKey().
QSet<QByteArray>& derivedAfresh()
{
    static QSet<QByteArray> keys;
    // What was rendered and measured before a font came may have been drawn in a substitute for it.
    static const QMetaObject::Connection forgetting = QObject::connect(
        &ztcb::text_util::AddedFonts::instance(), &ztcb::text_util::AddedFonts::added, [] { keys.clear(); });
    return keys;
}

int& openAfresh()
{
    static int open = 0;
    return open;
}

std::string storedForm(const Element& element)
{
    TiXmlElement xml("element");
    ztcparser::SerializeEditorElement(*element.model(), xml);
    return ztcparser::PrintXml(xml);
}

/// The tag, the element as it is stored, and the size and time of each file that it names.
QByteArray storedKey(const Element& element, const char* tag)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(tag);
    const std::string stored = storedForm(element);
    digest.addData(stored.data(), int(stored.size()));
    ztc::ResourceIdSet ids;
    element.model()->GetResourceList(ids);
    for (const std::string& id : ids) {
        const QFileInfo file(recordedFile(element, id));
        if (!file.exists())
            continue;
        digest.addData(file.absoluteFilePath().toUtf8());
        digest.addData(QByteArray::number(file.size()));
        digest.addData(QByteArray::number(file.lastModified().toMSecsSinceEpoch()));
    }
    return digest.result();
}

QByteArray builtKey(const Element& element, const Kind& kind)
{
    return storedKey(element, kind.name);
}

constexpr char kAfreshTag[] = "derived afresh";
constexpr char kLaidOutTag[] = "laid out";

/// Whether the element holds a value that no check but a rendering of it proves.
bool holdsRenderedValue(const Element& element)
{
    const ztc::Element& model = *element.model();
    return model.As<ztc::ElementText>() || model.As<ztc::ElementPaintBase>() || model.As<ztc::ElementTable>()
           || needsRendering(element);
}

/// The elements whose values a save derived in this run, by storedKey() with kLaidOutTag: those derived since the last
/// font came, and the names that the fonts which came since ask for by those derived before.
struct LaidOut
{
    QSet<QByteArray> sinceLastFont;
    QHash<QByteArray, QStringList> beforeFonts;
};

LaidOut& laidOut()
{
    static LaidOut elements;
    // Heard from the first note on: nothing was derived before it.
    static const QMetaObject::Connection hearing = QObject::connect(
        &ztcb::text_util::AddedFonts::instance(), &ztcb::text_util::AddedFonts::added, [](const QStringList& families) {
            const QStringList names = namesOfAddedFamilies(families);
            for (const QByteArray& key : std::as_const(elements.sinceLastFont))
                elements.beforeFonts[key] += names;
            elements.sinceLastFont.clear();
        });
    return elements;
}

/// Whether a save derived the element's values, as it is stored, before a font came that its texts ask for.
bool derivedBeforeItsFont(const Element& element)
{
    const LaidOut& elements = laidOut();
    if (elements.beforeFonts.isEmpty() || !holdsRenderedValue(element))
        return false;
    const auto names = elements.beforeFonts.constFind(storedKey(element, kLaidOutTag));
    return names != elements.beforeFonts.constEnd() && namesAny(QString::fromStdString(storedForm(element)), *names);
}

bool lacksAny(const Element& element)
{
    const std::vector<Kind>& kinds = all();
    return derivesAfresh(element) || derivedBeforeItsFont(element)
           || std::any_of(kinds.begin(), kinds.end(), [&](const Kind& kind) {
                  return kind.lacks(element) && !leftLacking().contains(builtKey(element, kind));
              });
}

/// Calls `visit` with every element of the page, its groups' members and its states' elements at any depth.
template <class Visit>
bool anyOnPage(const Page& page, const Visit& visit)
{
    for (const Layer* layer : page.layers()) {
        for (const Element* element : layer->elementManager()->elements()) {
            if (anyOf(*element, visit))
                return true;
        }
    }
    return false;
}

constexpr int kUncounted = -1;

/// The letters of a text's lines added up, as text_util::lineLetterCounts() counts them: every character of its text
/// but the breaks between its paragraphs and rows, which belong to no line. kUncounted for a text with a table, whose
/// cells that count walks otherwise. Parsing the HTML is the dear part, so each text is counted once a run.
int letterTotal(const std::string& html)
{
    // Texts typed in a long session come and go; past this many, the counts start again.
    constexpr int kMostCounted = 20000;
    static QHash<QByteArray, int> totals;
    const QByteArray key =
        QCryptographicHash::hash(QByteArray::fromRawData(html.data(), int(html.size())), QCryptographicHash::Md5);
    if (const auto known = totals.constFind(key); known != totals.constEnd())
        return *known;
    QTextDocument document;
    document.setHtml(QString::fromStdString(html));
    const QString plain = document.toPlainText();
    const int total =
        document.rootFrame()->childFrames().isEmpty() ? plain.size() - plain.count(QLatin1Char('\n')) : kUncounted;
    if (totals.size() >= kMostCounted)
        totals.clear();
    totals.insert(key, total);
    return total;
}

/// The sum of stored letters such as "12,7,3"; kUncounted when they are not such.
int storedLetterTotal(const std::string& letters)
{
    int total = 0;
    for (const QString& count : QString::fromStdString(letters).split(QLatin1Char(','))) {
        bool ok = false;
        const int value = count.toInt(&ok);
        if (!ok || value < 0)
            return kUncounted;
        total += value;
    }
    return total;
}

} // namespace

const std::vector<Kind>& all()
{
    static const std::vector<Kind> kinds{
        {"rendered picture", &lacksRendering}, {"shape or line picture", &lacksDrawing},
        {"table picture", &lacksTablePicture}, {"media length", &lacksLength},
        {"video cover", &lacksCover},          {"letters of each line", &lacksLineLetters},
    };
    return kinds;
}

QStringList lackedBy(const Element& element)
{
    QStringList names;
    for (const Kind& kind : all()) {
        if (kind.lacks(element))
            names << QString::fromLatin1(kind.name);
    }
    return names;
}

bool pageLacksAny(const Page& page)
{
    return anyOnPage(page, &lacksAny);
}

void noteBuilt(const Page& page)
{
    anyOnPage(page, [](const Element& element) {
        for (const Kind& kind : all()) {
            if (kind.lacks(element))
                leftLacking().insert(builtKey(element, kind));
        }
        return false;
    });
    noteDerivedAfresh(page);
}

Afresh::Afresh()
{
    ++openAfresh();
}

Afresh::~Afresh()
{
    --openAfresh();
}

bool derivesAfresh(const Element& element)
{
    return openAfresh() > 0 && holdsRenderedValue(element) && !derivedAfresh().contains(storedKey(element, kAfreshTag));
}

void noteDerivedAfresh(const Page& page)
{
    LaidOut& elements = laidOut();
    const bool afresh = openAfresh() > 0;
    anyOnPage(page, [&](const Element& element) {
        if (!holdsRenderedValue(element))
            return false;
        const QByteArray key = storedKey(element, kLaidOutTag);
        elements.sinceLastFont.insert(key);
        elements.beforeFonts.remove(key);
        if (afresh)
            derivedAfresh().insert(storedKey(element, kAfreshTag));
        return false;
    });
}

QStringList namesOfAddedFamilies(const QStringList& families)
{
    QStringList names = families;
    for (const QString& substituted : QFont::substitutions()) {
        const QStringList faces = QFont::substitutes(substituted);
        if (std::any_of(faces.begin(), faces.end(),
                        [&](const QString& face) { return families.contains(face, Qt::CaseInsensitive); }))
            names << substituted;
    }
    return names;
}

bool namesAny(const QString& stored, const QStringList& names)
{
    if (names.contains(QLatin1String(ztcb::text_util::kUnnamedLettersFamily), Qt::CaseInsensitive)
        && stored.contains(QLatin1String("<text")))
        return true;
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return stored.contains(name, Qt::CaseInsensitive); });
}

bool showsAsStored(const QImage& rendered, const Element& element, const std::string& id)
{
    // What a compression of the picture moves a channel by at most, and how few pixels it may move further: its
    // palette and dithering shift colours a little, where a picture of another look differs by whole strokes.
    constexpr int kNearChannel = 64;
    constexpr int kPixelsPerStray = 2000;
    QImage stored(recordedFile(element, id));
    if (stored.isNull() || stored.size() != rendered.size())
        return false;
    stored = stored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shown = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto far = [](QRgb a, QRgb b) {
        return std::abs(qAlpha(a) - qAlpha(b)) > kNearChannel || std::abs(qRed(a) - qRed(b)) > kNearChannel
               || std::abs(qGreen(a) - qGreen(b)) > kNearChannel || std::abs(qBlue(a) - qBlue(b)) > kNearChannel;
    };
    const int strays = std::max(1, shown.width() * shown.height() / kPixelsPerStray);
    int found = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* own = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* kept = reinterpret_cast<const QRgb*>(stored.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (far(own[x], kept[x]) && ++found > strays)
                return false;
        }
    }
    return true;
}

bool needsRendering(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    if (!model || element_util::containsGif(picture))
        return false;
    return model->GetShadow() != ztc::PictureShadowType::None || picture.isHorizontalFlip() || picture.isVerticalFlip()
           || (!model->IsEnlargeable() && isGreatlyZoomedOut(picture));
}

bool isGreatlyZoomedOut(const Element& picture)
{
    const auto* image = dynamic_cast<const ImageElement*>(&picture);
    const QSize size = image ? image->pictureSize() : QSize();
    if (size.isEmpty())
        return false;
    return size.width() - picture.width() > kGreatlyLarger || size.height() - picture.height() > kGreatlyLarger;
}

QSize shapePictureSize(const Element& shape)
{
    const auto* model = shape.model()->As<ztc::ElementShape>();
    const int outline = model ? std::max(0, model->GetThickness()) : 0;
    return QSize(std::max(1, shape.width() + 2 * outline), std::max(1, shape.height() + 2 * outline));
}

QSize linePictureSize(const Element& line)
{
    // The item's picture reaches as far as its pen and as much again for the ends' marks, the pen being as thick as
    // the line; the player shows it over that much of the page.
    const auto* model = line.model()->As<ztc::ElementLineBase>();
    const int room = model ? 4 * std::max(0, model->GetThickness()) : 0;
    return QSize(std::max(1, line.width() + room), std::max(1, line.height() + room));
}

QSize tablePictureSize(const Element& table)
{
    const auto* element = dynamic_cast<const TableElement*>(&table);
    const int margin = element ? element->snapshotMargin() : 0;
    return QSize(table.width() + 2 * margin, table.height() + 2 * margin);
}

QSize renderingSize(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    const int room = model && model->GetShadow() != ztc::PictureShadowType::None ? 2 * kShadowRoom : 0;
    return QSize(picture.width() + room, picture.height() + room);
}

bool lacksRendering(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    if (!model)
        return false;
    const std::string& origin = model->GetOriginResId();
    const bool rendered = !origin.empty() && model->GetResId() != origin;
    if (rendered)
        return !needsRendering(picture) || pictureSize(picture, model->GetResId()) != renderingSize(picture);
    // The plain picture shows neither a shadow nor a flip, and the player grows the box of a shadowed one for its
    // room. A picture shrunk far is shown alike from its file, only heavier.
    const bool lookOfItsOwn = !element_util::containsGif(picture)
                              && (model->GetShadow() != ztc::PictureShadowType::None || picture.isHorizontalFlip()
                                  || picture.isVerticalFlip());
    // An empty origin is the shown picture itself, as older content stores it.
    return lookOfItsOwn && !pictureSize(picture, origin.empty() ? model->GetResId() : origin).isEmpty();
}

bool lacksDrawing(const Element& drawn)
{
    const auto* model = drawn.model()->As<ztc::ElementPaintBase>();
    if (!model)
        return false;
    // A shape's picture reaches as far as its outline on every side, a line's as far as its ends' marks, and the player
    // stretches it over that much of the page: a picture of another size was made for another box or other ends.
    if (drawn.model()->As<ztc::ElementShape>())
        return pictureSize(drawn, model->GetResId()) != shapePictureSize(drawn);
    if (drawn.model()->As<ztc::ElementLineBase>())
        return pictureSize(drawn, model->GetResId()) != linePictureSize(drawn);
    return !isFileHere(drawn, model->GetResId());
}

bool lacksTablePicture(const Element& table)
{
    const auto* model = table.model()->As<ztc::ElementTable>();
    return model && pictureSize(table, model->GetResId()) != tablePictureSize(table);
}

bool lacksLength(const Element& medium)
{
    if (const auto* audio = medium.model()->As<ztc::ElementAudio>())
        return audio->GetDuration() <= 0 && isFileHere(medium, audio->GetResId());
    if (const auto* video = medium.model()->As<ztc::ElementVideo>())
        return video->GetDuration() <= 0 && isFileHere(medium, video->GetResId());
    return false;
}

bool lacksCover(const Element& video)
{
    const auto* model = video.model()->As<ztc::ElementVideo>();
    return model && !isFileHere(video, model->GetSnapshot()) && isFileHere(video, model->GetResId());
}

bool lacksLineLetters(const Element& text)
{
    const auto* model = text.model()->As<ztc::ElementText>();
    if (!model)
        return false;
    const std::string& letters = model->GetLineLetters();
    if (letters.empty())
        return true;
    const int stored = storedLetterTotal(letters);
    if (stored == kUncounted)
        return true;
    const int total = letterTotal(model->GetContent());
    return total != kUncounted && stored != total;
}

} // namespace derived_kinds
