// Inserting a presentation: a presentation file goes to the platform's conversion as it is; the folder of an exported
// one is checked and packed beside the window before it is converted.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/zip_folder_task.h"
#include "editor/packaging/import/convert_ppt_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "model/elements/element_widget.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/web/platform_transport.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QUndoStack>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Drives EditorView::addPPTComponent() and the tasks behind it with files written to scratch
// folders. Dialog answers are queued before the call, because the call itself opens the file
// dialog and the boxes; ModalAnswers then works through the queue from the event loop. The
// refusals run without any conversion service. The successful insertions run first against a
// loopback server that records the requests, then against the running platform, whose slides are
// read back from the canvas. Two fixtures shorten the static poll interval of ConvertPPTTask and
// put it back when they end.
QString scratchFolder(const char* name)
{
    const QString path = QString::fromStdString((test_support::scratchDir() / name).string());
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

/// A presentation as its export leaves it: a start page and a folder of pages.
QString exportedPresentation(const char* name)
{
    const QString folder = scratchFolder(name);
    EXPECT_TRUE(QDir(folder).mkpath(QStringLiteral("data")));
    // Both files are local QFile objects, so they are flushed and closed when the function
    // returns, and the caller gets a folder that is complete on disk.
    QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly) && page.write(QByteArray(64 * 1024, 'p')) > 0);
    QFile slide(QDir(folder).filePath(QStringLiteral("data/slide1.js")));
    EXPECT_TRUE(slide.open(QIODevice::WriteOnly) && slide.write("var slide = 1;") > 0);
    return folder;
}

TEST(ZipFolderTask, PacksOnAThreadOfItsOwn)
{
    const QString folder = exportedPresentation("lesson");
    const QString archive = QDir(scratchFolder("out")).filePath(QStringLiteral("lesson.zip"));
    auto* task = new ZipFolderTask(folder, archive, QStringLiteral("no zip"));
    // The spy is connected before start(), so the end of the task cannot slip by unseen, however
    // soon it comes.
    QSignalSpy finished(task, &ztcb::Task::finished);
    task->start();
    // The archive is packed beside the GUI thread, whose next turn hears of its end.
    EXPECT_TRUE(task->isRunning());
    ASSERT_TRUE(test_support::spinUntil(finished));
    QFile zip(archive);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // A zip archive with entries begins with the letters PK, so two bytes are enough to tell that
    // a real archive was written.
    EXPECT_EQ(zip.read(2), QByteArray("PK"));
}

TEST(ZipFolderTask, AnArchiveThatCannotBeWrittenFailsWithTheGivenMessage)
{
    const QString folder = exportedPresentation("lesson");
    // A folder stands where the archive would go.
    const QString archive = scratchFolder("taken.zip");
    // A path that is a directory cannot be opened for writing as a file, so the packing fails
    // whatever rights the user of the test has.
    auto* task = new ZipFolderTask(folder, archive, QStringLiteral("no zip"));
    QSignalSpy failed(task, &ztcb::Task::failed);
    task->start();
    ASSERT_TRUE(test_support::spinUntil(failed));
    // The message is the second argument of failed(), hence index 1; it must be the text handed to
    // the constructor.
    EXPECT_EQ(failed.first().at(1).toString(), QStringLiteral("no zip"));
}

