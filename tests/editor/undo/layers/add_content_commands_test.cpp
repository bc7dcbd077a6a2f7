/*
 * Checks the steps that put new content on a layer: a table, a presentation widget, and elements
 * made from files on disk. mediaFiles() writes a real file of each kind, the case table runs the
 * three steps through the shared checks, and the two tests at the end look at what a push leaves
 * in the element manager and in the widget's stored data. Elements are found again by id after
 * undo and redo.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/layers/add_content_commands.h"
#include "model/elements/element_widget.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

/// A picture, a sound, a video and a text file, in that order, in the test's folder.
QStringList mediaFiles()
{
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The capital suffix covers files whose ending is not in lower case; the picture must still be
    // recognised.
    const QString png = test_support::scratchPath(QStringLiteral("picture.PNG"));
    EXPECT_TRUE(picture.save(png, "PNG"));
    const QString mp3 =
        test_support::toQString(test_support::makeTone(test_support::scratchPath("tone.mp3").toStdString()));
    test_support::Clip clip;
    clip.seconds = 1;
    const QString mov = test_support::toQString(
        test_support::makeFlashAndBeepClip(test_support::scratchPath("clip.mov").toStdString(), clip));
    const QString txt = test_support::scratchPath(QStringLiteral("notes.txt"));
    // The text is flushed and closed when the QFile goes out of scope on return, so the file is
    // complete before a step reads it.
    QFile text(txt);
    EXPECT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("notes");
    return {png, mp3, mov, txt};
}

// The files are written when a case builds its step, not when the table is built, since the
// scratch folder belongs to the running test.
std::vector<CommandCase> contentCases()
{
    using namespace undo_cmds;
    return {
        {"AddTable", [](FixtureCourseware& f) { return new AddTableElementCommand(base(f), 3); }},
        {"AddPresentation",
         [](FixtureCourseware& f) {
             return new AddPPTComponentCommand(base(f), "ppt-7", "https://files/deck.zip", "abc");
         }},
        {"AddElementsFromFiles",
         [](FixtureCourseware& f) { return new AddElementsFromFilesCommand(base(f), mediaFiles(), QPoint(40, 50)); }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(LayerContent, contentCases());
} // namespace undo_test

TEST(AddContentCommands, FilesBecomePicturesSoundsAndVideosAtThePointAndComeBackWithTheirIds)
{
    FixtureCourseware f;
    ElementManager& manager = *base(f).elementManager();
    const int before = manager.elements().size();
    f.stack().push(new undo_cmds::AddElementsFromFilesCommand(base(f), mediaFiles(), QPoint(40, 50)));
    // New elements are appended, so those past the old count were added by the step. Four files
    // give three elements: the text file is passed over.
    const QList<Element*> added = manager.elements().mid(before);
    ASSERT_EQ(added.size(), 3);
    const QStringList kinds{"image", "audio", "video"};
    QList<Id> ids;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(added[i]->type(), kinds[i]);
        EXPECT_EQ(added[i]->pos(), QPoint(40, 50));
        EXPECT_TRUE(added[i]->isSelected());
        // Ids and not pointers are carried over the undo, since the redo need not bring back the
        // same objects.
        ids.append(added[i]->id());
    }
    f.stack().undo();
    EXPECT_EQ(manager.elements().size(), before);
    f.stack().redo();
    for (const Id id : qAsConst(ids)) {
        ASSERT_TRUE(manager.elementById(id));
        EXPECT_TRUE(manager.elementById(id)->isSelected());
    }
}

TEST(AddContentCommands, APresentationIsAReadyWidgetThatNamesItsFile)
{
    FixtureCourseware f;
    // The step is asked for its element after the push, because the push is what runs it.
    auto* add = new undo_cmds::AddPPTComponentCommand(base(f), "ppt-7", "https://files/deck.zip", "abc");
    f.stack().push(add);
    Element* element = base(f).elementManager()->elementById(add->elementId());
    ASSERT_TRUE(element);
    const auto* widget = element->model()->As<ztc::ElementWidget>();
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->GetWidgetReady());
    // The widget carries its description as JSON text; the id, address and checksum have to arrive
    // there exactly as they were passed in.
    const QJsonObject data = QJsonDocument::fromJson(QByteArray::fromStdString(widget->GetUserData())).object();
    EXPECT_EQ(data.value("type").toString(), "ppt");
    EXPECT_EQ(data.value("id").toString(), "ppt-7");
    EXPECT_EQ(data.value("offline_file_url").toString(), "https://files/deck.zip");
    EXPECT_EQ(data.value("offline_file_md5").toString(), "abc");
}
