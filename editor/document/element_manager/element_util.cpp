/*
 * Answers questions about elements by their type and holds helpers for creating, finding and
 * stacking them and for checking their pictures. A single table, keyed by type name, supplies
 * display names, behaviour flags and model types to the small query functions. createNewElement()
 * picks the class that wraps a model, and setElementTranslation() then writes the flags from the
 * table into it. createImageElement() stops one step earlier and yields only a model, sized from
 * its picture file. Apart from two lookup tables filled on first use, nothing is kept between
 * calls.
 */
#include "editor/document/element_manager/element_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/elements/summary_control_element.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "model/effects/effect.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_input_text.h"
#include "model/elements/element_pic.h"
#include "model/properties/property_layout.h"
#include "model/resource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonObject>
#include <QPixmap>
#include <QSet>

#include <algorithm>

namespace {

// Flags of the type table
enum TypeFlag : unsigned {
    kFixedSize = 1U << 0, // the exception: all other types are resizable
    kRotatable = 1U << 1,
    kSameRatio = 1U << 2,
    kKeepAlpha = 1U << 3,
    kShape = 1U << 4,
    kLine = 1U << 5,
};

// One row of the type table. The pointers refer to string literals, so they stay valid for the
// whole run and need no owner.
struct TypeInfo
{
    const char* displayName; // untranslated; null for none
    unsigned flags;
    const char* modelType; // null: the type itself
};

// Built on the first call and unchanged afterwards, so references and iterators into it stay
// valid. The display names are only marked for translation here; getElementTypeStr() translates
// them. The last four rows are kinds that share another type's model, which mapToTYVElementType()
// resolves.
const QHash<QString, TypeInfo>& typeTable()
{
    static const QHash<QString, TypeInfo> table{
        {"arc", {QT_TRANSLATE_NOOP("QObject", "arc"), kLine, nullptr}},
        {"arrow", {QT_TRANSLATE_NOOP("QObject", "arrow"), kRotatable | kShape, nullptr}},
        {"audio", {QT_TRANSLATE_NOOP("QObject", "audio"), kFixedSize | kKeepAlpha, nullptr}},
        {"bidirectionalArrow", {QT_TRANSLATE_NOOP("QObject", "bidirectionalArrow"), kRotatable | kShape, nullptr}},
        {"blankFilling", {nullptr, 0, nullptr}},
        {"bracket", {QT_TRANSLATE_NOOP("QObject", "bracket"), kRotatable | kLine, nullptr}},
        {"checkBox", {QT_TRANSLATE_NOOP("QObject", "checkBox"), kFixedSize | kKeepAlpha, nullptr}},
        {"choiceQuestion", {nullptr, kFixedSize, nullptr}},
        {"circle", {QT_TRANSLATE_NOOP("QObject", "circle"), kRotatable | kShape, nullptr}},
        {"circleHint", {QT_TRANSLATE_NOOP("QObject", "circle hint"), kRotatable | kShape, nullptr}},
        {"dynamicPanel", {QT_TRANSLATE_NOOP("QObject", "dynamic panel"), 0, nullptr}},
        {"group", {QT_TRANSLATE_NOOP("QObject", "group"), kRotatable, nullptr}},
        {"image", {QT_TRANSLATE_NOOP("QObject", "picture"), kRotatable | kSameRatio, nullptr}},
        {"inputText", {QT_TRANSLATE_NOOP("QObject", "inputText"), kKeepAlpha, nullptr}},
        {"line", {QT_TRANSLATE_NOOP("QObject", "line"), kLine, nullptr}},
        {"lineSegment", {QT_TRANSLATE_NOOP("QObject", "line segment"), kRotatable | kLine, nullptr}},
        {"oneArrowArc", {QT_TRANSLATE_NOOP("QObject", "oneArrowArc"), kLine, nullptr}},
        {"oneArrowLine", {QT_TRANSLATE_NOOP("QObject", "one arrow line"), kLine, nullptr}},
        {"oneSegmentLine", {QT_TRANSLATE_NOOP("QObject", "one segment line"), kLine, nullptr}},
        {"oralControl", {QT_TRANSLATE_NOOP("QObject", "oral"), kSameRatio | kKeepAlpha, nullptr}},
        {"radioButton", {QT_TRANSLATE_NOOP("QObject", "radioButton"), kFixedSize | kKeepAlpha, nullptr}},
        {"rect", {QT_TRANSLATE_NOOP("QObject", "rectangle"), kRotatable | kShape, nullptr}},
        {"rectHint", {QT_TRANSLATE_NOOP("QObject", "rectangle hint"), kShape, nullptr}},
        {"roundRect", {QT_TRANSLATE_NOOP("QObject", "round rectangle"), kRotatable | kShape, nullptr}},
        {"roundRectHint", {QT_TRANSLATE_NOOP("QObject", "round rectangle hint"), kRotatable | kShape, nullptr}},
        {"star", {QT_TRANSLATE_NOOP("QObject", "star"), kRotatable | kShape, nullptr}},
        {"summaryControl", {QT_TRANSLATE_NOOP("QObject", "summary control"), kFixedSize | kKeepAlpha, nullptr}},
        {"table", {QT_TRANSLATE_NOOP("QObject", "table"), 0, nullptr}},
        {"text", {QT_TRANSLATE_NOOP("QObject", "text"), kRotatable, nullptr}},
        {"triangle", {QT_TRANSLATE_NOOP("QObject", "triangle"), kRotatable | kShape, nullptr}},
        {"twoArrowArc", {QT_TRANSLATE_NOOP("QObject", "twoArrowArc"), kLine, nullptr}},
        {"twoArrowLine", {QT_TRANSLATE_NOOP("QObject", "two arrow line"), kLine, nullptr}},
        {"twoSegmentLine", {QT_TRANSLATE_NOOP("QObject", "two segment line"), kLine, nullptr}},
        {"video", {QT_TRANSLATE_NOOP("QObject", "video"), kSameRatio | kKeepAlpha, nullptr}},
        {"videoSurface", {QT_TRANSLATE_NOOP("QObject", "videoSurface"), 0, nullptr}},
        {"whiteboard", {nullptr, 0, nullptr}},
        {"widget", {QT_TRANSLATE_NOOP("QObject", "widget"), kKeepAlpha, nullptr}},
        {"wordpad", {QT_TRANSLATE_NOOP("QObject", "wordpad"), 0, nullptr}},
        {"digitalInput", {QT_TRANSLATE_NOOP("QObject", "digitalInput"), 0, "inputText"}},
        {"textChoiceExercise", {nullptr, 0, "choiceQuestion"}},
        {"audioChoiceExercise", {nullptr, 0, "choiceQuestion"}},
        {"imageChoiceExercise", {nullptr, 0, "choiceQuestion"}},
    };
    return table;
}

// A type that is not in the table has no flags. It therefore counts as resizable, since only
// kFixedSize denies that, but not as rotatable, a shape or a line.
bool hasFlag(const QString& type, unsigned flag)
{
    const auto found = typeTable().constFind(type);
    return found != typeTable().constEnd() && (found->flags & flag) != 0;
}

bool isOneOf(const Element& element, std::initializer_list<const char*> types)
{
    return std::any_of(types.begin(), types.end(), [&element](const char* type) { return element.isType(type); });
}

/// Shrinks a size that exceeds the page's width, then its height, keeping the proportions in whole pixels.
QSize fitInto(const QSize& size, const QSize& page)
{
    // For 4000x3000 on a 1280x720 page, the width step gives 1280x960 and the height step then
    // gives 960x720. The height is tested after the first step, because shrinking the width may
    // already have made it fit. In each step the other side is computed first, while the old value
    // is still there to divide by.
    int width = size.width();
    int height = size.height();
    if (width > page.width()) {
        height = static_cast<int>(static_cast<double>(height) * page.width() / width);
        width = page.width();
    }
    if (height > page.height()) {
        width = static_cast<int>(static_cast<double>(width) * page.height() / height);
        height = page.height();
    }
    return {width, height};
}

} // namespace