/// Chooses that path in the next file dialog.
void choosePresentation(test_support::ModalAnswers& answers, const QString& path)
{
    answers.answerDialog(
        [path](QDialog& dialog) {
            // The cast holds because the matcher below lets this answer run for a QFileDialog and
            // nothing else.
            test_support::choosePath(static_cast<QFileDialog&>(dialog), path);
            dialog.accept();
            // Null tells ModalAnswers to click nothing: accept() has already ended the dialog.
            return static_cast<QPushButton*>(nullptr);
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
}

class PptComponent : public testing::Test
{
protected:
    // The view is a member, so it exists by now. The template dialog is answered by a ModalAnswers
    // local to newWideCourseware(), which leaves the fixture's own queue empty for the test.
    PptComponent() { test_support::newWideCourseware(view); }

    void chooseFolder(const QString& path) { choosePresentation(answers, path); }

    /// Presses Ok in the next box and keeps its texts.
    void readBox()
    {
        answers.answerWith([this](ztcb::DialogWithButtons& box) {
            // The labels are read before the button is returned, since ModalAnswers clicks it as
            // soon as this function ends and the click closes the box.
            for (const QLabel* label : box.findChildren<QLabel*>())
                texts << label->text();
            return box.getButton(QMessageBox::Ok);
        });
    }

    /// Whether a box showed that text, as it stands or in the English wording that a test before may have loaded.
    bool shown(const char* source) const
    {
        return texts.contains(QString::fromLatin1(source))
               || texts.contains(QCoreApplication::translate("EditorView", source));
    }

    // Members are built in this order and destroyed in reverse, so the undo stack and the answers
    // are there before the view and outlive it.
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    QStringList texts;
};

TEST_F(PptComponent, AFolderThatIsNoExportOrCannotBePackedIsRefused)
{
    // A folder without an export opens in the dialog as any folder does; it is no choice.
    const QString notes = scratchFolder("notes");
    // Set inside the answer and checked after the call, since the dialog is gone by then.
    bool stayed = false;
    answers.answerDialog(
        [&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            test_support::choosePath(files, notes);
            // QFileDialog declares accept() protected while QDialog has it public. The call
            // through the base still reaches the override of QFileDialog, which enters a folder
            // instead of closing when files are to be chosen.
            static_cast<QDialog&>(files).accept();
            stayed = files.isVisible() && files.directory() == QDir(notes);
            // The dialog is still open and no further answer is queued, so without this its modal
            // loop would go on and addPPTComponent() would not return.
            files.reject();
            return static_cast<QPushButton*>(nullptr);
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(stayed);

    // The start page of an export whose pages are missing.
    QFile page(QDir(notes).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write("<html/>") > 0);
    // Closing writes out the buffered bytes, so the page has its content on disk when it is
    // chosen.
    page.close();
    chooseFolder(page.fileName());
    // Queued after the file dialog's answer and used after it: ModalAnswers looks at the first
    // pending entry alone, so the order of these two calls must follow the order in which the
    // windows open.
    readBox();
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(shown("Invalid ppt html dir.")) << texts.join('|').toStdString();

    // Drops the texts of the box before, so that shown() can be satisfied only by the box of this
    // case.
    texts.clear();
    QFile other(QDir(notes).filePath(QStringLiteral("plan.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("plan") > 0);
    other.close();
    chooseFolder(other.fileName());
    readBox();
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(shown("Not a presentation file.")) << texts.join('|').toStdString();

    texts.clear();
    const QString folder = exportedPresentation("slides");
    // A folder takes the place of the archive again. The name must be that of the chosen folder
    // with .zip added, in the editor's temporary folder, or the packing would not meet it.
    QDir().mkpath(GlobalSettings::tempDir().filePath(QStringLiteral("slides.zip")));
    chooseFolder(folder);
    readBox();
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(shown("Failed to create ppt zip.")) << texts.join('|').toStdString();
    EXPECT_EQ(answers.titles().last(), QCoreApplication::translate("EditorView", "Velbor"));
}

/// A conversion service on loopback that keeps what it was sent.
class PptConversion : public PptComponent
{
protected:
    PptConversion()
    {
        // Handlers run on the server's threads while the test runs on the GUI thread, so the mutex
        // guards both lists. A request with a fileName parameter is recorded as its path, a
        // question mark and the bare value; one without it as the path alone.
        service->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            paths.push_back(
                request.path
                + (request.has_param("fileName") ? "?" + request.get_param_value("fileName") : std::string()));
            bodies.push_back(request.body);
            response.set_content(R"({"status":0,"data":{"pptID":"p1","etag":"e"}})", "application/json");
        });
        // Each status request gets this same finished reply, with the pptID that the POST reply
        // gave, so one poll is enough to go on to the insertion.
        service->Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"status":0,"message":"","data":{"status":30,"pptID":"p1",)"
                                 R"("offlineFileUrl":"/ppt/p1.zip","offlineFileMd5":"abc"}})",
                                 "application/json");
        });
        service.start();
        EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        // The address is asked for after start(), when the server is listening, and the URLs are
        // then pointed at it.
        const QString base = QString::fromStdString(service.url(""));
        urls.convertUploadUrl = base + "/v1/upload";
        urls.convertUrl = base + "/v1/convert?fileName=%1";
        urls.convertStatusUrl = base + "/v1/ppt/%1/status";
        Transport::singleton = &transport;
    }

    // The body runs before any member is destroyed. The transport belongs to this class and the
    // view to its base, so the view is destroyed later than the transport and must not find the
    // singleton still pointing at it.
    ~PptConversion() override
    {
        ConvertPPTTask::pollIntervalMSecs = pollInterval;
        Transport::singleton = nullptr;
    }

    /// Inserts what is chosen and checks that it is one undo step, which takes it away again.
    void insertsOneComponent(const QString& chosen)
    {
        Layer& layer = *view.currentCourseware()->storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
        // The index is compared rather than assumed to be zero. The layer, though, must be empty
        // at the start; the undo at the end restores that, so a test may call this twice.
        const int before = stack.stack().index();
        chooseFolder(chosen);
        view.editorView()->addPPTComponent();
        // There is no waiting here: addPPTComponent() has to return with the conversion done and
        // the component in the layer.
        EXPECT_TRUE(answers.allAnswered());
        ASSERT_EQ(layer.elements().size(), 1);
        EXPECT_EQ(stack.stack().index(), before + 1);
        stack.stack().undo();
        EXPECT_TRUE(layer.elements().isEmpty());
    }

    test_support::LoopbackServer service;
    Transport transport;
    // The exchange sets 50 ms and keeps the former value in one step, for the destructor to put
    // back.
    const int pollInterval = std::exchange(ConvertPPTTask::pollIntervalMSecs, 50);
    std::mutex mutex;
    std::vector<std::string> paths;
    std::vector<std::string> bodies;
};

// The whole road of an export: packed beside the window, uploaded to a conversion service, and inserted as one
// undo step once the service has made web content of it; the export's start page stands for its folder.
TEST_F(PptConversion, AnExportIsPackedConvertedAndInsertedAsOneUndoStep)
{
    const QString folder = exportedPresentation("lesson");
    insertsOneComponent(folder);
    insertsOneComponent(QDir(folder).filePath(QStringLiteral("index.html")));
    std::lock_guard<std::mutex> lock(mutex);
    // One upload for each insertion: choosing index.html must send the packed folder as well, not
    // the page.
    ASSERT_EQ(bodies.size(), 2U);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(paths.at(i), "/v1/upload");
        // rfind() with position 0 can match at the very start alone, so this asks whether the body
        // begins with PK.
        EXPECT_EQ(bodies.at(i).rfind("PK", 0), 0U);
    }
}

// A presentation file needs no exporter: the service is sent the file, named, and converts it.
TEST_F(PptConversion, APresentationFileGoesToTheConversionAsItIs)
{
    const QString file = QDir(scratchFolder("talks")).filePath(QStringLiteral("Water Cycle.odp"));
    QFile presentation(file);
    ASSERT_TRUE(presentation.open(QIODevice::WriteOnly) && presentation.write("slides") > 0);
    presentation.close();
    insertsOneComponent(file);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(bodies.size(), 1U);
    // The space in the name shows that it survives the trip through the query: the server sees it
    // decoded, as the file is called.
    EXPECT_EQ(paths.front(), "/v1/convert?Water Cycle.odp");
    EXPECT_EQ(bodies.front(), "slides");
}

/// The platform converts the presentation, and its widget store serves the slides.
class PptOnThePlatform : public testing::Test
{
protected:
    PptOnThePlatform()
    {
        test_support::newWideCourseware(view);
        view.resize(1280, 800);
    }
    ~PptOnThePlatform() override { ConvertPPTTask::pollIntervalMSecs = pollInterval; }

    /// An export whose slides are pictures of one colour each.
    static QString exportOfSlides(const QList<QColor>& colours)
    {
        const QString folder = scratchFolder("coloured");
        EXPECT_TRUE(QDir(folder).mkpath(QStringLiteral("data")));
        QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly) && page.write("<html></html>") > 0);
        for (int index = 0; index < colours.size(); ++index) {
            QImage slide(320, 180, QImage::Format_RGB32);
            slide.fill(colours.at(index));
            // Slides are numbered from 1, so the first colour goes to slide-1.png. The suffix also
            // makes QImage write PNG.
            EXPECT_TRUE(slide.save(QDir(folder).filePath(QStringLiteral("data/slide-%1.png").arg(index + 1))));
        }
        return folder;
    }

    PageGraphicsView& canvas() { return *view.editorView()->pageView()->pageEdit()->view(); }

    bool canvasShows(const Element& element, const QColor& colour)
    {
        // The slide may be painted some time after the insertion, so the canvas is grabbed again
        // on each turn until the colour fits or the wait runs out.
        return test_support::spinUntil([&] {
            // The centre goes from scene to viewport coordinates, which are those of the grabbed
            // picture, so scrolling and zoom do not matter.
            const QPoint centre = canvas().mapFromScene(QRectF(element.rect()).center());
            return test_support::isNear(test_support::grab(*canvas().viewport()).pixelColor(centre), colour);
        });
    }

    test_support::RunningPlatform platform;
    // Built from the platform and declared after it, so it is also destroyed before it.
    PlatformTransport web{platform};
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    const int pollInterval = std::exchange(ConvertPPTTask::pollIntervalMSecs, 50);
};

