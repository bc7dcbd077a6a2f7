/*
 * Gives an element's model its starting place, size, look and content according to a type name.
 * The constructor fills one table from type names to functions, and initElement() looks the name
 * up and lets the function write straight into the ztc::Element. The functions share small helpers
 * for layout, colours and points. A summary control takes more: its two groups are read from XML
 * templates, their texts are translated, and the files they use are then registered as resources.
 * initSummaryControlElement() does that work for a bare ztc::Courseware, without a Page, and also
 * shifts the groups to suit the page size.
 */
#include "editor/document/elements/element_initializer.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/util/files.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_text.h"
#include "model/resource_id_set.h"
#include "model/resource_manager.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <initializer_list>

namespace {

// Goes into the group from GetUnlearnedGroup(); the finished template goes into the one from
// GetLearnedGroup(). Both are looked up in templateFolder().
constexpr char kUnfinishedTemplate[] = "summary_unfinished.xml";
constexpr char kFinishedTemplate[] = "summary_finished.xml";
const QColor kTableBorder(0x66, 0x66, 0x66);
constexpr char kShapeFill[] = "#FF494949";
constexpr char kShapeLine[] = "#00ffffff";
constexpr char kLineColor[] = "#FF494949";

/// The templates were laid out for this page size.
constexpr int kTemplateWidth = 1280;
constexpr int kTemplateHeight = 720;

// Writes through the reference into the model's layout. Unlike Element::setRect(), this marks
// nothing modified and announces nothing.
void setLayout(ztc::Element& element, int x, int y, int width, int height)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = width;
    layout.height = height;
}

/// Centred on the page: the offsets are taken from half the page.
void centre(Page& page, ztc::Element& element, int dx, int dy, int width, int height)
{
    // The element is centred only if dx and dy are half its size; nothing here checks that. On a
    // 1280 by 720 page, initGeneral() passes 80 and 15 for a 160 by 30 box, which gives x 560 and
    // y 345, with the middle at 640, 360.
    const QSize size = page.courseware()->size();
    setLayout(element, size.width() / 2 - dx, size.height() / 2 - dy, width, height);
}

// Points are in the element's own coordinates, so they belong to the size given to centre():
// initLine() is 100 wide and runs from x 100 to x 0. Change one and the other must follow. An
// element that is not an ElementPaintBase is left alone, and points already present are not
// cleared here.
void addPoints(ztc::Element& element, std::initializer_list<ztc::Point> points)
{
    if (auto* paint = dynamic_cast<ztc::ElementPaintBase*>(&element)) {
        for (const ztc::Point& point : points)
            paint->AddPoint(point);
    }
}

// The cast makes this a no-op for anything but an ElementShape, so a mismatched type name costs
// the look and not a crash. The outline has thickness 0; the fill alone shows the shape.
void shapeLook(ztc::Element& element)
{
    if (auto* shape = dynamic_cast<ztc::ElementShape*>(&element)) {
        shape->SetFillColor(kShapeFill);
        shape->SetLineColor(kShapeLine);
        shape->SetLineType(ztc::LineType::Solid);
        shape->SetThickness(0);
    }
}

void lineLook(ztc::Element& element)
{
    if (auto* line = dynamic_cast<ztc::ElementLineBase*>(&element)) {
        line->SetLineColor(kLineColor);
        line->SetLineType(ztc::LineType::Solid);
        line->SetThickness(2);
    }
}

// Only shapes have the radius; other elements pass through unchanged.
void roundRadius(ztc::Element& element, int radius)
{
    if (auto* shape = dynamic_cast<ztc::ElementShape*>(&element))
        shape->SetRoundRadius(radius);
}

void initGeneral(Page& page, ztc::Element& element)
{
    centre(page, element, 80, 15, 160, 30);
}

void initText(Page& page, ztc::Element& element)
{
    centre(page, element, 200, 25, 400, 52);
    if (auto* style = element.GetProperty<ztc::PropertyText>()) {
        style->fontFamily = text_util::kDefaultFontFamily.toStdString();
        style->fontSize = 24;
        style->textArea = false;
        style->fontColor = "#333333";
        style->hAlign = ztc::TextHAlign::Left;
    }
}

