/*
 * Exercises the courseware document end to end: models built in memory are turned into editor XML,
 * opened into a Courseware, then edited, saved, cleared or preprocessed, and the outcome is read
 * back through the wrapper, the model beneath it and the XML written again. Tests on the Opened
 * fixture start with the same two-story document already open, so their literal ids (pages 11, 12,
 * 21 and 31, elements 105 and 106) come from storedDocument(). Other tests begin with an empty
 * Courseware or build their own input. Page lifetimes are watched with QPointer, which turns null
 * when the page is destroyed, whereas a SharedPage keeps its page alive and is held only where a
 * test wants that.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/elements/all_elements.h"
#include "model/story.h"
#include "model/triggers/trigger_action.h"
#include "parser/fragments.h"
#include "tests/model/document_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace builder;

namespace {

// The height is in the editor's scale. Once the document has been written, opened and written
// again, the text says 30, since 40 / 1.33 is about 30, and the round-trip test counts on both
// numbers.
const QString kFixedLineHeight = QStringLiteral("line-height:40; -qt-line-height-type: fixed;");

/// Two stories, the first with a page that holds a group, a dynamic panel with its page, a text and a drag-and-drop
/// exercise whose target is a member of the group.
std::string storedDocument()
{
    ztc::Courseware model(&Factories());
    model.SetId("course");
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& first = *model.AddStory(1);
    ztc::Page& page = AddPage(first, 11);
    AddPage(first, 12);
    // This page is the only one of the second story, so removing that story must make exactly page
    // 21 disappear.
    AddPage(*model.AddStory(2), 21);

    auto& group = Add<ztc::ElementGroup>(page, 101);
    Add<ztc::ElementRect>(group, 102);
    // The panel's page is registered with the model but is not one of the story's pages: the page
    // manager counts 11, 12, 21 and 31, while the first story still reports two.
    ztc::Page& panel = AddPanelPage(model, page, 31);
    Add<ztc::ElementRect>(panel, 103);
    auto& text = Add<ztc::ElementText>(page, 104);
    text.SetContent(QStringLiteral("<p style=\"%1\">x</p>").arg(kFixedLineHeight).toStdString());
    ztc::DragDropExercise::Question question;
    question.inputTarget = 102;
    page.GetLayerAt(0)->GetExercise().questions.push_back(question);

    // An element with a state whose member is a text, and a summary control with a text in its finished group.
    auto& owner = Add<ztc::ElementRect>(page, 105);
    auto member = std::make_unique<ztc::ElementText>(106);
    member->SetContent(text.GetContent());
    // The state takes ownership here, so the moved-from pointer must not be used afterwards. Its
    // content was copied from the text on the page, which gives the round trip a second place to
    // convert.
    owner.GetStates().AddByName("normal")->addElement(std::move(member));
    auto& summary = Add<ztc::ElementSummaryControl>(page, 107);
    auto finished = std::make_unique<ztc::ElementText>(108);
    finished->SetContent(text.GetContent());
    summary.GetLearnedGroup()->AddChild(std::move(finished));
    return courseware_util::toEditorXml(model).toStdString();
}

/// A lesson of one story and four pages, with a file, a knowledge point and a variable of its own.
std::string otherDocument()
{
    // None of the ids and names below occur in storedDocument(), so whatever remains of the old
    // document, or slips in from a refused one, can be told apart by its id alone.
    ztc::Courseware model(&Factories());
    model.SetId("other");
    ztc::Story& story = *model.AddStory(7);
    // Page 71 gets rectangle 710, and so on up to page 74 with rectangle 740.
    for (int id = 71; id <= 74; ++id)
        Add<ztc::ElementRect>(AddPage(story, id), id * 10);
    model.GetResources().Add("otherfile");
    model.GetKnowledgePoints().Insert(0, 71, "point", 500);
    model.GetVariables().Add(ztc::VariableType::Number, "score", "1");
    return courseware_util::toEditorXml(model).toStdString();
}

// Writes the bytes unchanged and returns the path. The file is closed when the local QFile goes
// out of scope, so its content is on disk before a caller opens it. The caller must keep the
// folder alive while it uses the path, because QTemporaryDir deletes the directory when destroyed.
// The check is an EXPECT because fatal gtest assertions cannot be used in a function that returns
// a value.
QString writtenFile(const QTemporaryDir& folder, const std::string& text)
{
    const QString path = folder.filePath(QStringLiteral("content.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path;
}

// Gives each test a freshly opened courseware and keeps the text it came from, which tests reuse
// to cut it short or to open it again.
struct Opened : testing::Test
{
    // Members are initialised before this body runs, so both the text and the empty courseware are
    // ready. A fatal assertion is not possible in a constructor, so a failed opening is reported
    // and the test body still runs.
    Opened() { EXPECT_TRUE(courseware_util::openFromXml(courseware, xml)); }

    const QString xml = QString::fromStdString(storedDocument());
    Courseware courseware;
};

} // namespace

TEST(Courseware, StartsEmptyAndWide)
{
    Courseware courseware;
    EXPECT_EQ(courseware.aspectRatioMode(), AspectRatioMode::Wide);
    EXPECT_EQ(courseware.size(), QSize(1280, 720));
    // The longer side of a snapshot is 390 and the other follows the page: 390 * 720 / 1280 is
    // 219.4, cut to 219. For the classic size below, 390 * 625 / 985 is 247.5, cut to 247, and in
    // portrait the height is the side of 390.
    EXPECT_EQ(courseware.snapshotSize(), QSize(390, 219));
    EXPECT_EQ(courseware.storyCount(), 0);
    EXPECT_FALSE(courseware.isModified());

    courseware.setAspectRatioMode(AspectRatioMode::Classic);
    EXPECT_EQ(courseware.size(), QSize(985, 625));
    EXPECT_EQ(courseware.snapshotSize(), QSize(390, 247));

    ztcb::CoursewareInfo info;
    info.coursewareId = QStringLiteral("other");
    info.coursewareType = Courseware::kPortraitType;
    // The id is set first so that setInfo() has the chance to overwrite it with "other". The
    // document has to keep "mine" and still take the type, from which the portrait sizes follow.
    courseware.setId(QStringLiteral("mine"));
    courseware.setInfo(info);
    EXPECT_EQ(courseware.id(), QStringLiteral("mine"));
    EXPECT_EQ(courseware.size(), QSize(720, 1280));
    EXPECT_EQ(courseware.snapshotSize(), QSize(219, 390));
    EXPECT_EQ(courseware.info().coursewareType, Courseware::kPortraitType);
}

TEST(Courseware, StoriesCountPagesWithoutMediaAndFindThemAcross)
{
    Courseware courseware;
    QList<int> inserted;
    QObject::connect(&courseware, &Courseware::storyInserted, [&](Story*, int index) { inserted.append(index); });
    // Id 0 asks for a fresh id, and the new story goes to the end, which is why the signal reports
    // the indexes 0 and 1.
    Story* first = courseware.newStory(0);
    Story* second = courseware.newStory(0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(inserted, QList<int>({0, 1}));
    // A known id gives its story, and no second wrapper that would remove another model story.
    EXPECT_EQ(courseware.newStory(second->id()), second);
    EXPECT_EQ(courseware.storyCount(), 2);
    EXPECT_EQ(inserted.size(), 2);
    for (int i = 0; i < 2; ++i)
        first->newPage(0);
    for (int i = 0; i < 3; ++i)
        second->insertPage(-1, {}, 0, false);

    // As long as no page has media, the duration is the number of pages, here 2, and not a time in
    // milliseconds.
    EXPECT_EQ(first->duration(), 2);
    EXPECT_EQ(courseware.storyPageCount(), 5);
    // Indexes run on across the stories: the first story takes 0 and 1, so index 3 is page 3 - 2 =
    // 1 of the second. Index 5 is one past the five pages and gives null.
    EXPECT_EQ(courseware.storyPageAt(3), second->findPageAt(1));
    EXPECT_EQ(courseware.storyPageAt(5), nullptr);
    EXPECT_EQ(courseware.pageById(second->findPageAt(2)->id()), second->findPageAt(2));
    EXPECT_EQ(first->findPageAt(0)->title(), QStringLiteral("Page"));
    EXPECT_EQ(first->title(), QStringLiteral("Story"));

    // With a slice of three seconds, the story lasts as long as its pages play.
    first->findPageAt(1)->primaryMedia()->add(Slice("voice", 0, 3000));
    first->updatePagesTimes();
    EXPECT_EQ(first->duration(), 3000);
    // A time past the end answers with the last page instead of with no page.
    EXPECT_EQ(first->pageIndexAt(99999), 1);
}

TEST(Courseware, APageGoesWithItsLastHolder)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    // The handle that newPage() returns is gone after this statement. The page lives on because
    // the story holds it too, and the QPointer only watches.
    const QPointer<Page> page = story->newPage(0).Get();
    const Id id = page->id();
    QList<Id> removed;
    QObject::connect(story, &Story::pageRemoved, [&](Id pageId) { removed.append(pageId); });

    // A handle that another holder keeps, such as an undo command, keeps the page.
    SharedPage held = story->pageAt(0).page;
    story->removePageAt(0);
    // The signal tells that the page left the story, not that it was destroyed: it has come
    // already, while the page is still alive and can still be found by its id.
    EXPECT_EQ(removed, QList<Id>({id}));
    ASSERT_TRUE(page);
    EXPECT_EQ(courseware.pageById(id), page);
    // This was the last handle, so the page is destroyed at once and the manager forgets it, which
    // brings the count to 0.
    held.Reset();
    EXPECT_FALSE(page);
    EXPECT_EQ(courseware.pageById(id), nullptr);
    EXPECT_EQ(courseware.pageManager()->count(), 0);

    // A page that only its maker holds goes when the maker lets go of it.
    const QPointer<Page> loose = courseware.pageManager()->newPage(0, false).Get();
    EXPECT_FALSE(loose);
}

TEST(Courseware, PageManagerReturnsWhatItHasAndRefusesTakenIds)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    const SharedPage page = story->newPage(7);
    // Page 7 exists, so it is handed back as it is and the XML passed along is not read.
    EXPECT_EQ(courseware.pageManager()->newPage(7, true, QStringLiteral("<ignored/>")), page);
    // A copy needs an id of its own: asking for 7, which is taken, gives an empty handle, while 0
    // in the next call lets the manager choose a free one.
    EXPECT_FALSE(courseware.pageManager()->copyPage(7, true, 7));
    const SharedPage copy = courseware.pageManager()->copyPage(7, false, 0);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), 7);
    EXPECT_TRUE(copy->property(PageManager::kNewAddedProperty).toBool());
    EXPECT_EQ(copy->layerCount(), 1);
    EXPECT_FALSE(copy->isModified());

    // A page made from XML takes the asked id after reading, and is found by it.
    const QString xml = QString::fromStdString(ztcparser::util::ConvertPageToXml(*page->model()));
    const SharedPage made = courseware.pageManager()->newPage(42, true, xml);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->id(), 42);
    EXPECT_EQ(courseware.pageById(42), made.Get());
    EXPECT_EQ(courseware.pageManager()->pageById(42), made);
}

TEST_F(Opened, IsUnmodifiedAndWritesWhatItRead)
{
    EXPECT_EQ(courseware.storyCount(), 2);
    EXPECT_EQ(courseware.storyAt(0)->pageCount(), 2);
    // Three story pages and the panel's page 31 make four.
    EXPECT_EQ(courseware.pageManager()->count(), 4);
    ASSERT_TRUE(courseware.pageById(31));
    EXPECT_FALSE(courseware.pageById(31)->isStoryPage());
    EXPECT_TRUE(courseware.pageById(11)->isStoryPage());
    EXPECT_FALSE(courseware.isModified());

    // The first writing adds what the editor gives every page and story, such as layer names and page times.
    const QString written = courseware_util::toEditorXml(courseware);
    // The editor shows line heights 1.33 times what is stored, in states and summary groups too.
    EXPECT_EQ(written.count(QStringLiteral("line-height:30;")), 3);
    EXPECT_FALSE(written.contains(QStringLiteral("line-height:40;")));
    ASSERT_TRUE(courseware_util::openFromXml(courseware, written));
    EXPECT_FALSE(courseware.isModified());
    // From the first writing on, opening and writing must give the same text, so nothing may be
    // added or scaled a second time.
    EXPECT_EQ(courseware_util::toEditorXml(courseware), written);
}

TEST_F(Opened, RefusesACutCopyAndChangesNothing)
{
    const QString before = courseware_util::toEditorXml(courseware);
    // The signal announces that the current content is about to be dropped. A count of zero
    // therefore shows that unreadable text is refused before the open document is touched.
    int resets = 0;
    QObject::connect(&courseware, &Courseware::modelAboutToBeReset, [&] { ++resets; });
    EXPECT_FALSE(courseware_util::openFromXml(courseware, xml.left(xml.size() / 2)));
    // This text is cut inside its opening elements, so it fails without a single story having been
    // read.
    EXPECT_FALSE(courseware_util::openFromXml(courseware, QStringLiteral("<lesson><courseware>")));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(courseware.storyCount(), 2);
    EXPECT_EQ(courseware_util::toEditorXml(courseware), before);
}

TEST_F(Opened, AnotherFileTakesTheOpenCoursewaresPlaceWhole)
{
    const QTemporaryDir folder;
    const QPointer<Page> before = courseware.pageById(11);
    ASSERT_TRUE(courseware_util::openFromFile(courseware, writtenFile(folder, otherDocument())));
    // The old page is destroyed, not merely taken off the lists.
    EXPECT_FALSE(before);
    ASSERT_EQ(courseware.storyCount(), 1);
    EXPECT_EQ(courseware.storyAt(0)->pageCount(), 4);
    EXPECT_EQ(courseware.pageManager()->count(), 4);
    EXPECT_FALSE(courseware.pageById(11));
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("otherfile")));
    EXPECT_EQ(courseware.knowledgePointManager()->count(), 1);
    EXPECT_NE(courseware.variableManager()->GetByName("score"), nullptr);
    // Stories keep a pointer to their owner. It has to name the model that this courseware holds,
    // since a pointer to the one the file was read into would be wrong once that is gone.
    EXPECT_EQ(courseware.model()->GetStoryAt(0)->GetCourseware(), courseware.model());
    EXPECT_FALSE(courseware.isModified());

    // The pages answer to the open courseware: a story that goes takes its pages with it.
    const QPointer<Page> page = courseware.pageById(72);
    ASSERT_TRUE(page);
    courseware.removeStoryAt(0);
    EXPECT_FALSE(page);
    // The wrapper's page manager and the model's page manager are separate, so both have to be
    // empty after the removal.
    EXPECT_EQ(courseware.pageManager()->count(), 0);
    EXPECT_EQ(courseware.model()->GetPageManager().GetCount(), 0);
}

TEST_F(Opened, RefusesAFileWhoseLastPageIsCutAndKeepsWhatIsOpen)
{
    std::string cut = otherDocument();
    // The last closing tag belongs to page 74. The pages 71 to 73 before it are complete, so a
    // reader that took over pages as it met them would already have changed the open document when
    // the error shows.
    const std::size_t lastPageEnd = cut.rfind("</normalPage>");
    ASSERT_NE(lastPageEnd, std::string::npos);
    cut.erase(lastPageEnd, std::strlen("</normalPage>"));
    const QTemporaryDir folder;
    const QString path = writtenFile(folder, cut);

    // Everything is noted before the attempts, so that files and knowledge points are compared as
    // well as the XML.
    const QString before = courseware_util::toEditorXml(courseware);
    const QList<QString> files = courseware.resourceManager()->resourceIds();
    const int points = courseware.knowledgePointManager()->count();
    int resets = 0;
    QObject::connect(&courseware, &Courseware::modelAboutToBeReset, [&] { ++resets; });
    // Opening from a file and opening from text must both refuse.
    EXPECT_FALSE(courseware_util::openFromFile(courseware, path));
    EXPECT_FALSE(courseware_util::openFromXml(courseware, QString::fromStdString(cut)));

    EXPECT_EQ(resets, 0);
    EXPECT_EQ(courseware_util::toEditorXml(courseware), before);
    EXPECT_EQ(courseware.resourceManager()->resourceIds(), files);
    EXPECT_EQ(courseware.knowledgePointManager()->count(), points);
    EXPECT_EQ(courseware.variableManager()->GetByName("score"), nullptr);
    EXPECT_EQ(courseware.pageManager()->count(), 4);
    EXPECT_FALSE(courseware.pageById(71));
    // The model is asked too, because a page left there would keep its id taken even though the
    // wrapper does not show it.
    EXPECT_FALSE(courseware.model()->GetPageManager().Exist(71));
}

TEST_F(Opened, EmptyTextLeavesAnEmptyCourseware)
{
    int resets = 0;
    QObject::connect(&courseware, &Courseware::modelReset, [&] { ++resets; });
    // Unlike cut text, empty text is a success: the old content goes in a single reset and nothing
    // replaces it.
    EXPECT_TRUE(courseware_util::openFromXml(courseware, {}));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(courseware.storyCount(), 0);
    EXPECT_EQ(courseware.pageManager()->count(), 0);
}

TEST(Courseware, OpeningFollowsTheAspectRatioOfTheStoredSize)
{
    // The first size has the classic proportion, as 1576 / 1000 and 985 / 625 are both 1.576, and
    // is brought to the classic size. The wide and the portrait size are kept as stored, so 1920
    // by 1080 is not reduced to 1280 by 720.
    for (const auto& [size, expected] :
         {std::pair{QSize(1576, 1000), QSize(985, 625)}, std::pair{QSize(1920, 1080), QSize(1920, 1080)},
          std::pair{QSize(720, 1280), QSize(720, 1280)}}) {
        ztc::Courseware model(&Factories());
        model.SetWidth(size.width());
        model.SetHeight(size.height());
        AddPage(*model.AddStory(1));
        Courseware courseware;
        ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)));
        // The stored width is printed on failure to tell which of the three cases went wrong.
        EXPECT_EQ(courseware.size(), expected) << size.width();
    }
}

TEST_F(Opened, AChangeAnywhereMakesItModifiedAndClearingReachesEveryLevel)
{
    int announced = 0;
    QObject::connect(&courseware, &Courseware::modifiedChanged, [&] { ++announced; });
    Page* panel = courseware.pageById(31);
    // A panel's page stands in no story's page list, yet its change must reach the courseware, and
    // be announced once.
    panel->setBackgroundColor(Qt::red);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(courseware.isModified());
    // The model keeps the colour as text with the alpha first, so opaque red is ff followed by
    // ff0000.
    EXPECT_EQ(panel->model()->GetBackgroundColor(), "#ffff0000");
    EXPECT_EQ(panel->backgroundColor(), QColor(Qt::red));

    // Each step starts from a cleared document. Otherwise the flag left by the step before would
    // make the next check pass by itself.
    courseware.setModified(false);
    courseware.storyAt(0)->findPageAt(1)->primaryMedia()->add(Slice("voice", 0, 1000));
    EXPECT_TRUE(courseware.isModified());
    courseware.setModified(false);
    courseware.storyAt(1)->setModified(true);
    EXPECT_TRUE(courseware.isModified());
    // Flags that are put back without the courseware, as undoing does, count too.
    courseware.setModified(false);
    panel->setModified(true);
    EXPECT_TRUE(courseware.isModified());
    panel->setModified(false);
    // Just the panel's own flag was taken back, and the courseware is unmodified again, so its
    // answer has to follow the flags of its parts and may not stick at true.
    EXPECT_FALSE(courseware.isModified());

    // A member of a state belongs to no layer list, and counts all the same.
    courseware.setModified(false);
    Page* first = courseware.storyAt(0)->findPageAt(0);
    Element* member = first->elementById(105)->stateByName("normal")->elementById(106);
    ASSERT_NE(member, nullptr);
    member->setPos(member->x() + 10, member->y());
    EXPECT_TRUE(courseware.isModified());
    // The moved member is a text, so its page also reports that its text has changed.
    EXPECT_TRUE(first->isTextModified());

    courseware.setModified(false);
    EXPECT_FALSE(courseware.isModified());
    // Clearing at the top has to go down as far as a member of a state, a panel's page and a page
    // other than the first.
    EXPECT_FALSE(member->isModified());
    EXPECT_FALSE(panel->isModified());
    EXPECT_FALSE(courseware.storyAt(0)->findPageAt(1)->isModified());

    // Theme colours belong to the courseware itself, so the flag must also be set when no page or
    // story has changed.
    courseware.setThemeColors({QStringLiteral("#ff112233")});
    EXPECT_TRUE(courseware.isModified());
}

TEST_F(Opened, AManualSaveClearsEveryFlagAndEverySaveIsCountedOnce)
{
    courseware.pageById(31)->setBackgroundColor(Qt::red);
    courseware.storyAt(1)->setModified(true);
    ASSERT_EQ(courseware.saveCount(), 0);
    // Clearing the flags is not a save and leaves the count at 0.
    courseware.setModified(false);
    EXPECT_EQ(courseware.saveCount(), 0);

    courseware.pageById(31)->setModified(true);
    courseware.markSaved();
    EXPECT_FALSE(courseware.isModified());
    EXPECT_FALSE(courseware.pageById(31)->isModified());
    // A second save counts although nothing has changed since the first, which makes 2.
    courseware.markSaved();
    EXPECT_EQ(courseware.saveCount(), 2);

    // A save that runs counts as it begins, also when it leaves the flags set, and once when it succeeds as well.
    courseware.pageById(31)->setModified(true);
    courseware.setSaving(true);
    // Repeating the call while the save is running starts no second save, so the count goes from 2
    // to 3 and not to 4.
    courseware.setSaving(true);
    EXPECT_EQ(courseware.saveCount(), 3);
    // The save ends without markSaved(), as one that failed would, so the change still counts as
    // unsaved.
    courseware.setSaving(false);
    EXPECT_TRUE(courseware.isModified());
    courseware.setSaving(true);
    // This save was counted when it began. markSaved() clears the flags but adds nothing, and the
    // total stays at 4.
    courseware.markSaved();
    courseware.setSaving(false);
    EXPECT_EQ(courseware.saveCount(), 4);
}

TEST_F(Opened, ClearingFreesEveryPage)
{
    const QPointer<Page> story = courseware.pageById(11);
    const QPointer<Page> panel = courseware.pageById(31);
    courseware.clear();
    EXPECT_FALSE(story);
    EXPECT_FALSE(panel);
    EXPECT_EQ(courseware.storyCount(), 0);

    // Repeated opening and clearing leaks nothing, which the address sanitizer checks.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(courseware_util::openFromXml(courseware, xml));
        courseware.clear();
    }
}

TEST_F(Opened, RemovingAStoryFreesItsPages)
{
    const QPointer<Page> page = courseware.pageById(21);
    courseware.removeStoryAt(1);
    EXPECT_FALSE(page);
    EXPECT_EQ(courseware.storyCount(), 1);
    const QString written = courseware_util::toEditorXml(courseware);
    // The page must be gone from the written document too, while panel page 31 of the other story
    // stays although no story lists it.
    EXPECT_FALSE(written.contains(QStringLiteral("<normalPage id=\"21\"")));
    EXPECT_TRUE(written.contains(QStringLiteral("<normalPage id=\"31\"")));
}

TEST(Courseware, SavedContentReplacesItsFileAndRefusesOtherPaths)
{
    EXPECT_TRUE(
        courseware_util::saveContent(QStringLiteral("course"), QStringLiteral("é"), QStringLiteral("a.xml"), 3));
    // The same name is saved a second time, so the save has to replace an existing file and not
    // fail on it.
    EXPECT_TRUE(
        courseware_util::saveContent(QStringLiteral("course"), QStringLiteral("two"), QStringLiteral("a.xml"), 3));
    // A teacher's document is for its owner alone.
    const QString saved = QDir(courseware_folders::coursewareDir(QStringLiteral("course"), 3)).filePath("a.xml");
    EXPECT_FALSE(QFile::permissions(saved)
                 & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_TRUE(QFile::permissions(saved) & QFile::ReadOwner);
    // Both the file name and the courseware id become part of the path. A ".." in either would
    // lead out of the courseware's folder, so each is tried on its own.
    EXPECT_FALSE(courseware_util::saveContent(QStringLiteral("course"), {}, QStringLiteral("../a.xml"), 3));
    EXPECT_FALSE(courseware_util::saveContent(QStringLiteral("../up"), {}, QStringLiteral("a.xml"), 3));
}

TEST(Courseware, SavingRemovesTheTemporariesThatAKilledSaveLeftAndNothingElse)
{
    // A process killed while a save takes its name leaves the file under its temporary name beside it.
    const QString folder = courseware_folders::coursewareDir(QStringLiteral("killed"), 2);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir dir(folder);
    // A leftover is the saved file's name, a dot and exactly six letters or digits.
    const QStringList stale = {QStringLiteral("editor.xml.aB3xZ9"), QStringLiteral("editor.xml.000000")};
    // Each name misses that pattern in one way: five characters, a further suffix, a hyphen among
    // the six, another file's name, and extra text in front.
    const QStringList kept = {QStringLiteral("editor.xml.aB3xZ"), QStringLiteral("editor.xml.aB3xZ9.bak"),
                              QStringLiteral("editor.xml.aB-xZ9"), QStringLiteral("other.xml.aB3xZ9"),
                              QStringLiteral("xeditor.xml.aB3xZ9")};
    for (const QString& name : stale + kept) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The name fits the pattern, as "dirDir" has six letters, but it is a folder and must stay.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("editor.xml.dirDir"))));

    ASSERT_TRUE(
        courseware_util::saveContent(QStringLiteral("killed"), QStringLiteral("x"), QStringLiteral("editor.xml"), 2));
    for (const QString& name : stale)
        EXPECT_FALSE(dir.exists(name)) << name.toStdString();
    for (const QString& name : kept + QStringList{QStringLiteral("editor.xml.dirDir"), QStringLiteral("editor.xml")})
        EXPECT_TRUE(dir.exists(name)) << name.toStdString();
    // Removes the folder so that a later run does not start with the files of this one.
    QDir(folder).removeRecursively();
}

TEST(Courseware, APreprocessedCloneResolvesEverythingAndLeavesTheDocumentAlone)
{
    ztc::Courseware stored(&Factories());
    ztc::Story& story = *stored.AddStory(1);
    ztc::Page& first = AddPage(story, 11);
    // Page 11 gets slices of 1000 and 2000 and so lasts 3000, and page 12 gets one of 1000. The
    // expected times below are sums of these lengths.
    AddPage(story, 12).GetMediaResources().Add(Slice("c", 0, 1000));
    first.GetMediaResources().Add(Slice("a", 0, 1000));
    first.GetMediaResources().Add(Slice("b", 0, 2000));
    first.GetTimers().Add(ztc::Timer{1, 500});
    stored.GetKnowledgePoints().Insert(0, 12, "point", 100);
    ztc::Page& panel = AddPanelPage(stored, first, 31);
    auto& rect = Add<ztc::ElementRect>(panel, 41);
    // No page here has the id 9999. The value is relative, so preprocessing has to replace it
    // before the player's XML is written, also for a trigger on a panel's page.
    AddAction<ztc::GotoAction>(AddTrigger(rect.GetTriggers()), ztc::ActionType::GotoPage).pageId = 9999;
    AddAction<ztc::GotoAction>(AddTrigger(first.GetTriggers()), ztc::ActionType::GotoPage).pageId = 11;

    Courseware courseware;
    ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(stored)));
    courseware.beginToSave();
    const QString editor = courseware_util::toEditorXml(courseware);
    // For editing, a page's actions name the page itself as the current one.
    EXPECT_TRUE(editor.contains(QStringLiteral("pageId=\"8888\"")));

    // preprocessCourseware() changes the model it is given, so it works on a clone and the open
    // document keeps its relative values.
    std::unique_ptr<ztc::Courseware> clone = courseware.model()->Clone(false);
    preprocess_util::preprocessCourseware(*clone, false);
    const QString player = courseware_util::toPlayerXml(*clone);
    // The quotation marks are part of the search, so the digits inside a longer number do not
    // count as a match.
    for (const char* relative : {"\"8888\"", "\"9999\"", "\"-9999\""})
        EXPECT_FALSE(player.contains(QLatin1String(relative))) << relative;
    const ztc::Page* page = clone->GetPageManager().FindPage(11);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetTimers().GetCount(), 1);
    // The timer was stored as 500 in the slice at index 1. The slice before it lasts 1000, so on
    // the page's time line it starts at 1000 + 500 = 1500.
    EXPECT_EQ(page->GetTimers().GetAt(0)->start, 1500);
    ASSERT_EQ(clone->GetKnowledgePoints().GetCount(), 1);
    // The point lies 100 into page 12, which starts after the 3000 of page 11.
    EXPECT_EQ(clone->GetKnowledgePoints().GetAt(0)->time, 3100);

    EXPECT_EQ(courseware_util::toEditorXml(courseware), editor);
    EXPECT_EQ(courseware.model()->GetPageManager().FindPage(11)->GetTimers().GetAt(0)->start, 500);
}

TEST(Courseware, StoriesTellThePlayerWhereVideoShowsAndSignTheirSlices)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    const SharedPage page = story->newPage(0);
    page->model()->SetPipEnabled(false);
    page->primaryMedia()->add(Slice("film", 0, 10000, ztc::MediaType::Video));
    // The controller nodes are worked out here, so this call has to follow each change to the
    // media before the nodes are read.
    story->beginToSave();
    const std::vector<ztc::ControllerNode>& nodes = story->model()->GetControllerNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].startTime, 0);
    EXPECT_EQ(nodes[0].endTime, 10000);
    EXPECT_TRUE(nodes[0].visible);
    EXPECT_FALSE(nodes[0].fullScreen);

    // A second video slice on the same page starts a stretch without the controls.
    page->primaryMedia()->add(Slice("film2", 0, 5000, ztc::MediaType::Video));
    story->beginToSave();
    ASSERT_EQ(story->model()->GetControllerNodes().size(), 2u);
    EXPECT_FALSE(story->model()->GetControllerNodes()[1].visible);

    // With true the sign is worked out from the present slices. The title has no part in it, but
    // shortening the second slice from 5000 to 4000 changes it.
    const QString sign = story->primaryMediaSign(true);
    page->setTitle(QStringLiteral("renamed"));
    EXPECT_EQ(story->primaryMediaSign(true), sign);
    page->primaryMedia()->setResourcePeriod(1, 0, 4000);
    EXPECT_NE(story->primaryMediaSign(true), sign);
    story->setPrimaryMediaSign(sign);
    // With false the stored sign comes back, even though the slices have changed since it was
    // taken.
    EXPECT_EQ(story->primaryMediaSign(false), sign);
    EXPECT_EQ(courseware.info().mediaType, 7);
}

TEST_F(Opened, RemovingAPageFromItsLastStoryFreesItAndItsPanelPages)
{
    const QPointer<Page> page = courseware.pageById(11);
    const QPointer<Page> panel = courseware.pageById(31);
    ASSERT_TRUE(page && panel);
    courseware.storyAt(0)->removePageAt(0);
    EXPECT_FALSE(page);
    // The panel on page 11 held page 31, so both go together and just 12 and 21 remain.
    EXPECT_FALSE(panel);
    EXPECT_EQ(courseware.pageManager()->count(), 2);
}

TEST(Courseware, TheSampleCourseOpensAndWritesAsItReads)
{
    // The path is relative to the test program's own folder and not to the working directory, so
    // the sample has to lie beside that folder.
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/sample/course.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    Courseware courseware;
    ASSERT_TRUE(courseware_util::openFromXml(courseware, xml));
    EXPECT_GT(courseware.storyPageCount(), 0);
    EXPECT_FALSE(courseware.isModified());
    const QString written = courseware_util::toEditorXml(courseware);
    ASSERT_TRUE(courseware_util::openFromXml(courseware, written));
    // The text as shipped may differ from the first writing, so the comparison is between the
    // first and the second writing.
    EXPECT_EQ(courseware_util::toEditorXml(courseware), written);

    std::unique_ptr<ztc::Courseware> clone = courseware.model()->Clone(false);
    preprocess_util::preprocessCourseware(*clone, false);
    EXPECT_FALSE(courseware_util::toPlayerXml(*clone).contains(QStringLiteral("\"8888\"")));
}

// The sample is what a new teacher first reads: its exercises' feedback cases carry the names that the editor gives
// such cases in the teacher's language, never the untranslated keys of the editor's templates.
TEST(Courseware, TheSampleNamesItsFeedbackCasesAsTheEditorNamesThem)
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/sample/course.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    QStringList names;
    // The part before the name excludes ">", which keeps a match inside one case tag, and the
    // group captures the name without its quotation marks.
    const QRegularExpression caseName(QStringLiteral("<case [^>]*name=\"([^\"]*)\""));
    for (auto match = caseName.globalMatch(xml); match.hasNext();)
        names << match.next().captured(1);
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(names.isEmpty());
    for (const char* key : {"CorrectCase", "ErrorCase", "ResetCase", "RedoCase"})
        EXPECT_FALSE(names.contains(QLatin1String(key))) << key;
}

TEST(Courseware, SelectionFollowsInsertionAndRemoval)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    for (int i = 0; i < 3; ++i)
        story->newPage(0);
    story->selectionModel()->setCurrentIndex(1, true);
    QList<int> inserted;
    QObject::connect(story, &Story::pageInserted, [&](Page*, int index) { inserted.append(index); });
    // Index -1 puts the page behind the current one, which is page 1, so it arrives at index 2 and
    // not at the end.
    const SharedPage added = story->insertPage(-1, {}, 0, false);
    EXPECT_EQ(inserted, QList<int>({2}));

    // Removing the current last page makes the one before it current.
    story->selectionModel()->setCurrentPage(story->findPageAt(3), true);
    story->removePageAt(3);
    EXPECT_EQ(story->selectionModel()->currentPage(), story->findPageAt(2));

    Story* second = courseware.newStory(0);
    second->newPage(0);
    Story* third = courseware.newStory(0);
    courseware.selectionModel()->setCurrentStory(third);
    // The third story is both current and last, so the selection moves back to the one before it.
    // That story's first page is its current one, although nothing here selected it.
    courseware.removeStoryAt(2);
    EXPECT_EQ(courseware.selectionModel()->currentStory(), second);
    EXPECT_EQ(second->selectionModel()->currentIndex(), 0);
    courseware.clear();
    EXPECT_EQ(courseware.selectionModel()->currentStory(), nullptr);
}
