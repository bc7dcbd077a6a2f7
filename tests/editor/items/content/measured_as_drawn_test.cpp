// Every road by which the editor measures a text's box, for a text whose letters name no font of their own under an
// element that names another face: each box as tall as the canvas and the player draw its lines.

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/undo/structure/text_commands.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/played_page.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/player/support/played_text_edit.h"
#include "tests/support/qt/paths.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QtMath>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace items_test;
using namespace test_support;

namespace {

/// A face whose rows are clearly taller and wider than the page's default one, which the canvas and the player draw
/// letters in that name no font of theirs.
constexpr char kOtherFamily[] = "Noto Serif CJK SC";

constexpr Id kSplit = 301;
constexpr Id kUpper = 302;
constexpr Id kLower = 303;
constexpr Id kPastedOnto = 304;
constexpr Id kTyped = 305;
constexpr Id kGrowing = 306;
constexpr Id kStored = 307;

/// A text in HTML that Qt did not write, as lessons made elsewhere store it, under an element in the other face.
void addBareText(ztc::Page& page, Id id, const QRect& box, const char* html, int lineHeight,
                 ztc::TextAdjust adjust = ztc::TextAdjust::Height)
{
    auto& text = builder::Add<ztc::ElementText>(page, id);
    place(text, box.x(), box.y(), box.width(), box.height());
    text.SetFontFamily(kOtherFamily);
    text.SetFontSize(24);
    text.SetLineHeight(lineHeight);
    text.SetTextAdjust(adjust);
    text.SetContent(html);
}

void bareTexts(ztc::Courseware&, ztc::Page& page)
{
    addBareText(page, kSplit, {20, 20, 300, 150}, "<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>", 130);
    addBareText(page, kUpper, {340, 20, 300, 120}, "<div>Clouds form</div><div>Rain falls</div>", 100);
    addBareText(page, kLower, {340, 150, 300, 80}, "The Sun<br/>warms the sea", 130);
    addBareText(page, kPastedOnto, {660, 20, 300, 60}, "<p>Snow</p>", 100);
    addBareText(page, kTyped, {660, 300, 300, 120}, "<p>Rivers flow</p><p>to the sea</p>", 130);
    addBareText(page, kGrowing, {980, 20, 280, 60}, "<p>Steam</p><p>rises</p>", 100, ztc::TextAdjust::WidthAndHeight);
    addBareText(page, kStored, {980, 300, 280, 200}, "<p>Dew</p><p>at dawn</p><p>on the grass</p>", 130);
}

/// Ids of the fixture's base layer.
QList<Id> idsOn(SceneFixture& fixture)
{
    QList<Id> ids;
    for (const Element* element : fixture.layer().elementManager()->elements())
        ids << element->id();
    return ids;
}

/// Ends an edit as a click on the grey canvas does, through the transform mode.
void typeAtEnd(ElementTextItem& item, const QString& letters)
{
    item.setCurrentMode(1);
    item.setCurrentMode(2);
    item.edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(item.edit(), letters);
    item.setCurrentMode(1);
    item.setCurrentMode(0);
}

/// A road by which a box is measured: it acts on the fixture and answers the texts whose boxes it measured.
struct Road
{
    const char* name;
    std::function<QList<Id>(SceneFixture&)> measure;
};

const Road kRoads[] = {
    {"split",
     [](SceneFixture& fixture) {
         const auto& text = static_cast<const ztc::ElementText&>(*fixture.element(kSplit).model());
         auto* split = new undo_cmds::TextSplitCommand(
             fixture.layer(),
             {{&fixture.element(kSplit), text_util::lineHtmls(QString::fromStdString(text.GetContent()))}});
         fixture.stack().push(split);
         QList<Id> parts;
         for (const ztc::ElementText* part : split->splitedElements(kSplit))
             parts << part->GetId();
         return parts;
     }},
    {"merge",
     [](SceneFixture& fixture) {
         const QList<Id> before = idsOn(fixture);
         fixture.stack().push(
             new undo_cmds::TextMergeCommand(fixture.layer(), {&fixture.element(kUpper), &fixture.element(kLower)}));
         QList<Id> made;
         for (const Id id : idsOn(fixture))
             if (!before.contains(id))
                 made << id;
         return made;
     }},
    {"paste in source format",
     [](SceneFixture& fixture) {
         auto* data = new QMimeData;
         data->setHtml("<p>Hail</p><p>and sleet</p>");
         data->setText("Hail\nand sleet");
         QApplication::clipboard()->setMimeData(data);
         fixture.itemAs<ElementTextItem>(kPastedOnto).contentItem()->paste(TextPasteOption::PasteSource);
         return QList<Id>{kPastedOnto};
     }},
    {"insert and type",
     [](SceneFixture& fixture) {
         Element* inserted = fixture.layer().elementManager()->addElement("text", 0, QPoint(20, 500));
         if (!inserted)
             return QList<Id>{};
         typeAtEnd(fixture.itemAs<ElementTextItem>(inserted->id()), "Fog");
         return QList<Id>{inserted->id()};
     }},
    {"leaving an edit",
     [](SceneFixture& fixture) {
         typeAtEnd(fixture.itemAs<ElementTextItem>(kTyped), "s");
         return QList<Id>{kTyped};
     }},
    {"leaving an edit of a text whose width follows it",
     [](SceneFixture& fixture) {
         typeAtEnd(fixture.itemAs<ElementTextItem>(kGrowing), "s");
         return QList<Id>{kGrowing};
     }},
};

int drawnHeight(const QTextEdit& edit)
{
    return qCeil(edit.document()->size().height());
}

} // namespace

TEST(MeasuredAsDrawn, EveryBoxThatTheEditorMeasuresIsAsTallAsTheCanvasAndThePlayerDrawItsLines)
{
    // The typeface that the editor installs at its start, and Ravinta with the lessons that use it.
    const int typeface =
        QFontDatabase::addApplicationFont(toQString(buildPath("resources/fonts/SourceHanSansCNRegular.ttf")));
    ASSERT_NE(typeface, -1);
    const std::shared_ptr<void> removeTypeface(nullptr,
                                               [typeface](void*) { QFontDatabase::removeApplicationFont(typeface); });
    QFont unnamed(text_util::kDefaultFontFamily);
    unnamed.setPixelSize(24);
    QFont other(kOtherFamily);
    other.setPixelSize(24);
    ASSERT_GT(QFontMetrics(other).height(), QFontMetrics(unnamed).height() + 3) << "the faces' rows differ clearly";

    SceneFixture fixture(bareTexts);
    QList<QPair<QString, Id>> measured;
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const QList<Id> ids = road.measure(fixture);
        ASSERT_FALSE(ids.isEmpty());
        for (const Id id : ids) {
            SCOPED_TRACE(id);
            const QTextEdit* edit = fixture.itemAs<ElementTextItem>(id).edit();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(fixture.element(id).height(), drawnHeight(*edit)) << "on the canvas";
            measured.append({QString::fromLatin1(road.name), id});
        }
    }
    // The player lays out each as the canvas does, also the text that no road measured.
    measured.append({QStringLiteral("as stored"), kStored});

    PlayedPage played;
    ASSERT_TRUE(played.open(fixture));
    for (const auto& [road, id] : qAsConst(measured)) {
        SCOPED_TRACE(road.toStdString() + " " + std::to_string(id));
        const QTextEdit* edit = player_test::playedTextEdit(*played.pageView(), id);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(drawnHeight(*edit), drawnHeight(*fixture.itemAs<ElementTextItem>(id).edit())) << "in the player";
    }
}