void initLineSegment(Page& page, ztc::Element& element)
{
    centre(page, element, 5, 36, 10, 72);
    lineLook(element);
}

void initLine(Page& page, ztc::Element& element)
{
    centre(page, element, 50, 0, 100, 0);
    lineLook(element);
    addPoints(element, {{100, 0}, {0, 0}});
}

void initRoundRect(Page& page, ztc::Element& element)
{
    centre(page, element, 36, 36, 72, 72);
    roundRadius(element, 8);
    shapeLook(element);
}

void initRect(Page& page, ztc::Element& element)
{
    centre(page, element, 36, 36, 72, 72);
    shapeLook(element);
}

void initCircleHint(Page& page, ztc::Element& element)
{
    centre(page, element, 36, 35, 72, 70);
    shapeLook(element);
    roundRadius(element, 8);
    addPoints(element, {{0, 0}, {72, 56}, {13, 49}, {24, 54}, {9, 70}});
}

void initRoundRectHint(Page& page, ztc::Element& element)
{
    centre(page, element, 36, 35, 72, 70);
    shapeLook(element);
    roundRadius(element, 8);
    addPoints(element, {{0, 0}, {72, 56}, {12, 56}, {28, 56}, {12, 70}});
}

void initTriangle(Page& page, ztc::Element& element)
{
    centre(page, element, 41, 36, 82, 72);
    shapeLook(element);
}

void initTable(Page& page, ztc::Element& element)
{
    auto* table = element.As<ztc::ElementTable>();
    if (table) {
        // The default section sizes multiply up to the size passed to centre() below: 4 columns of
        // 140 make 560, and 5 rows of 50 make 250. Changing a count or a default size means
        // changing that size and its offsets too.
        table->SetHorizontalDefaultSectionSize(140);
        table->SetVerticalDefaultSectionSize(50);
        ztc::PropertyText text;
        text.fontFamily = text_util::kDefaultFontFamily.toStdString();
        text.fontSize = 18;
        text.fontColor = "0";
        text.hAlign = ztc::TextHAlign::Center;
        table->SetDefaultTextStyleOption(text);
        ztc::PropertyBorderTable border;
        // HexArgb writes the alpha first, so white becomes #ffffffff and the border colour
        // #ff666666.
        border.fillColor = QColor(Qt::white).name(QColor::HexArgb).toStdString();
        border.color = kTableBorder.name(QColor::HexArgb).toStdString();
        table->SetDefaultBorderStyleOption(border);
        table->SetColumnCount(4);
        table->SetRowCount(5);
    }
    centre(page, element, 280, 125, 560, 250);
}

void initArc(Page& page, ztc::Element& element)
{
    centre(page, element, 36, 50, 72, 100);
    lineLook(element);
    addPoints(element, {{72, 0}, {14, 29}, {0, 100}});
}

void initArrow(Page& page, ztc::Element& element)
{
    centre(page, element, 49, 32, 98, 64);
    shapeLook(element);
    addPoints(element, {{60, 47}});
}

void initBidirectionalArrow(Page& page, ztc::Element& element)
{
    centre(page, element, 58, 32, 116, 64);
    shapeLook(element);
    addPoints(element, {{38, 47}, {38, 64}});
}

void initStar(Page& page, ztc::Element& element)
{
    centre(page, element, 34, 32, 68, 65);
    shapeLook(element);
    addPoints(element, {{34, 1000}, {34, 300}});
}

void initBracket(Page& page, ztc::Element& element)
{
    centre(page, element, 12, 60, 24, 120);
    lineLook(element);
    addPoints(element, {{12, 8}, {0, 60}});
}

void initDynamicPanel(Page& page, ztc::Element& element)
{
    centre(page, element, 160, 90, 320, 180);
}

// Also the first step of initSummaryControl(), so a summary control has its layout even if the
// cast there fails.
void initWholePage(Page& page, ztc::Element& element)
{
    const QSize size = page.courseware()->size();
    setLayout(element, 0, 0, size.width(), size.height());
}

void initSixty(Page& page, ztc::Element& element)
{
    centre(page, element, 30, 30, 60, 60);
}

void initInputText(Page& page, ztc::Element& element)
{
    centre(page, element, 115, 25, 230, 50);
}

