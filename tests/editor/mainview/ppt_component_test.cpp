// Inserting an exported presentation: its folder is checked and packed beside the window before it is converted.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/zip_folder_task.h"
#include "editor/packaging/import/convert_ppt_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/web/transport.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/temporary_home.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QUndoStack>

#include <atomic>
#include <utility>

#include <gtest/gtest.h>

namespace {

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
    QSignalSpy finished(task, &ztcb::Task::finished);
    task->start();
    // The archive is packed beside the GUI thread, whose next turn hears of its end.
    EXPECT_TRUE(task->isRunning());
    ASSERT_TRUE(test_support::spinUntil(finished));
    QFile zip(archive);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_EQ(zip.read(2), QByteArray("PK"));
}

TEST(ZipFolderTask, AnArchiveThatCannotBeWrittenFailsWithTheGivenMessage)
{
    const QString folder = exportedPresentation("lesson");
    // A folder stands where the archive would go.
    const QString archive = scratchFolder("taken.zip");
    auto* task = new ZipFolderTask(folder, archive, QStringLiteral("no zip"));
    QSignalSpy failed(task, &ztcb::Task::failed);
    task->start();
    ASSERT_TRUE(test_support::spinUntil(failed));
    EXPECT_EQ(failed.first().at(1).toString(), QStringLiteral("no zip"));
}

class PptComponent : public testing::Test
{
protected:
    PptComponent() { test_support::newWideCourseware(view); }

    void chooseFolder(const QString& path)
    {
        answers.answerDialog(
            [path](QDialog& dialog) {
                static_cast<QFileDialog&>(dialog).selectFile(path);
                dialog.accept();
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    }

    /// Presses Ok in the next box and keeps its texts.
    void readBox()
    {
        answers.answerWith([this](ztcb::DialogWithButtons& box) {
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

    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    QStringList texts;
};

TEST_F(PptComponent, AFolderThatIsNoExportOrCannotBePackedIsRefused)
{
    chooseFolder(scratchFolder("notes"));
    readBox();
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(shown("Invalid ppt html dir.")) << texts.join('|').toStdString();

    texts.clear();
    const QString folder = exportedPresentation("slides");
    QDir().mkpath(GlobalSettings::tempDir().filePath(QStringLiteral("slides.zip")));
    chooseFolder(folder);
    readBox();
    view.editorView()->addPPTComponent();
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
    EXPECT_TRUE(shown("Failed to create ppt zip.")) << texts.join('|').toStdString();
    EXPECT_EQ(answers.titles().last(), QCoreApplication::translate("EditorView", "Velbor"));
}

// The whole road of an export: packed beside the window, uploaded to a conversion service, and inserted as one
// undo step once the service has made web content of it.
TEST_F(PptComponent, AnExportIsPackedConvertedAndInsertedAsOneUndoStep)
{
    test_support::LoopbackServer service;
    std::atomic<bool> zipArrived{false};
    service->Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        zipArrived = request.body.rfind("PK", 0) == 0;
        response.set_content(R"({"status":0,"data":{"pptID":"p1","etag":"e"}})", "application/json");
    });
    service->Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":0,"message":"","data":{"status":30,"pptID":"p1",)"
                             R"("offlineFileUrl":"/ppt/p1.zip","offlineFileMd5":"abc"}})",
                             "application/json");
    });
    service.start();
    EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    const QString base = QString::fromStdString(service.url(""));
    urls.convertUploadUrl = base + "/v1/upload";
    urls.convertUrl = base + "/v1/convert?fileName=%1";
    urls.convertStatusUrl = base + "/v1/ppt/%1/status";
    Transport transport;
    Transport::singleton = &transport;
    const int pollInterval = std::exchange(ConvertPPTTask::pollIntervalMSecs, 50);

    Layer& layer = *view.currentCourseware()->storyAt(0)->findPageAt(0)->selectionModel()->currentLayer();
    const int before = stack.stack().count();
    chooseFolder(exportedPresentation("lesson"));
    view.editorView()->addPPTComponent();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(zipArrived);
    ASSERT_EQ(layer.elements().size(), 1);
    EXPECT_EQ(stack.stack().count(), before + 1);
    stack.stack().undo();
    EXPECT_TRUE(layer.elements().isEmpty());

    ConvertPPTTask::pollIntervalMSecs = pollInterval;
    Transport::singleton = nullptr;
}

} // namespace
