// What the editor window holds once a large courseware has opened in it and its thumbnails are made, against a
// presentation program opening the same pages. Each side opens them in a process of its own.

#include "benchmarks/editor/mainview/figures.h"
#include "benchmarks/support/child_process.h"
#include "benchmarks/support/large_courseware.h"
#include "benchmarks/support/large_presentation.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page_manager.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "tests/support/qt/event_loop.h"

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPages = 300;
constexpr int kElementsPerPage = 40;
constexpr int kRuns = 3;
constexpr QSize kPageSize(1280, 720);

QString coursewareId(int pages)
{
    return QStringLiteral("memory-%1").arg(pages);
}

void storeCourseware(int pages)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    bench::addLargeStory(model, {pages, kElementsPerPage});
    if (!courseware_util::saveContent(coursewareId(pages), courseware_util::toEditorXml(model),
                                      QStringLiteral("editor.xml"), -1))
        throw std::runtime_error("the generated courseware cannot be stored");
}

/// The resident size of this program once it has opened the stored courseware of that many pages in the editor
/// window and made the thumbnails that the window asks for.
double editorBytes(int pages)
{
    const QTemporaryDir folder;
    const std::string answer = folder.filePath(QStringLiteral("resident")).toStdString();
    bench::childPeakResidentBytes({bench::selfPath(), kOpenOption, std::to_string(pages), answer});
    double bytes = 0;
    if (!(std::ifstream(answer) >> bytes))
        throw std::runtime_error("the window told nothing of its memory");
    return bytes;
}

/// The peak resident size of the presentation program opening the same pages headless and drawing the first, as its
/// conversion to a picture does, with a profile that an earlier run has made. What it holds once they are open is no
/// more than that.
double presentationBytes(const QString& profile, int pages)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("memory.fodp"));
    QFile out(file);
    const std::string xml =
        bench::largePresentationXml({pages, kElementsPerPage}, kPageSize.width(), kPageSize.height());
    if (!out.open(QIODevice::WriteOnly) || out.write(xml.data(), qint64(xml.size())) != qint64(xml.size()))
        throw std::runtime_error("the presentation cannot be written");
    out.close();
    const std::string installation = "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString().toStdString();
    const double bytes =
        bench::childPeakResidentBytes({"soffice", "--headless", "--norestore", installation, "--convert-to", "png",
                                       "--outdir", folder.path().toStdString(), file.toStdString()},
                                      bench::ChildOutput::Dropped);
    if (!QFile::exists(folder.filePath(QStringLiteral("memory.png"))))
        throw std::runtime_error("the presentation program did not open the pages");
    return bytes;
}

} // namespace

int openAndTellResident(int pages, const std::string& answer)
{
    undo_stack::Scoped undo;
    QWidget frame;
    QMenuBar menuBar;
    frame.resize(1440, 900);
    auto* view = new EditorMainView(&frame);
    view->resize(frame.size());
    view->setupMenuBar(&menuBar);
    frame.show();
    UserSettings::instance()->coursewareId = coursewareId(pages);
    view->openCourseware(coursewareId(pages), -1);
    if (view->editorView()->editingPage() == nullptr)
        throw std::runtime_error("the window shows no page of the opened courseware");
    auto* grab = view->findChild<PageSnapshotGrab*>();
    if (!grab)
        throw std::runtime_error("the window has no thumbnail maker");
    // The story list asks for the thumbnails of the rows it shows once it has laid them out.
    if (!test_support::spinUntil([&] { return grab->isRunning(); }, std::chrono::seconds(30)))
        throw std::runtime_error("the window made no thumbnail");
    if (!test_support::spinUntil([&] { return !grab->isRunning(); }, std::chrono::minutes(10)))
        throw std::runtime_error("the thumbnails were not made");
    test_support::drainEvents();
    if (!(std::ofstream(answer) << bench::residentBytes()))
        throw std::runtime_error("the resident size cannot be told");
    // What the window holds is measured; taking it down is not.
    std::_Exit(0);
}

void measureMemory(bench::Report& report)
{
    storeCourseware(kPages);
    const QTemporaryDir profile;
    presentationBytes(profile.path(), 1);
    report.add("window-memory",
               bench::medianRatio([] { return editorBytes(kPages); },
                                  [&] { return presentationBytes(profile.path(), kPages); }, kRuns),
               1.0);
}