void initWordpad(Page& page, ztc::Element& element)
{
    centre(page, element, 150, 150, 300, 300);
}

// QDir::cd() resolves a relative name against the application's folder and accepts an absolute
// path as it is. When it fails it leaves the QDir unchanged, which is what the fallback rests on.
QDir templateFolder()
{
    QDir folder(QCoreApplication::applicationDirPath());
    // Without the folder, the application's own serves.
    folder.cd(GlobalSettings::instance()->elementsDir);
    return folder;
}

/// The texts of a template are the editor's own: each run of words in them is worded by the translation.
void wordTexts(ztc::Element& group)
{
    // Matches the text between two tags if it holds at least one letter of any script. "Score: 10"
    // is captured whole, spaces included, while a run of digits alone is skipped and copied as it
    // stands.
    static const QRegularExpression kWords(QStringLiteral(">([^<>]*\\p{L}[^<>]*)<"));
    for (ztc::Element* child : group.GetChildren()) {
        auto* text = child->As<ztc::ElementText>();
        if (!text)
            continue;
        // Only direct children that are texts are handled; texts nested deeper are not reached.
        const QString html = QString::fromStdString(text->GetContent());
        QString worded;
        int copied = 0;
        for (auto matches = kWords.globalMatch(html); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            // The lookup key is the run exactly as the HTML has it, with entities still encoded,
            // so a translation entry must be spelled the same way.
            const QString source = match.captured(1);
            const QString translated = QCoreApplication::translate("SummaryTemplate", source.toUtf8().constData());
            worded += html.midRef(copied, match.capturedStart(1) - copied);
            // translate() returns the source when it has no entry. That run is already HTML and
            // goes back untouched, since escaping it again would spoil its entities. A real
            // translation is plain text and has to be escaped.
            worded += translated == source ? source : translated.toHtmlEscaped();
            copied = match.capturedEnd(1);
        }
        worded += html.midRef(copied);
        text->SetContent(worded.toStdString());
    }
}

/// Replaces the group's content by a template's, keeping its id.
void loadGroup(ztc::Element* group, const QDir& folder, const char* name, ztc::Courseware& courseware)
{
    if (!group)
        return;
    // Taken before the XML is read, because deserializing into the group may overwrite its id.
    const int id = group->GetId();
    element_util::deserializeElementFromXml(folder.filePath(QLatin1String(name)), courseware, *group);
    group->SetId(id);
    wordTexts(*group);
}

void moveBy(ztc::Element& element, int dx, int dy)
{
    element.GetLayout().x += dx;
    element.GetLayout().y += dy;
}

/// The template files that the control uses.
QList<QFileInfo> usedTemplateFiles(const ztc::Element& element, const QDir& folder)
{
    // The resource ids are compared with file names up to the last dot, so "a.b.png" serves the id
    // "a.b". Ids without a file in the folder are passed over silently. The groups must be loaded
    // before this is called, or their resources are not in the list.
    ztc::ResourceIdSet used;
    element.GetResourceList(used);
    QList<QFileInfo> files;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::NoSort)) {
        if (file.isFile() && used.count(file.completeBaseName().toLatin1().toStdString()))
            files.append(file);
    }
    return files;
}

void initSummaryControl(Page& page, ztc::Element& element)
{
    initWholePage(page, element);
    auto* summary = element.As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    const QDir folder = templateFolder();
    ztc::Courseware& courseware = *page.courseware()->model();
    loadGroup(summary->GetUnlearnedGroup(), folder, kUnfinishedTemplate, courseware);
    loadGroup(summary->GetLearnedGroup(), folder, kFinishedTemplate, courseware);
    // Runs after both groups are loaded, since the list is drawn from their content. The files are
    // passed with their path in the template folder; initSummaryControlElement() copies them to
    // the resource folder itself.
    for (const QFileInfo& file : usedTemplateFiles(element, folder))
        page.courseware()->resourceManager()->add(file.completeBaseName(), file.fileName(), file.absoluteFilePath(),
                                                  ztc::ResourceLocation::Local);
}

} // namespace

ElementInitializer* ElementInitializer::instance()
{
    static ElementInitializer initializer;
    return &initializer;
}

