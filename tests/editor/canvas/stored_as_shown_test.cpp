// The canvas shows a page and lets it go without writing into it: what a page stores changes only in a step, so that
// an undo across a change of page gives back the bytes that the lesson had, and what a save derives from what a page
// shows (a drawing's picture, a table's, a picture rendered with its shadow, a text's letters of each line, a video's
// length and cover) is derived at the save, for every page changed since it was stored, shown or not.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/derived_values.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/snapshot_file.h"
#include "editor/canvas/page_view/thumbnail_keeper.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/media/element_video_item.h"
#include "editor/items/media/video_player_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "media/media_engine.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/properties/property_layout.h"
#include "model/properties/property_line_style.h"
#include "model/properties/property_picture.h"
#include "model/properties/property_shape.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/probed_media_facts.h"
#include "tests/support/qt/screenshots.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace canvas_test;
using namespace sample_course;

namespace {

// Of the canvas fixture's courseware.
constexpr int kFixturePage = 11;
constexpr int kFixtureLine = 108;
constexpr int kFixtureText = 113;

void openSample(Courseware& courseware)
{
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
}

/// The sample with its pictures in the store of files, as a save finds them.
void openSampleWithPictures(Courseware& courseware)
{
    openSample(courseware);
    const QDir sample(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/sample"));
    const QString store = courseware_folders::coursewareResDir();
    ASSERT_TRUE(QDir().mkpath(store));
    for (const QString& picture : sample.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(sample.filePath(picture), store + picture);
    courseware.setResRootDir(store);
}

/// The first line of `actual` that differs from `expected`, for the failure's message.
std::string firstDifference(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split('\n');
    const QStringList b = actual.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral("line %1:\n  was %2\n  now %3")
                .arg(i + 1)
                .arg(a[i].trimmed(), b[i].trimmed())
                .toStdString();
    return a.size() == b.size() ? std::string() : "a different number of lines";
}

TEST(StoredAsShown, ShowingAPageAndLeavingItLeavesItsBytesAsTheyWere)
{
    // Page 1.3 holds texts whose letters were never measured and pictures with no origin of their own.
    CanvasFixture fixture(&openSample, kCondensationPage);
    const QString shown = fixture.savedXml();
    ASSERT_TRUE(shown.contains(QRegularExpression(QStringLiteral("name=\"Heading\"[^>]*lineLetters=\"\""))));
    ASSERT_TRUE(shown.contains(QRegularExpression(QStringLiteral("name=\"Cloud\"[^>]*originRes=\"\"|"
                                                                 "originRes=\"\"[^>]*name=\"Cloud\""))));
    fixture.edit().setPage(&fixture.page(kTitlePage));
    test_support::drainEvents();
    const QString left = fixture.savedXml();
    EXPECT_TRUE(left == shown) << firstDifference(shown, left);
}

TEST(StoredAsShown, TypingUndoneGivesBackTheTextAsStoredAlsoOnAnotherPage)
{
    CanvasFixture fixture(&openSample, kCondensationPage);
    const QString before = fixture.savedXml();
    const QPointF inside = fixture.element(kExplanation, kCondensationPage).rect().center();
    fixture.click(inside);
    QTest::mouseDClick(fixture.view().viewport(), Qt::LeftButton, {}, fixture.viewPos(inside));
    ASSERT_TRUE(fixture.view().isEditing());
    fixture.key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    fixture.click({5, 715});
    ASSERT_FALSE(fixture.view().isEditing());
    ASSERT_EQ(fixture.stack().count(), 1);
    const QString typed = fixture.savedXml();
    ASSERT_TRUE(typed != before);

    fixture.stack().undo();
    QString undone = fixture.savedXml();
    EXPECT_TRUE(undone == before) << firstDifference(before, undone);
    fixture.stack().redo();
    const QString redone = fixture.savedXml();
    EXPECT_TRUE(redone == typed) << firstDifference(typed, redone);

    // The page left between the typing and its undo.
    fixture.edit().setPage(&fixture.page(kTitlePage));
    test_support::drainEvents();
    fixture.stack().undo();
    undone = fixture.savedXml();
    EXPECT_TRUE(undone == before) << firstDifference(before, undone);
}

/// A page other than `pageId` of the same courseware.
int anotherPage(CanvasFixture& fixture, int pageId)
{
    for (const int other : {kTitlePage, kCondensationPage, kFixturePage + 1})
        if (other != pageId && fixture.courseware().pageById(other))
            return other;
    return 0;
}

void leavePage(CanvasFixture& fixture, int pageId)
{
    fixture.edit().setPage(&fixture.page(anotherPage(fixture, pageId)));
    test_support::drainEvents();
}

/// A step as a settings panel makes it: the command opens with the element's record of `type`, `change` edits the
/// record, the element is told and the step is pushed with the record after it.
struct Step
{
    const char* name;
    void (*open)(Courseware&);
    int pageId;
    int elementId;
    ztc::PropertyType type;
    int kind;
    std::function<void(ztc::Property&)> change;
};

void PrintTo(const Step& step, std::ostream* out)
{
    *out << step.name;
}

template <typename Record>
std::function<void(ztc::Property&)> edit(std::function<void(Record&)> change)
{
    return [change](ztc::Property& record) { change(static_cast<Record&>(record)); };
}

void push(CanvasFixture& fixture, const Step& step)
{
    Element& element = fixture.element(step.elementId, step.pageId);
    ztc::Property* record = element.model()->GetPropertyByType(step.type);
    ASSERT_NE(record, nullptr) << "no record of that type";
    auto* command = new undo_cmds::ChangeElementsPropertiesCommand(*element.page(), {&element}, {record}, step.type);
    step.change(*record);
    element.notifyChanged(step.kind, step.type, nullptr);
    command->setChange({record}, step.kind);
    fixture.stack().push(command);
    test_support::drainEvents();
}

const auto kShapeFill = edit<ztc::PropertyShape>([](ztc::PropertyShape& shape) { shape.fillColor = "#ffd04040"; });
const auto kLeftward = edit<ztc::PropertyLayout>([](ztc::PropertyLayout& layout) { layout.x -= 20; });
const auto kNarrower = edit<ztc::PropertyLayout>([](ztc::PropertyLayout& layout) { layout.width -= 200; });
const auto kFlipped = edit<ztc::PropertyLayout>([](ztc::PropertyLayout& layout) { layout.flipHorizontal = true; });

// One row for each kind whose item derives what the document stores from what it shows. The table's item is the table
// editor's, whose tests have their own rows.
const Step kSteps[] = {
    {"ShapeFill", &openSample, kTitlePage, kBanner, ztc::PropertyType::Shape, element_change::FillColor, kShapeFill},
    {"ArrowFill", &openSample, kEvaporationPage, kVapour, ztc::PropertyType::Shape, element_change::FillColor,
     kShapeFill},
    {"LineColour", &openFixtureCourseware, kFixturePage, kFixtureLine, ztc::PropertyType::LineStyle,
     element_change::LineColor,
     edit<ztc::PropertyLineStyle>([](ztc::PropertyLineStyle& line) { line.color = "#ffd04040"; })},
    {"VideoMoved", &openSample, kEvaporationPage, kSteam, ztc::PropertyType::Layout, element_change::X, kLeftward},
    {"PictureShadow", &openSample, kTitlePage, kSun, ztc::PropertyType::Picture, element_change::PictureShadow,
     edit<ztc::PropertyPicture>([](ztc::PropertyPicture& picture) { picture.shadow = ztc::PictureShadowType(1); })},
    {"PictureFlip", &openSample, kTitlePage, kSun, ztc::PropertyType::Layout, element_change::HorizontalFlip, kFlipped},
    {"TextBoxWidth", &openSample, kTitlePage, kTitle, ztc::PropertyType::Layout, element_change::Width, kNarrower},
};

class StoredAsShownAfter : public testing::TestWithParam<Step>
{
};

/// The bytes, the stack and the modified mark agree: the document is as stored and counts as unmodified.
void expectAsStored(CanvasFixture& fixture, const QString& stored)
{
    const QString now = fixture.savedXml();
    EXPECT_TRUE(now == stored) << firstDifference(stored, now);
    EXPECT_TRUE(fixture.stack().isClean());
    EXPECT_FALSE(fixture.courseware().isModified());
}

TEST_P(StoredAsShownAfter, AStepUndoneAndThePageLeft)
{
    const Step& step = GetParam();
    CanvasFixture fixture(step.open, step.pageId);
    ASSERT_FALSE(fixture.courseware().isModified());
    const QString stored = fixture.savedXml();
    push(fixture, step);
    ASSERT_EQ(fixture.stack().count(), 1);
    ASSERT_TRUE(fixture.savedXml() != stored);
    fixture.stack().undo();
    test_support::drainEvents();
    {
        SCOPED_TRACE("undone on its page");
        expectAsStored(fixture, stored);
    }
    leavePage(fixture, step.pageId);
    SCOPED_TRACE("and the page left");
    expectAsStored(fixture, stored);
}

TEST_P(StoredAsShownAfter, AStepUndoneOnAnotherPage)
{
    const Step& step = GetParam();
    CanvasFixture fixture(step.open, step.pageId);
    const QString stored = fixture.savedXml();
    push(fixture, step);
    ASSERT_EQ(fixture.stack().count(), 1);
    const QString done = fixture.savedXml();
    leavePage(fixture, step.pageId);
    {
        SCOPED_TRACE("the page left after the step");
        const QString left = fixture.savedXml();
        EXPECT_TRUE(left == done) << firstDifference(done, left);
    }
    fixture.stack().undo();
    test_support::drainEvents();
    SCOPED_TRACE("undone on another page");
    expectAsStored(fixture, stored);
}

INSTANTIATE_TEST_SUITE_P(EachKind, StoredAsShownAfter, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

class StoredAsShownEveryPage : public testing::TestWithParam<int>
{
};

TEST_P(StoredAsShownEveryPage, ShownAndLeft)
{
    CanvasFixture fixture(&openSample, GetParam());
    const QString shown = fixture.savedXml();
    leavePage(fixture, GetParam());
    expectAsStored(fixture, shown);
}

INSTANTIATE_TEST_SUITE_P(OfTheSample, StoredAsShownEveryPage,
                         testing::Values(101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112));

/// The attribute of the element's start tag in `xml`.
QString attribute(const QString& xml, int elementId, const char* name)
{
    const QRegularExpression tag(QStringLiteral(R"re(<\w+ id="%1"[^>]* %2="([^"]*)")re").arg(elementId).arg(name));
    return tag.match(xml).captured(1);
}

/// Whether the id names a picture of the courseware's store whose file loads.
bool isStoredPicture(Courseware& courseware, const QString& id)
{
    return !id.isEmpty() && courseware.resourceManager()->resourceById(id)
           && !QImage(courseware.resourceLocalFileName(id)).isNull();
}

// A save still stores what it derives from what the pages show, for the page shown and for those changed and left.
TEST(StoredAsShown, ASaveDerivesForEveryPageChangedShownOrNot)
{
    CanvasFixture fixture(&openSampleWithPictures, kCondensationPage);
    PageView view(false);
    view.resize(700, 420);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setScale(50);
    QObject::connect(view.pageEdit(), &PageEdit::undoCommandYielded, &fixture.stack(),
                     [&](QUndoCommand* command) { undo_stack::pushYieldedTo(fixture.stack(), command); });
    const QString stored = fixture.savedXml();
    const auto change = [&](const Step& step) {
        view.setPage(&fixture.page(step.pageId));
        test_support::drainEvents();
        push(fixture, step);
    };
    for (const Step& step : kSteps)
        if (step.open == &openSample)
            change(step);
    // Page 1.7 is shown as the save begins.
    change({"PlaceFill", &openSample, kOrderPage, kPlaceForEvaporation, ztc::PropertyType::Shape,
            element_change::FillColor, kShapeFill});
    ASSERT_EQ(attribute(fixture.savedXml(), kTitle, "lineLetters"), QString()) << "leaving measured the title";

    view.beginToSave();
    fixture.courseware().beginToSave();
    const QString saved = fixture.savedXml();
    for (const int drawing : {kBanner, kVapour, kPlaceForEvaporation}) {
        const QString picture = attribute(saved, drawing, "res");
        EXPECT_NE(picture, attribute(stored, drawing, "res")) << drawing;
        EXPECT_TRUE(isStoredPicture(fixture.courseware(), picture)) << drawing << " " << picture.toStdString();
    }
    EXPECT_EQ(attribute(saved, kSun, "originRes"), QStringLiteral("sun"));
    EXPECT_TRUE(isStoredPicture(fixture.courseware(), attribute(saved, kSun, "res")));
    EXPECT_FALSE(attribute(saved, kTitle, "lineLetters").isEmpty());
    // A page that was not changed gets what the player reads and it stores none of, and keeps the rest as stored.
    EXPECT_FALSE(attribute(saved, kExplanation, "lineLetters").isEmpty());
    EXPECT_EQ(attribute(saved, kCloud, "res"), attribute(stored, kCloud, "res"));
}

/// The sample opened on its title page in a canvas of the editor's and its thumbnail keeper, which a save settles first
/// as the editor's main view has it. `stored` keeps a thumbnail of one colour, as a lesson made elsewhere may, under
/// the id "storedthumbnail"; the lesson counts as unchanged from here.
struct SavingCanvas
{
    explicit SavingCanvas(int storedPage)
        : stored(fixture.page(storedPage))
        , keeper(fixture.courseware(), [this]() -> const Page* { return view.page(); })
    {
        Courseware& courseware = fixture.courseware();
        fixture.edit().setPage(nullptr);
        QImage picture(courseware.snapshotSize(), QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QByteArray png;
        QBuffer buffer(&png);
        thumbnailStored = buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG")
                          && snapshot_file::restoreSnapshot(stored, png, QStringLiteral("storedthumbnail"));
        view.resize(700, 420);
        view.setPicturedCheck([this](Page& page) { return keeper.picturesNow(page); });
        QObject::connect(&courseware, &Courseware::aboutToSave, &view, [this] {
            view.beginToSave();
            keeper.settle();
        });
        view.setPage(&fixture.page(kTitlePage));
        courseware.setModified(false);
    }

    CanvasFixture fixture{&openSampleWithPictures, kTitlePage};
    Page& stored;
    bool thumbnailStored = false;
    PageView view{false};
    ThumbnailKeeper keeper;
};

// The sample stores a thumbnail of page 1.4 and not the letters of the captions in its panel's states, which a save of
// the editor derives with the page not shown. The letters are what the player reads, and the page shows what it
// showed, so the save keeps its thumbnail, where it once stored the page without one and left its picture to the pass.
TEST(StoredAsShown, ASaveThatDerivesOnAPageNotShownKeepsItsThumbnail)
{
    SavingCanvas canvas(kPrecipitationPage);
    ASSERT_TRUE(canvas.thumbnailStored);
    CanvasFixture& fixture = canvas.fixture;
    Courseware& courseware = fixture.courseware();
    Page& derived = canvas.stored;
    ThumbnailKeeper& keeper = canvas.keeper;
    ASSERT_TRUE(keeper.isPictured(derived));

    courseware.beginToSave();
    const QString thumbnail = derived.snapshotResId();
    EXPECT_EQ(thumbnail, QStringLiteral("storedthumbnail")) << "stored without its thumbnail";
    EXPECT_TRUE(keeper.isPictured(derived));

    // Nothing changed since: the next save keeps it.
    courseware.beginToSave();
    EXPECT_EQ(derived.snapshotResId(), thumbnail);
}

// A step changes a page that the canvas does not show, as an undo from another page does, and the save comes before
// the thumbnail pass has pictured it: the save, which builds the changed page off the screen, stores a thumbnail
// taken of it there, where it would store the page without one.
TEST(StoredAsShown, ASaveBeforeThePassPicturesAPageChangedWhileNotShownStoresItsPicture)
{
    SavingCanvas canvas(kEvaporationPage);
    ASSERT_TRUE(canvas.thumbnailStored);
    CanvasFixture& fixture = canvas.fixture;
    Courseware& courseware = fixture.courseware();
    Page& changed = canvas.stored;
    ThumbnailKeeper& keeper = canvas.keeper;
    ASSERT_TRUE(keeper.isPictured(changed));

    push(fixture, {"ArrowFill", &openSample, kEvaporationPage, kVapour, ztc::PropertyType::Shape,
                   element_change::FillColor, kShapeFill});
    ASSERT_FALSE(keeper.picturesNow(changed));
    courseware.beginToSave();
    const QString thumbnail = changed.snapshotResId();
    ASSERT_FALSE(thumbnail.isEmpty()) << "stored without a thumbnail";
    EXPECT_NE(thumbnail, QStringLiteral("storedthumbnail"));
    EXPECT_TRUE(keeper.isPictured(changed));
    const QImage pictured = changed.snapshot().toImage();
    ASSERT_EQ(pictured.size(), courseware.snapshotSize());
    int filled = 0;
    for (int y = 0; y < pictured.height(); ++y) {
        for (int x = 0; x < pictured.width(); ++x)
            filled += test_support::isNear(pictured.pixelColor(x, y), QColor("#d04040"), 24) ? 1 : 0;
    }
    EXPECT_GT(filled, 20) << "the arrow's new fill";
}

/// The lesson without the thumbnails of its pages, which a page shown for the first time gets without a step, and
/// without the records of their files.
QString withoutThumbnails(QString xml)
{
    const QRegularExpression thumbnail(QStringLiteral(R"re((<normalPage [^>]*?) snapshot="([^"]*)")re"));
    for (QRegularExpressionMatchIterator it = thumbnail.globalMatch(xml); it.hasNext();) {
        const QString id = it.next().captured(2);
        if (!id.isEmpty())
            xml.remove(QRegularExpression(QStringLiteral(R"re(\s*<res id="%1"[^>]*/>)re").arg(id)));
    }
    return xml.replace(thumbnail, QStringLiteral("\\1"));
}

/// The picture and the size stored for each state of the sample's panel on 1.4, which has three states.
QStringList statesAsStored(const QString& xml)
{
    QStringList states;
    for (const int state : {105, 106, 107}) {
        const QRegularExpression picture(QStringLiteral(R"re(ref="%1" snapshot="([^"]*)")re").arg(state));
        const QRegularExpression size(
            QStringLiteral(
                R"re(<normalPage id="%1"[^>]*>\s*<mediaResources />\s*<style [^>]*width="(\d+)" height="(\d+)")re")
                .arg(state));
        const QRegularExpressionMatch measured = size.match(xml);
        states << QStringLiteral("%1: picture '%2', %3 x %4")
                      .arg(state)
                      .arg(picture.match(xml).captured(1), measured.captured(1), measured.captured(2));
    }
    return states;
}

/// A page view as the editor's window shows pages, whose steps go onto the fixture's stack.
struct ShownInAPageView
{
    explicit ShownInAPageView(CanvasFixture& fixture)
    {
        view.resize(700, 420);
        EXPECT_TRUE(test_support::showAndActivate(view));
        view.setScale(50);
        // The page's first thumbnail is the thumbnail pass's, below.
        view.setGrabsOnShow(false);
        QObject::connect(view.pageEdit(), &PageEdit::undoCommandYielded, &fixture.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(fixture.stack(), command); });
    }

    PageView view{false};
};

// A lesson made elsewhere stores panel states without pictures, and sizes of their pages that the editor would measure
// otherwise (640 x 420 where its elements give 620 x 404). Showing the page leaves the lesson as stored, also as the
// thumbnail pass shows it; only the page's own thumbnail is new.
TEST(StoredAsShown, ShowingAPanelWritesNoPictureOfItsStatesNorTheirSize)
{
    CanvasFixture fixture(&openSampleWithPictures, kTitlePage);
    const QString stored = fixture.savedXml();
    ASSERT_EQ(statesAsStored(stored),
              QStringList({QStringLiteral("105: picture '', 640 x 420"), QStringLiteral("106: picture '', 640 x 420"),
                           QStringLiteral("107: picture '', 640 x 420")}));
    {
        ShownInAPageView shown(fixture);
        shown.view.setPage(&fixture.page(kPrecipitationPage));
        test_support::drainEvents();
        shown.view.setPage(&fixture.page(kTitlePage));
        test_support::drainEvents();
    }
    {
        SCOPED_TRACE("1.4 shown and left");
        expectAsStored(fixture, stored);
    }

    PageSnapshotGrab pass(&fixture.courseware());
    pass.grab(kPrecipitationPage);
    ASSERT_TRUE(test_support::spinUntil([&] { return !pass.isRunning(); }));
    const QString thumbnailed = fixture.savedXml();
    EXPECT_FALSE(fixture.page(kPrecipitationPage).snapshotResId().isEmpty()) << "the pass gave 1.4 no thumbnail";
    EXPECT_TRUE(withoutThumbnails(thumbnailed) == withoutThumbnails(stored))
        << firstDifference(withoutThumbnails(stored), withoutThumbnails(thumbnailed));
    EXPECT_FALSE(fixture.courseware().isModified());
}

// The save that follows a step on the panel's page draws the pictures of its states that have none; their pages keep
// the sizes they store.
TEST(StoredAsShown, ASaveAfterAStepOnThePageOfAPanelStoresThePicturesOfItsStates)
{
    CanvasFixture fixture(&openSampleWithPictures, kTitlePage);
    ShownInAPageView shown(fixture);
    shown.view.setPage(&fixture.page(kPrecipitationPage));
    test_support::drainEvents();
    push(fixture, {"PanelMoved", &openSample, kPrecipitationPage, kWeather, ztc::PropertyType::Layout,
                   element_change::X, kLeftward});
    ASSERT_TRUE(fixture.courseware().isModified());

    shown.view.beginToSave();
    fixture.courseware().beginToSave();
    const QString saved = fixture.savedXml();
    for (const int state : {105, 106, 107}) {
        const QString picture = QRegularExpression(QStringLiteral(R"re(ref="%1" snapshot="([^"]*)")re").arg(state))
                                    .match(saved)
                                    .captured(1);
        EXPECT_TRUE(isStoredPicture(fixture.courseware(), picture)) << state << " '" << picture.toStdString() << "'";
        // Drawn as the panel's tab draws it, over the extent of the state's elements.
        EXPECT_EQ(QImage(fixture.courseware().resourceLocalFileName(picture)).size(), QSize(621, 405)) << state;
    }
    EXPECT_TRUE(statesAsStored(saved).join(' ').count(QStringLiteral("640 x 420")) == 3)
        << statesAsStored(saved).join('\n').toStdString();
}

/// The media engine, which plays on the canvas, on for a test.
struct EngineOn
{
    EngineOn()
    {
        test_support::useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~EngineOn() { ztcm::MediaEngine::uninit(); }
};

// A video without a cover that the canvas showed gets its first picture as its cover at the save, also when its page
// was left before: leaving stores nothing, and off the screen no item opens the file.
TEST(StoredAsShown, AVideoLeftWithoutACoverGetsItsFirstPictureAtTheSave)
{
    const EngineOn engine;
    const test_support::ProbedMediaFacts media;
    CanvasFixture fixture;
    test_support::Clip clip;
    clip.seconds = 1;
    const QString film = test_support::toQString(
        test_support::makeFlashAndBeepClip(test_support::scratchPath("cover.mp4").toStdString(), clip));
    fixture.edit().setPage(&fixture.page(kFixturePage + 1));
    Element* video = fixture.layer().elementManager()->addVideoElement({}, film, QPoint(100, 100), 0);
    ASSERT_NE(video, nullptr);
    const auto& model = *video->model()->As<ztc::ElementVideo>();
    ASSERT_EQ(model.GetSnapshot(), "");
    fixture.edit().setPage(&fixture.page());
    ASSERT_TRUE(test_support::spinUntil([&] {
        const auto* item = dynamic_cast<ElementVideoItem*>(fixture.item(video->id()));
        return item && !item->playerWidget()->posterFrame().data.isEmpty();
    })) << "the canvas opened the file";
    leavePage(fixture, kFixturePage);
    EXPECT_EQ(model.GetSnapshot(), "") << "leaving the page stored a cover";

    derived_values::storeForPagesNotShown(fixture.courseware(), &fixture.page(kFixturePage + 1));
    const QString cover = QString::fromStdString(model.GetSnapshot());
    EXPECT_FALSE(cover.isEmpty());
    EXPECT_FALSE(QImage(fixture.courseware().resourceLocalFileName(cover)).isNull());
    EXPECT_NEAR(model.GetDuration(), 1000, 100);
}

// A lesson made elsewhere stores a video with neither a cover nor a length, on a page that the canvas never showed:
// the save builds the page off the screen, where no item opens the file, and reads both from the file.
TEST(StoredAsShown, AVideoThatStoresNoCoverNorLengthGetsThemAtTheSaveWithoutItsPageShown)
{
    const EngineOn engine;
    CanvasFixture fixture;
    test_support::Clip clip;
    clip.seconds = 1;
    clip.color = "#4060a0";
    const QString film = test_support::toQString(
        test_support::makeFlashAndBeepClip(test_support::scratchPath("stored.mp4").toStdString(), clip));
    Element* video = fixture.layer(kFixturePage + 1).elementManager()->addVideoElement({}, film, QPoint(100, 100), 0);
    ASSERT_NE(video, nullptr);
    auto& model = *video->model()->As<ztc::ElementVideo>();
    model.SetDuration(-1);
    model.SetSnapshot({});
    fixture.courseware().setModified(false);
    ASSERT_FALSE(fixture.page(kFixturePage + 1).isModified());

    derived_values::storeForPagesNotShown(fixture.courseware(), &fixture.page());
    const QImage cover(fixture.courseware().resourceLocalFileName(QString::fromStdString(model.GetSnapshot())));
    ASSERT_FALSE(cover.isNull());
    EXPECT_EQ(cover.size(), QSize(320, 180));
    const QColor seen = cover.pixelColor(160, 90);
    EXPECT_TRUE(test_support::isNear(seen, QColor("#4060a0"), 16)) << seen.name().toStdString();
    EXPECT_NEAR(model.GetDuration(), 1000, 100);
}

// A lesson stores an audio and a video whose files cannot be decoded, with neither length nor cover: they have none to
// give, so the save that tried them builds their page once, and later saves do not again until a file changes.
TEST(StoredAsShown, AMediumThatCannotBeDecodedIsTriedOnceUntilItsFileChanges)
{
    const EngineOn engine;
    CanvasFixture fixture;
    const auto writeFile = [](const QString& name, const QByteArray& bytes) {
        const QString path = test_support::scratchPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QByteArray garbage = QByteArray("no film nor sound here ").repeated(400);
    ElementManager& elements = *fixture.layer(kFixturePage + 1).elementManager();
    Element* video = elements.addVideoElement({}, writeFile("broken.mp4", garbage), QPoint(100, 100), 0);
    Element* audio = elements.addAudioElement({}, writeFile("broken.mp3", garbage), QPoint(100, 500), 0);
    ASSERT_TRUE(video && audio);
    auto& film = *video->model()->As<ztc::ElementVideo>();
    film.SetDuration(-1);
    film.SetSnapshot({});
    audio->model()->As<ztc::ElementAudio>()->SetDuration(0);
    Page& page = fixture.page(kFixturePage + 1);
    fixture.courseware().setModified(false);
    ASSERT_TRUE(derived_kinds::pageLacksAny(page));

    derived_values::storeForPagesNotShown(fixture.courseware(), &fixture.page());
    EXPECT_EQ(derived_kinds::lackedBy(*video), (QStringList{"media length", "video cover"}));
    EXPECT_EQ(derived_kinds::lackedBy(*audio), QStringList{"media length"});
    EXPECT_FALSE(derived_kinds::pageLacksAny(page)) << "built again at the next save";

    // The video's file made whole: the page is built for it again, and it gets what it lacked.
    test_support::Clip clip;
    clip.seconds = 1;
    const QString whole = test_support::toQString(
        test_support::makeFlashAndBeepClip(test_support::scratchPath("whole.mp4").toStdString(), clip));
    const QString stored = page.resourceLocalFileName(QString::fromStdString(film.GetResId()), QStringLiteral("mp4"));
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(QFile::copy(whole, stored));
    EXPECT_TRUE(derived_kinds::pageLacksAny(page));
    derived_values::storeForPagesNotShown(fixture.courseware(), &fixture.page());
    EXPECT_EQ(derived_kinds::lackedBy(*video), QStringList());
    EXPECT_NEAR(film.GetDuration(), 1000, 100);
    EXPECT_FALSE(derived_kinds::pageLacksAny(page));
}

// What only a rendering proves may be stored of another look with the size and the sum that the cheap checks ask for
// (a line's picture mirrored in its box, a text's letters in another split of rows): a save takes them as they are, a
// package derives them anew on a page not shown, and a later package builds that page again only once it changes.
TEST(StoredAsShown, APackageDerivesAnewWhatOnlyARenderingProvesOnceForWhatIsStored)
{
    CanvasFixture fixture;
    Courseware& courseware = fixture.courseware();
    Page& shown = fixture.page(kFixturePage + 1);
    fixture.edit().setPage(&shown);
    Page& page = fixture.page();
    derived_values::storeForPagesNotShown(courseware, &shown);
    auto& line = *fixture.element(kFixtureLine).model()->As<ztc::ElementPaintBase>();
    auto& text = *fixture.element(kFixtureText).model()->As<ztc::ElementText>();
    const std::string drawn = line.GetResId();
    ASSERT_EQ(text.GetLineLetters(), "5");
    const QImage picture(courseware.resourceLocalFileName(QString::fromStdString(drawn)));
    ASSERT_FALSE(picture.isNull());
    const QString mirroredFile = test_support::scratchPath("mirrored.png");
    ASSERT_TRUE(picture.mirrored(false, true).save(mirroredFile));
    const Resource mirrored = courseware.resourceManager()->add(mirroredFile, ztc::ResourceLocation::Local);
    ASSERT_TRUE(mirrored.model());
    const auto storeStale = [&] {
        line.SetResId(mirrored.id().toStdString());
        text.SetLineLetters("2,3");
        courseware.setModified(false);
    };
    storeStale();

    derived_values::storeForPagesNotShown(courseware, &shown);
    EXPECT_EQ(line.GetResId(), mirrored.id().toStdString()) << "a save";
    EXPECT_EQ(text.GetLineLetters(), "2,3") << "a save";
    {
        const derived_kinds::Afresh package;
        EXPECT_TRUE(derived_kinds::pageLacksAny(page));
        derived_values::storeForPagesNotShown(courseware, &shown);
        EXPECT_EQ(line.GetResId(), drawn) << "a package";
        EXPECT_EQ(text.GetLineLetters(), "5") << "a package";
        EXPECT_FALSE(derived_kinds::pageLacksAny(page)) << "derived anew and unchanged since";
    }
    const derived_kinds::Afresh next;
    EXPECT_FALSE(derived_kinds::pageLacksAny(page)) << "the next package";
    storeStale();
    EXPECT_TRUE(derived_kinds::pageLacksAny(page)) << "stored otherwise since";
    derived_values::storeForPagesNotShown(courseware, &shown);
    EXPECT_EQ(line.GetResId(), drawn) << "the next package";
    EXPECT_EQ(text.GetLineLetters(), "5") << "the next package";
}

} // namespace