namespace element_util {

// Returns an empty string for an unknown type and for one without a display name. Because the
// first call fixes the language, the translator has to be installed before it.
QString getElementTypeStr(const QString& type)
{
    // Translated once, so that a name keeps its text while the application runs.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> result;
        for (auto it = typeTable().constBegin(); it != typeTable().constEnd(); ++it) {
            if (it->displayName)
                result.insert(it.key(), QObject::tr(it->displayName));
        }
        return result;
    }();
    return names.value(type);
}

bool isElementResizable(const QString& type)
{
    return !hasFlag(type, kFixedSize);
}

bool isElementRotatable(const QString& type)
{
    return hasFlag(type, kRotatable);
}

bool isElementSameRatio(const QString& type)
{
    return hasFlag(type, kSameRatio);
}

bool isElementKeepAlpha(const QString& type)
{
    return hasFlag(type, kKeepAlpha);
}

bool isShapeType(const QString& type)
{
    return hasFlag(type, kShape);
}

bool isLineType(const QString& type)
{
    return hasFlag(type, kLine);
}

// Text and images join all shapes and lines here. Other types, such as groups and tables, are
// excluded even if they can be rotated.
bool isSupportStates(const QString& type)
{
    return type == QLatin1String("text") || type == QLatin1String("image") || isShapeType(type) || isLineType(type);
}