TEST_F(PptOnThePlatform, AnInsertedPresentationShowsItsFirstSlideAndComesAndGoesWithItsKeyInOneStep)
{
    const QColor red(0xd0, 0x30, 0x30);
    ASSERT_TRUE(test_support::showAndActivate(view));
    Layer& layer = *view.currentCourseware()->storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
    const int before = stack.stack().index();
    // The second slide is green, so red on the canvas can be told from the wrong slide being
    // shown.
    choosePresentation(answers, exportOfSlides({red, QColor(0x30, 0xb0, 0x50)}));
    view.editorView()->addPPTComponent();
    ASSERT_EQ(layer.elements().size(), 1);
    // Gives an empty string both for a layer without elements and for a widget without a key, so
    // it can be polled at any time. It looks the element up anew on each call, as undo and redo
    // take it out and bring it back.
    const auto keyOf = [&] {
        return layer.elements().isEmpty()
                   ? std::string()
                   : static_cast<const ztc::ElementWidget&>(*layer.elements().first()->model()).GetKey();
    };
    // The key comes after the widget is already in the layer, so it has to be waited for before
    // the steps are counted.
    ASSERT_TRUE(test_support::spinUntil([&] { return !keyOf().empty(); }));
    const std::string key = keyOf();
    EXPECT_TRUE(canvasShows(*layer.elements().first(), red));
    EXPECT_EQ(stack.stack().index(), before + 1) << "the store's key joins the step that inserted the widget";

    stack.stack().undo();
    EXPECT_TRUE(layer.elements().isEmpty());
    stack.stack().redo();
    ASSERT_EQ(layer.elements().size(), 1);
    // Redo must bring the widget back with the key it had, not as it was before the key came.
    EXPECT_EQ(keyOf(), key);
    EXPECT_TRUE(canvasShows(*layer.elements().first(), red));
    // count() includes undone steps where index() does not. With before at 0 it must be 1; a key
    // stored as a step of its own would make it 2.
    EXPECT_EQ(stack.stack().count(), before + 1);
}

} // namespace
