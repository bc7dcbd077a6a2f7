/*
 * Checks the helper functions that work across a whole courseware: merging pasted variables,
 * naming media, collecting font families, finding unused files, dropping dead thumbnails, renaming
 * variables in scripts and scaling the line heights of stored elements. A test sets up a small
 * model or an empty Courseware, calls a helper and reads the result from its return value or from
 * the document. Where files matter, they are written to a scratch directory, which is made the
 * courseware's resource root where the helper looks resources up there. The first test runs its
 * merges on one courseware, so each step depends on the variables that earlier steps added.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "model/triggers/trigger_action.h"
#include "model/variables/variable_manager.h"
#include "parser/element_xml.h"
#include "parser/xml_document.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>

#include <tinyxml.h>

#include <gtest/gtest.h>

using namespace builder;

namespace {

// The id is the one the variable had where it was copied. The merge returns a map keyed by this
// id, so variables pasted together need different ids to be told apart.
ztc::Variable pasted(int id, ztc::VariableType type, const char* name, bool persistent = true)
{
    ztc::Variable variable;
    variable.id = id;
    variable.type = type;
    variable.name = name;
    variable.value = "1";
    variable.persistent = persistent;
    return variable;
}

} // namespace

TEST(PastedVariables, ClashOnlyWithTheSameNameAndType)
{
    Courseware courseware;
    courseware.setId(QStringLiteral("here"));
    // The id is kept because a merge has to lead back to this very variable.
    const int score = courseware.variableManager()->Add(ztc::VariableType::Text, "score", "")->id;
    courseware.variableManager()->Add(ztc::VariableType::Number, "count", "");

    const QList<ztc::Variable> same{pasted(1, ztc::VariableType::Text, "score"),
                                    pasted(1, ztc::VariableType::Text, "score")};
    // The same variable is pasted twice but clashes once, as repeats are not listed again.
    EXPECT_EQ(courseware_util::getSameVariables(courseware, same).size(), 1);
    // The copied content comes from "here", the id of this courseware, so the clash is no conflict
    // and there is nothing to resolve.
    EXPECT_EQ(courseware_util::getResolveConflictMethod(courseware, QStringLiteral("here"), same, nullptr),
              ResolveConflictMethod::NoConflict);

    // Merged: the pasted one becomes the existing one.
    QHash<int, ztc::Variable> map =
        courseware_util::mergeVariables(courseware, same, ResolveConflictMethod::MergeSameVariables);
    EXPECT_EQ(map.value(1).id, score);

    // A number "score" does not clash with the text "score", and is added under a new name, keeping its flag.
    const QList<ztc::Variable> other{pasted(2, ztc::VariableType::Number, "score", false),
                                     pasted(3, ztc::VariableType::Boolean, "fresh")};
    EXPECT_FALSE(courseware_util::hasSameVariable(courseware, other));
    // Variable 2 does not clash because its type differs, yet the name "score" is taken and it
    // becomes "NewVariable". Variable 3 keeps its free name but gets an id of this courseware in
    // place of 3.
    map = courseware_util::mergeVariables(courseware, other, ResolveConflictMethod::NoConflict);
    EXPECT_EQ(map.value(2).name, "NewVariable");
    EXPECT_FALSE(map.value(2).persistent);
    EXPECT_EQ(map.value(3).name, "fresh");
    EXPECT_NE(map.value(3).id, 3);

    // Declined: each clashing one gets the next free generated name.
    const QList<ztc::Variable> clashing{pasted(4, ztc::VariableType::Text, "score"),
                                        pasted(5, ztc::VariableType::Number, "count")};
    // "NewVariable" is in use since the merge above, so numbering goes on with 1 and then 2.
    // Without that earlier step the expected names would be different.
    map = courseware_util::mergeVariables(courseware, clashing, ResolveConflictMethod::AddAsNewVariables);
    EXPECT_EQ(map.value(4).name, "NewVariable1");
    EXPECT_EQ(map.value(5).name, "NewVariable2");
    // A name that no variable has is left out of the result.
    EXPECT_EQ(courseware_util::getVariableIds(courseware, {QStringLiteral("fresh"), QStringLiteral("none")}).size(), 1);
}

TEST(CoursewareUtil, MediaNamesGetTheFirstFreeNumberWithinForty)
{
    Courseware courseware;
    const SharedPage page = courseware.newStory(0)->newPage(0);
    EXPECT_EQ(courseware_util::genUniqueMediaName(courseware, QStringLiteral("Voice"), 1, QStringLiteral("-")),
              QStringLiteral("Voice-1"));
    ztc::MediaResource slice = Slice("voice", 0, 100);
    // The name is taken through a slice on a page, so the search for a free number has to look at
    // the media of the pages.
    slice.name = "Voice-1";
    page->primaryMedia()->add(slice);
    EXPECT_EQ(courseware_util::genUniqueMediaName(courseware, QStringLiteral("Voice"), 1, QStringLiteral("-")),
              QStringLiteral("Voice-2"));
    // The limit of 40 includes the suffix: of the 45 letters 38 are kept, and "_1" fills the last
    // two places. Cutting after adding the number would lose it.
    const QString cut =
        courseware_util::genUniqueMediaName(courseware, QString(45, QLatin1Char('a')), 1, QStringLiteral("_"));
    EXPECT_EQ(cut.size(), 40);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("a_1")));
}

TEST(CoursewareUtil, FontFamiliesAreTheFirstQuotedNamesAlsoOnPanelPagesAndInStates)
{
    QSet<QString> families;
    // Four cases in one text: of a list just the first name counts, an unquoted name is skipped,
    // escaped quotation marks are accepted with the blank and the backslash trimmed from the name,
    // and a quotation mark that never closes gives nothing.
    courseware_util::parserFontFamilies(QStringLiteral("font-family:'Arial', 'Other'; font-family: Plain; "
                                                       "font-family:\\'Escaped \\'; font-family:'open"),
                                        QStringLiteral("font-family:"), '\'', families);
    EXPECT_EQ(families, QSet<QString>({QStringLiteral("Arial"), QStringLiteral("Escaped")}));

    ztc::Courseware model(&Factories());
    ztc::Page& page = AddPage(*model.AddStory(1));
    ztc::Page& panel = AddPanelPage(model, page);
    Add<ztc::ElementText>(panel).SetContent("<span style=\"font-family:'Panel';\">x</span>");
    auto& owner = Add<ztc::ElementRect>(page);
    auto text = std::make_unique<ztc::ElementText>(0);
    text->SetContent("<span style=\"font-family:'State';\">x</span>");
    owner.GetStates().AddByName("normal")->addElement(std::move(text));
    // The set is compared as a whole below, so the names found in the first part have to go.
    families.clear();
    courseware_util::parserFontFamilies(model, families);
    EXPECT_EQ(families, QSet<QString>({QStringLiteral("Panel"), QStringLiteral("State")}));
}

TEST(CoursewareUtil, FilesAndSnapshotsFollowTheResources)
{
    Courseware courseware;
    Courseware templateCourseware;
    courseware.setTemplateCourseware(&templateCourseware);
    const QDir dir(test_support::scratchPath());
    courseware.setResRootDir(dir.absolutePath());
    for (const char* name : {"mine.png", "template.png", "loose.png", "empty.png"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One file is left without content, for the snapshot check further down.
        if (QLatin1String(name) != QLatin1String("empty.png"))
            file.write("x");
    }
    courseware.model()->GetResources().Add("mine", "png", "mine.png", {}, 1, {}, {}, ztc::ResourceLocation::Local);
    // The resource's id and type give "template.png", while its name is "t.png". The file on disk
    // counts as used, so files are matched by id and type, and the template's resources count as
    // well.
    templateCourseware.model()->GetResources().Add("template", "png", "t.png", {}, 1, {}, {},
                                                   ztc::ResourceLocation::Local);
    const QStringList unused = courseware_util::enumUnusedResourceFiles(courseware, dir);
    // The two are loose.png and empty.png, as the latter is not registered until later. Adding
    // that resource before this point would change the count.
    EXPECT_EQ(unused.size(), 2);
    EXPECT_TRUE(unused.contains(dir.absoluteFilePath(QStringLiteral("loose.png"))));

    const SharedPage page = courseware.newStory(0)->newPage(0);
    courseware.model()->GetResources().Add("empty", "png", "empty.png", {}, 0, {}, {}, ztc::ResourceLocation::Local);
    page->model()->SetSnapshot("empty");
    // The snapshot names a registered resource, but its file has no content, so the reference is
    // cleared. The second call shows that a snapshot with content is left alone.
    courseware_util::repairPageSnapshotErrors(courseware);
    EXPECT_EQ(page->model()->GetSnapshot(), "");
    page->model()->SetSnapshot("mine");
    courseware_util::repairPageSnapshotErrors(courseware);
    EXPECT_EQ(page->model()->GetSnapshot(), "mine");
}

TEST(CoursewareUtil, AnOpenedPageWhoseThumbnailFileHasGoneHasNoThumbnail)
{
    const QDir dir(test_support::scratchPath());
    QFile kept(dir.filePath(QStringLiteral("kept.png")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("x");
    // Closing puts the byte on disk before the courseware is opened and looks for the file.
    kept.close();
    ztc::Courseware model(&Factories());
    ztc::Story& story = *model.AddStory(1);
    AddPage(story, 11).SetSnapshot("kept");
    AddPage(story, 12).SetSnapshot("gone");
    // Both thumbnails are registered, but just kept.png exists, so what decides is the file and
    // not the entry in the resource list.
    for (const char* id : {"kept", "gone"})
        model.GetResources().Add(id, "png", id, {}, 1, {}, {}, ztc::ResourceLocation::Local);

    Courseware courseware;
    // The folder has to be known before opening, because the thumbnails are looked up in it while
    // the document is read.
    courseware.setResRootDir(dir.absolutePath());
    ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)));
    EXPECT_EQ(courseware.pageById(11)->snapshotResId(), QStringLiteral("kept"));
    EXPECT_TRUE(courseware.pageById(12)->snapshotResId().isEmpty()) << "so that the grabber makes it again";
    // Dropping the thumbnail is part of opening and must not make the document look changed by the
    // user.
    EXPECT_FALSE(courseware.isModified());
}

TEST(PastedVariables, RenamesReachTheScriptsOfPanelPages)
{
    ztc::Courseware model(&Factories());
    ztc::Page& page = AddPage(*model.AddStory(1), 11);
    ztc::Page& panel = AddPanelPage(model, page, 31);
    auto& rect = Add<ztc::ElementRect>(panel, 41);
    auto& assign = AddAction<ztc::AssignmentAction>(AddTrigger(rect.GetTriggers()), ztc::ActionType::Assignment);
    // The variable is named inside the text of an expression, not by an id, so a rename has to
    // rewrite the text: "old + 1" becomes "fresh + 1".
    assign.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "old + 1");
    Courseware courseware;
    ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)));

    courseware_util::mapNewVariableNames(courseware, {{QStringLiteral("old"), QStringLiteral("fresh")}});
    // The element lies on panel page 31, which no story lists, so a rename that went through story
    // pages alone would miss it.
    const ztc::Element* pasted = courseware.pageById(31)->model()->GetElementById(41, true);
    const auto* action = pasted->GetTriggers().GetAt(0)->GetCaseAt(0)->GetActionAt(0)->As<ztc::AssignmentAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->rvalue.content, "fresh + 1");
}

TEST(CoursewareUtil, StoredElementFilesShowTheLineHeightsOfTheEditor)
{
    // A stored element file, such as a template, keeps line heights as documents store them.
    ztc::ElementGroup stored(5);
    auto text = std::make_unique<ztc::ElementText>(6);
    text->SetContent("<p style=\"line-height:30; -qt-line-height-type: fixed;\">x</p>");
    stored.AddChild(std::move(text));
    TiXmlDocument document;
    // The element is written directly and not as part of a courseware, so the file keeps the 30
    // and the conversion is left to the reading side.
    ztcparser::EditorParser::SerializeElement(document, stored);
    const QString path = test_support::scratchPath(QStringLiteral("group.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(ztcparser::PrintXml(document)));
    file.close();

    ztc::Courseware model(&Factories());
    // The target has the id 7 while the file holds group 5, so reading fills an existing group
    // with the stored children.
    ztc::ElementGroup read(7);
    element_util::deserializeElementFromXml(path, model, read);
    ASSERT_EQ(read.GetChildCount(), 1);
    const auto* shown = read.GetChildren().GetAt(0)->As<ztc::ElementText>();
    ASSERT_TRUE(shown);
    // 30 * 1.33 is 39.9, rounded to 40. The text is a child of the group, so the conversion has to
    // go down into the members.
    EXPECT_TRUE(QString::fromStdString(shown->GetContent()).contains(QStringLiteral("line-height:40;")))
        << shown->GetContent();
}