// Turns "digitalInput" into "inputText" and the three choice exercises into "choiceQuestion".
// Every other type, known or not, comes back unchanged.
QString mapToTYVElementType(const QString& type)
{
    const auto found = typeTable().constFind(type);
    return found != typeTable().constEnd() && found->modelType ? QString::fromLatin1(found->modelType) : type;
}

QString textPlaceholder()
{
    return QCoreApplication::translate("TextElement", "Please enter the content");
}

// The digital property lives in the model, not in the type, so both are checked. A model of
// another class gives a null `input` and the answer false.
bool isDigitalInputText(const Element& element)
{
    const auto* input = element.model()->As<ztc::ElementInputText>();
    return element.isType("inputText") && input && input->GetDigitalOnly();
}

bool isDropTargetElement(const Element& element)
{
    return isOneOf(element, {"rect", "roundRect", "image"});
}

bool isDragObjectElement(const Element& element)
{
    return isOneOf(element, {"text", "arrow", "circle", "rect", "roundRectHint", "roundRect", "triangle", "circleHint",
                             "star", "bidirectionalArrow", "rectHint", "image", "group"});
}

bool isOperButtonElement(const Element& element)
{
    return isOneOf(element, {"text", "circle", "rect", "roundRect", "image", "group"});
}

// One move effect among the element's effects is enough.
bool isSetMoveEffect(const Element& element)
{
    const ztc::EffectList& effects = element.model()->GetEffects();
    return std::any_of(effects.begin(), effects.end(),
                       [](const ztc::Effect* effect) { return effect->effectValue == ztc::EffectActionType::Move; });
}

// Only the direct parent is put in front: a child "b" of group "a" gives "a-b", even if "a" lies
// in another group.
QString getGroupChildElementName(const Element& element)
{
    if (!element.parent())
        return element.name();
    return element.parent()->name() + QLatin1Char('-') + element.name();
}

// Joins the page's id and the element's, so element 12 on page 5 gives "5-12". An element without
// a page gets an empty string, which callers must not use as a key.
QString generateElementUuid(const Element& element)
{
    const Page* page = element.page();
    if (!page)
        return {};
    return QStringLiteral("%1-%2").arg(page->id()).arg(element.id());
}

// Tests each element before the members of its states, and returns the first match. Members are
// searched only when the element has a default state, since without one its states are not in use.
const Element* elementInLayerById(const Layer* layer, Id id)
{
    if (!layer)
        return nullptr;
    for (const Element* element : layer->elementManager()->allElements()) {
        if (element->id() == id)
            return element;
        if (element->defaultStateName().isEmpty())
            continue;
        for (const Element* member : element->allStatesElements()) {
            if (member->id() == id)
                return member;
        }
    }
    return nullptr;
}

Element* elementInLayerById(Layer* layer, Id id)
{
    // The cast only restores what was given: the layer came in as non-const, so its elements may
    // be changed. This keeps one search for both overloads.
    return const_cast<Element*>(elementInLayerById(static_cast<const Layer*>(layer), id));
}

// Goes through the layers in the page's order and stops at the first match, members of states
// included.
Element* elementInPageById(Page* page, Id id)
{
    if (!page)
        return nullptr;
    for (Layer* layer : page->layers()) {
        if (Element* element = elementInLayerById(layer, id))
            return element;
    }
    return nullptr;
}

// Writes each cell as an object with the keys "r" and "c". toCellList() reads the same keys, so
// the two must change together.
QJsonArray toJsonArray(const QList<CellPosition>& cells)
{
    QJsonArray array;
    for (const CellPosition& cell : cells)
        array.append(QJsonObject{{"r", cell.row}, {"c", cell.column}});
    return array;
}

QList<CellPosition> toCellList(const QJsonArray& array)
{
    QList<CellPosition> cells;
    for (const QJsonValue& entry : array) {
        // An entry that is not an object becomes an empty one, and a missing or non-numeric key
        // gives 0. The list thus always has as many cells as the array has entries.
        const QJsonObject object = entry.toObject();
        cells.append({object.value("r").toInt(0), object.value("c").toInt(0)});
    }
    return cells;
}