ElementInitializer::ElementInitializer()
{
    // Names must match the type strings exactly, as an unknown one falls back to initGeneral()
    // without any notice. Several types share a function because they start with the same geometry
    // and look: all five line types after "lineSegment" are 100 wide, and nothing here sets their
    // arrows.
    const std::pair<const char*, Init> table[] = {
        {"text", initText},
        {"lineSegment", initLineSegment},
        {"line", initLine},
        {"oneArrowLine", initLine},
        {"twoArrowLine", initLine},
        {"oneSegmentLine", initLine},
        {"twoSegmentLine", initLine},
        {"circle", initRoundRect},
        {"rect", initRect},
        {"roundRect", initRoundRect},
        {"circleHint", initCircleHint},
        {"rectHint", initRoundRectHint},
        {"roundRectHint", initRoundRectHint},
        {"triangle", initTriangle},
        {"table", initTable},
        {"arc", initArc},
        {"oneArrowArc", initArc},
        {"twoArrowArc", initArc},
        {"arrow", initArrow},
        {"bidirectionalArrow", initBidirectionalArrow},
        {"star", initStar},
        {"bracket", initBracket},
        {"dynamicPanel", initDynamicPanel},
        {"widget", initWholePage},
        {"summaryControl", initSummaryControl},
        {"oralControl", initSixty},
        {"inputText", initInputText},
        {"wordpad", initWordpad},
        {"radioButton", initSixty},
        {"checkBox", initSixty},
        {"digitalInput", initInputText},
        {"videoSurface", initWholePage},
    };
    for (const auto& [type, init] : table)
        m_inits.insert(QLatin1String(type), init);
}

void ElementInitializer::initElement(Page& page, ztc::Element& element) const
{
    initElement(page, QString::fromStdString(element.GetTypeName()), element);
}

// The type may differ from the element's own type name. The casts in the functions then skip
// whatever does not fit, and the layout is still set.
void ElementInitializer::initElement(Page& page, const QString& type, ztc::Element& element) const
{
    // The default value keeps the call from ever going through a null function pointer for an
    // unlisted type.
    m_inits.value(type, initGeneral)(page, element);
}

void ElementInitializer::initSummaryControlElement(ztc::Courseware& courseware, ztc::Element& element)
{
    const int width = courseware.GetWidth();
    const int height = courseware.GetHeight();
    setLayout(element, 0, 0, width, height);
    auto* summary = element.As<ztc::ElementSummaryControl>();
    if (!summary)
        return;
    const QDir folder = templateFolder();
    // Half the difference from the template's page size, so the content stays centred. A 1920 by
    // 1080 page gives 320 and 180; a page of 1024 by 768 gives -128 and 24, a move to the left and
    // down.
    const int dx = (width - kTemplateWidth) / 2;
    const int dy = (height - kTemplateHeight) / 2;
    for (const auto& [group, name] :
         {std::pair<ztc::Element*, const char*>{summary->GetUnlearnedGroup(), kUnfinishedTemplate},
          std::pair<ztc::Element*, const char*>{summary->GetLearnedGroup(), kFinishedTemplate}}) {
        // Does nothing for a null group, which is why the loop tests the group again before moving
        // it.
        loadGroup(group, folder, name, courseware);
        if (!group)
            continue;
        // Children are placed in page pixels and not relative to their group, so the group and
        // each child get the same shift. Only one level of children is moved.
        moveBy(*group, dx, dy);
        for (ztc::Element* child : group->GetChildren())
            moveBy(*child, dx, dy);
    }
    const QDir resources = GlobalSettings::resDir();
    for (const QFileInfo& file : usedTemplateFiles(element, folder)) {
        const QString target = resources.filePath(file.fileName());
        // A file already in the resource folder is kept, even if its content differs. The resource
        // is added to the courseware in either case, because its list needs the entry whether or
        // not a copy was made.
        if (!QFile::exists(target))
            QFile::copy(file.absoluteFilePath(), target);
        courseware.GetResources().Add(file.completeBaseName().toLatin1().toStdString(), file.suffix().toStdString(),
                                      file.fileName().toStdString(), {}, static_cast<int>(file.size()), {},
                                      util::resourceType(file.suffix()).toLatin1().toStdString(),
                                      ztc::ResourceLocation::Local);
    }
}