// The model's type name selects the class; types without a class of their own become a plain
// Element that gets its flags through the constructor. A null model gives null. A new subclass
// needs a branch here, or its elements are built as plain ones.
Element* createNewElement(Layer* layer, ztc::Element* model, Element* parent)
{
    if (!model)
        return nullptr;
    const QString type = QString::fromStdString(model->GetTypeName());
    Element* element = nullptr;
    if (type == QLatin1String("text"))
        element = new TextElement(model, layer, parent);
    else if (type == QLatin1String("image"))
        element = new ImageElement(model, layer, parent);
    else if (type == QLatin1String("table"))
        element = new TableElement(model, layer, parent);
    else if (type == QLatin1String("dynamicPanel"))
        element = new DynamicPanelElement(model, layer, parent);
    else if (type == QLatin1String("summaryControl"))
        element = new SummaryControlElement(model, layer, parent);
    else
        element = new Element(model, layer, parent, isElementResizable(type), isElementResizable(type),
                              isElementRotatable(type), isElementSameRatio(type), isElementKeepAlpha(type));
    // Needed for the subclasses above, whose constructors are not given the table's flags.
    setElementTranslation(element);
    return element;
}

void setElementTranslation(Element* element)
{
    if (!element)
        return;
    const QString type = element->type();
    element->setHorizontallyResizable(isElementResizable(type));
    element->setVerticallyResizable(isElementResizable(type));
    // An element with states cannot be rotated, whatever its type allows. The result depends on
    // the state count at this moment, so the function has to run again after states are added or
    // removed.
    element->setRotatable(isElementRotatable(type) && element->stateCount() <= 0);
    element->setSameRatio(isElementSameRatio(type));
    element->setKeepAlpha(isElementKeepAlpha(type));
    // The size check guards the division, and the cast comes before it to keep the fraction:
    // 1600x900 gives about 1.78, not 1. Without a usable size the aspect ratio is left as it was.
    if ((element->isType("image") || element->isType("video")) && element->width() > 0 && element->height() > 0)
        element->setAspectRatio(static_cast<double>(element->width()) / element->height());
}

// Adds the file to the courseware's resources and returns a picture model that refers to it. The
// caller owns the model, which is neither wrapped in an Element nor placed on the page here. Null
// means that there is no page or that the factory gave no picture.
std::unique_ptr<ztc::Element> createImageElement(Page* page, const QString& filePath, Id id)
{
    if (!page)
        return nullptr;
    std::unique_ptr<ztc::Element> element = page->elementFactoryManager().CreateElement(ztc::ElementPic::kTypeName, id);
    auto* picture = element ? element->As<ztc::ElementPic>() : nullptr;
    if (!picture)
        return nullptr;
    Courseware* courseware = page->courseware();
    const Resource resource = courseware->resourceManager()->add(filePath, ztc::ResourceLocation::Local);
    // At creation both ids name the same resource. containsGif() looks at the origin id first.
    picture->SetResId(toLatin1(resource.id()));
    picture->SetOriginResId(toLatin1(resource.id()));

    // Reading the header is enough to know the size.
    QImageReader reader(resource ? courseware->resourceLocalFileName(resource.id()) : QString());
    // A missing or unreadable file leaves a default QSize, which is -1 by -1. Both branches below
    // rely on this to recognise an unknown size.
    const QSize size = reader.canRead() ? reader.size() : QSize();
    ztc::PropertyLayout& layout = picture->GetLayout();
    // On a story page the picture is shrunk to fit the courseware's size but never enlarged, and
    // an unknown size leaves the layout as the factory made it.
    if (page->isStoryPage()) {
        if (size.width() > 0 && size.height() > 0) {
            const QSize fitted = fitInto(size, courseware->size());
            layout.width = fitted.width();
            layout.height = fitted.height();
        }
    } else {
        // Other pages take the picture's full size without fitting it. The lower limit of 1 turns
        // the -1 of an unknown size into a valid one.
        layout.width = std::max(size.width(), 1);
        layout.height = std::max(size.height(), 1);
    }
    picture->SetName(resource ? resource.model()->name : std::string());
    return element;
}

// Elements without a parent count as one group, so a selection made only of top-level elements
// passes. An empty list does not. Entries must not be null, as each is dereferenced.
bool inSameGroup(const QList<const Element*>& elements)
{
    if (elements.isEmpty())
        return false;
    const Element* group = elements.first()->parent();
    return std::all_of(elements.begin(), elements.end(),
                       [group](const Element* element) { return element->parent() == group; });
}

// Places `element` directly above `target` and makes room by raising everything higher by one.
// With A=1, B=2, C=3, moving A above B raises C to 4 and sets A to 3, giving B, A, C. Nothing
// happens when `target` is not among the siblings.
void zMoveUp(const QList<Element*>& siblings, Element* element, Element* target)
{
    if (!element || !target)
        return;
    QList<Element*> sorted = siblings;
    sortByZValue(sorted);
    const int at = sorted.indexOf(target);
    if (at < 0)
        return;
    // No room is needed when `target` is the topmost or `element` already follows it. Otherwise
    // the raised range may include `element` itself, which does no harm because its z is set last.
    if (at != sorted.size() - 1 && sorted.at(at + 1) != element) {
        for (int k = at + 1; k < sorted.size(); ++k)
            sorted.at(k)->setZValue(sorted.at(k)->zValue() + 1);
    }
    element->setZValue(target->zValue() + 1);
}

} // namespace element_util

namespace element_util {

// Goes by the resource's extension in any letter case, not by the file's content. Whatever cannot
// be resolved, such as an element that is no image or a resource id that is unknown, counts as no
// GIF, so the flip checks below allow it.
bool containsGif(const Element& element)
{
    const auto* picture = element.model()->As<ztc::ElementPic>();
    const Courseware* courseware = element.courseware();
    if (!element.isType("image") || !picture || !courseware)
        return false;
    // The origin id decides when it is set; the current resource id is only the fallback.
    const std::string& id = picture->GetOriginResId().empty() ? picture->GetResId() : picture->GetOriginResId();
    const ztc::Resource* resource = courseware->resourceManager()->resourceById(fromLatin1(id));
    return resource && QString::fromStdString(resource->extension).toLower().contains(QLatin1String("gif"));
}

bool containsGif(const QList<Element*>& elements)
{
    return std::any_of(elements.begin(), elements.end(), [](const Element* e) { return containsGif(*e); });
}

bool canFlipElement(const Element& element)
{
    return !containsGif(element);
}

// A single GIF blocks flipping for the whole selection, and an empty selection cannot be flipped
// either.
bool canFlipElements(const QList<Element*>& elements)
{
    return !elements.isEmpty() && !containsGif(elements);
}

// Unlike flipping, clipping is limited to images and refused for locked elements.
bool canClipElement(const Element& element)
{
    return !element.isLocked() && element.isType("image") && !containsGif(element);
}

// Both forms are 60 high; only the width differs, 60 when compact and 405 otherwise.
QSize audioPlayerSize(bool compact)
{
    constexpr QSize kBar(405, 60);
    constexpr QSize kIcon(60, 60);
    return compact ? kIcon : kBar;
}

// The checks run from cheap to costly: the resource entry first, then the file on disk, and last
// the decoding of the whole picture, which proves that it can be loaded. As QPixmap is used, this
// belongs on the GUI thread.
bool isResourceValid(const Element& element, const QString& resId, qint64 maxSize)
{
    const Courseware* courseware = element.courseware();
    const Page* page = element.page();
    if (resId.isEmpty() || !courseware || !page)
        return false;
    const ztc::Resource* resource = courseware->resourceManager()->resourceById(resId);
    if (!resource || resource->type != "picture" || resource->extension.empty())
        return false;
    const QString fileName = page->resourceLocalFileName(resId, fromLatin1(resource->extension));
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists() || QPixmap(fileName).isNull())
        return false;
    // The limit is in bytes and inclusive, so a file of exactly `maxSize` passes; -1 switches it
    // off.
    return maxSize == -1 || file.size() <= maxSize;
}

// Goes from a state's page back to the panel that shows it: first the story page that the state
// page belongs to, then that page's layers, until a panel knows the page. Null means that one of
// these steps found nothing.
const Element* getDynamicPanelElementByStatePage(const Page* statePage)
{
    if (!statePage || !statePage->courseware())
        return nullptr;
    const Page* storyPage = courseware_util::getStoryPageByStatePage(*statePage->courseware(), statePage);
    if (!storyPage)
        return nullptr;
    for (const Layer* layer : storyPage->layers()) {
        for (const Element* element : layer->elementManager()->allElements()) {
            const auto* panel =
                element->isType("dynamicPanel") ? dynamic_cast<const DynamicPanelElement*>(element) : nullptr;
            // A panel index of -1 means that the page is not one of this panel's, so the search
            // goes on with the next element.
            if (panel && panel->panelIndexOf(statePage) != -1)
                return element;
        }
    }
    return nullptr;
}

} // namespace element_util
