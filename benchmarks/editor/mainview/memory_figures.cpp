// What the editor holds and costs once a large courseware (of ten elements a page, as a teacher makes one, and of
// forty) has opened in it and its thumbnails are made, against Impress with its window open on the same pages. The
// memory is the Velbor program's, started on the lesson as a teacher starts it; the costs of the open are those of the
// main view in a process of this benchmark, which times its own call. Each side opens the pages in a process of its
// own, on the same two processors, in rounds that take turns; both show the same picture files, and each side's
// processor time counts from the start of its process.

#include "benchmarks/editor/mainview/figures.h"
#include "benchmarks/support/child_process.h"
#include "benchmarks/support/large_courseware.h"
#include "benchmarks/support/large_presentation.h"
#include "benchmarks/support/lesson_pictures.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page_manager.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUrl>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

/// A lesson as a teacher makes one, of ten elements a page, at each size, and the denser pages of forty that the window
/// was first measured on.
constexpr int kTeachersElements = 10;
constexpr int kDenseElements = 40;
constexpr bench::CoursewareShape kShapes[] = {{100, kTeachersElements},
                                              {300, kTeachersElements},
                                              {1000, kTeachersElements},
                                              {300, kDenseElements},
                                              {1000, kDenseElements}};
constexpr int kRounds = 3;
constexpr QSize kPageSize(1280, 720);
/// A program has settled once its processes spend less than this in a pause of kSettledPause.
constexpr double kSettledCpuSeconds = 0.02;
constexpr auto kSettledPause = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr auto kWindowPatience = std::chrono::minutes(5);
/// The variable in which scripts/bench names the command that runs a program in Impress's root.
constexpr char kImpressVariable[] = "VELBOR_IMPRESS";

QString coursewareId(int pages, int elementsPerPage)
{
    return QStringLiteral("memory-%1-%2").arg(pages).arg(elementsPerPage);
}

QString coursewareId(const bench::CoursewareShape& shape)
{
    return coursewareId(shape.pages, shape.elementsPerPage);
}

/// How a presentation keeps the lesson's pictures: each variant once, used by every page that shows it, as a program
/// that knows the files alike keeps them; or each picture a file of its own, as the lesson's are.
enum class Pictures { Shared, OwnFiles };

/// Stores the courseware of that many pages with the files of its pictures, and answers each picture's variant by the
/// id of its resource.
std::map<std::string, int> storeCourseware(const bench::CoursewareShape& shape)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    bench::addLargeStory(model, shape);
    auto variants = bench::lesson_pictures::write(model, courseware_folders::coursewareResDir());
    if (!courseware_util::saveContent(coursewareId(shape), courseware_util::toEditorXml(model),
                                      QStringLiteral("editor.xml"), -1))
        throw std::runtime_error("the generated courseware cannot be stored");
    return variants;
}

void addEntry(QuaZip& zip, const QString& name, const QByteArray& bytes, bool stored)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                    stored ? 0 : Z_DEFAULT_COMPRESSION)
        || entry.write(bytes) != bytes.size())
        throw std::runtime_error("the presentation cannot be written");
    entry.close();
}

/// The bytes of a variant's picture file.
QByteArray variantBytes(int variant)
{
    QFile picture(courseware_folders::coursewareResDir() + bench::lesson_pictures::variantFileName(variant));
    if (!picture.open(QIODevice::ReadOnly))
        throw std::runtime_error("a picture of the lesson cannot be read");
    return picture.readAll();
}

/// The same pages as a presentation package, with its pictures kept as `pictures` says (the editor holds a file of
/// its own for each).
void writePresentation(const QString& path, const bench::CoursewareShape& shape,
                       const std::map<std::string, int>& variants, Pictures pictures)
{
    const auto entryOf = [&](const std::string& resource) {
        return pictures == Pictures::Shared
                   ? QStringLiteral("Pictures/") + bench::lesson_pictures::variantFileName(variants.at(resource))
                   : QStringLiteral("Pictures/%1.png").arg(QString::fromStdString(resource));
    };
    const bench::LargePresentation presentation =
        bench::largePresentation(shape, kPageSize.width(), kPageSize.height(),
                                 [&](int number) { return entryOf("picture" + std::to_string(number)).toStdString(); });
    QString manifest =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest)"
                       R"( xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
                       R"(<manifest:file-entry manifest:full-path="/")"
                       R"( manifest:media-type="application/vnd.oasis.opendocument.presentation"/>)"
                       R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
                       R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>)");
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("the presentation cannot be written");
    // The type comes first and unpacked, as the format asks.
    addEntry(zip, QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.presentation", true);
    std::map<QString, int> entries;
    for (const auto& [resource, variant] : variants) {
        // The variants map holds the pictures of every lesson stored; this one's are those of its pages.
        const int number = std::stoi(resource.substr(std::string("picture").size()));
        if (number < shape.pages * shape.elementsPerPage)
            entries.emplace(entryOf(resource), variant);
    }
    std::map<int, QByteArray> bytes;
    for (const auto& [name, variant] : entries) {
        if (!bytes.count(variant))
            bytes[variant] = variantBytes(variant);
        addEntry(zip, name, bytes[variant], true);
        manifest += QStringLiteral(R"(<manifest:file-entry manifest:full-path="%1" manifest:media-type="image/png"/>)")
                        .arg(name);
    }
    addEntry(zip, QStringLiteral("content.xml"), QByteArray::fromStdString(presentation.content), false);
    addEntry(zip, QStringLiteral("styles.xml"), QByteArray::fromStdString(presentation.styles), false);
    addEntry(zip, QStringLiteral("META-INF/manifest.xml"), (manifest + "</manifest:manifest>").toUtf8(), false);
    zip.close();
    if (zip.getZipError() != 0)
        throw std::runtime_error("the presentation cannot be written");
}

/// What one side holds and spent once the pages are open.
struct Opened
{
    double settledBytes = 0;  ///< Of its processes together, once it has settled.
    double ownBytes = 0;      ///< Of its main process alone, then.
    double peakBytes = 0;     ///< Of its main process, at most while it opened them.
    double openSeconds = 0;   ///< Processor time from the process's start until the first page shows.
    double callSeconds = 0;   ///< The editor's processor time in its call that opens the pages, until the first shows.
    double settleSeconds = 0; ///< From its start until its window showed the pages and it had settled.
};

/// The editor window in a process of its own; see openAndTell.
Opened openInEditor(const bench::CoursewareShape& shape, const std::vector<int>& processors)
{
    const QTemporaryDir folder;
    const std::string answer = folder.filePath(QStringLiteral("answer")).toStdString();
    bench::ChildProcess(
        {bench::selfPath(), kOpenOption, std::to_string(shape.pages), std::to_string(shape.elementsPerPage), answer},
        processors)
        .waitForSuccess();
    Opened opened;
    if (!(std::ifstream(answer) >> opened.settledBytes >> opened.ownBytes >> opened.peakBytes >> opened.openSeconds
          >> opened.callSeconds))
        throw std::runtime_error("the window told nothing of its memory");
    return opened;
}

/// A profile for Impress, without the tip that it shows at every start.
void prepareImpressProfile(const QString& profile)
{
    QDir().mkpath(profile + QStringLiteral("/user"));
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    const QByteArray xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">)"
        R"(<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse">)"
        R"(<value>false</value></prop></item>)"
        R"(<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupLastVersion" oor:op="fuse">)"
        R"(<value>7.4</value></prop></item></oor:items>)";
    if (!settings.open(QIODevice::WriteOnly) || settings.write(xml) != xml.size())
        throw std::runtime_error("Impress's profile cannot be written");
}

/// Waits until a window whose title matches `title` (a regular expression) shows and the program's processes have
/// gone quiet; answers the seconds that took from the call.
double waitUntilShownAndSettled(const bench::ChildProcess& program, const std::string& title,
                                const std::vector<int>& processors, const std::string& name)
{
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + kWindowPatience;
    // A search fails when a window that it reads goes meanwhile, as Impress's splash does.
    for (;;) {
        try {
            bench::ChildProcess({"xdotool", "search", "--onlyvisible", "--name", title}, processors,
                                bench::ChildOutput::Dropped)
                .waitForSuccess();
            break;
        } catch (const std::runtime_error&) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(name + " showed no window with the pages");
            std::this_thread::sleep_for(kPoll);
        }
    }
    double before = bench::treeCpuSeconds(program.pid());
    for (;;) {
        std::this_thread::sleep_for(kSettledPause);
        const double now = bench::treeCpuSeconds(program.pid());
        if (now - before < kSettledCpuSeconds)
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(name + " did not settle");
        before = now;
    }
}

/// The editor program as a teacher starts it on a lesson's address, here the courseware stored on this computer with
/// the pages that Impress opens: what its processes hold once its window shows the lesson and they have gone quiet,
/// as Impress's are measured, and the processor time it had spent then.
Opened velborSettled(const bench::CoursewareShape& shape, const std::vector<int>& processors)
{
    const std::string address =
        "editorapp://activate?coursewareid=" + coursewareId(shape).toStdString() + "&tenantid=&usersign=&env=0";
    const bench::ChildProcess velbor({test_support::buildPath("bin/Velbor").string(), address}, processors,
                                     bench::ChildOutput::Dropped);
    // A lesson opened from this computer's copy is marked so in the title.
    Opened opened;
    opened.settleSeconds = waitUntilShownAndSettled(velbor, "^Velbor \\(local\\)$", processors, "Velbor");
    opened.settledBytes = bench::treeResidentBytes(velbor.pid());
    opened.openSeconds = bench::treeCpuSeconds(velbor.pid());
    return opened;
}

/// Impress's folder: its profile, and a folder for each file that it opens. Impress's root sees this folder alone.
struct ImpressFolder
{
    const QTemporaryDir top;
    const QString profile = top.filePath(QStringLiteral("profile"));
};

/// Impress opening the same pages as a presentation package, in its window.
Opened openInImpress(const std::string& impressCommand, const ImpressFolder& impressFolder,
                     const bench::CoursewareShape& shape, const std::map<std::string, int>& variants, Pictures pictures,
                     const std::vector<int>& processors)
{
    // A new folder for each file, as Impress leaves a lock file beside what it had open.
    const QTemporaryDir folder(impressFolder.top.filePath(QStringLiteral("open-XXXXXX")));
    const QString name = QStringLiteral("memory-%1-%2.odp").arg(shape.pages).arg(shape.elementsPerPage);
    writePresentation(folder.filePath(name), shape, variants, pictures);
    // The command lets Impress see the folder in which it was started.
    const QString caller = QDir::currentPath();
    QDir::setCurrent(impressFolder.top.path());
    const std::string installation =
        "-env:UserInstallation=" + QUrl::fromLocalFile(impressFolder.profile).toString().toStdString();
    bench::ChildProcess impress(
        {impressCommand, "soffice", "--norestore", "--nologo", installation, folder.filePath(name).toStdString()},
        processors, bench::ChildOutput::Dropped);
    QDir::setCurrent(caller);
    Opened opened;
    opened.settleSeconds = waitUntilShownAndSettled(impress, "^" + name.toStdString() + " - ", processors, "Impress");
    opened.settledBytes = bench::treeResidentBytes(impress.pid());
    opened.openSeconds = bench::treeCpuSeconds(impress.pid());
    return opened;
}

/// One line of a round's figures on the error output, as the report keeps only their medians.
void tellRound(int round, const bench::CoursewareShape& shape, const Opened& velbor, const Opened& impress,
               const std::optional<Opened>& ownFiles)
{
    const auto side = [](const char* name, const Opened& opened) {
        return QStringLiteral("%1 %2 MiB (%3 s, %4 s of processor time)")
            .arg(QLatin1String(name))
            .arg(opened.settledBytes / (1 << 20), 0, 'f', 1)
            .arg(opened.settleSeconds, 0, 'f', 1)
            .arg(opened.openSeconds, 0, 'f', 1);
    };
    QString line =
        QStringLiteral("round %1, %2 pages of %3 elements: ").arg(round + 1).arg(shape.pages).arg(shape.elementsPerPage)
        + side("Velbor", velbor) + QStringLiteral(", ") + side("Impress", impress);
    if (ownFiles)
        line += QStringLiteral(", ") + side("Impress with a file for each picture", *ownFiles);
    std::cerr << line.toStdString() << std::endl;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double resident(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    double kilobytes = 0;
    while (status >> word) {
        if (word == field && status >> kilobytes)
            return kilobytes * 1024;
    }
    throw std::runtime_error(std::string("this process's status has no ") + field);
}

} // namespace

int openAndTell(int pages, int elementsPerPage, const std::string& answer)
{
    undo_stack::Scoped undo;
    QWidget frame;
    QMenuBar menuBar;
    frame.resize(1440, 900);
    auto* view = new EditorMainView(&frame);
    view->resize(frame.size());
    view->setupMenuBar(&menuBar);
    frame.show();
    QApplication::processEvents();
    const QString id = coursewareId(pages, elementsPerPage);
    UserSettings::instance()->coursewareId = id;
    const double callSeconds = bench::cpuSeconds([&] {
        view->openCourseware(id, -1);
        QApplication::processEvents();
    });
    if (view->editorView()->editingPage() == nullptr)
        throw std::runtime_error("the window shows no page of the opened courseware");
    // As Impress's, from the start of the process, which a teacher waits for too.
    const double openSeconds = bench::treeCpuSeconds(getpid());
    auto* grab = view->findChild<PageSnapshotGrab*>();
    if (!grab)
        throw std::runtime_error("the window has no thumbnail maker");
    // The story list asks for the thumbnails of the rows it shows once it has laid them out.
    if (!test_support::spinUntil([&] { return grab->isRunning(); }, std::chrono::seconds(30)))
        throw std::runtime_error("the window made no thumbnail");
    if (!test_support::spinUntil([&] { return !grab->isRunning(); }, std::chrono::minutes(10)))
        throw std::runtime_error("the thumbnails were not made");
    test_support::drainEvents();
    // The processes that this one started, the web engine's, belong to what it holds.
    if (!(std::ofstream(answer) << bench::treeResidentBytes(getpid()) << ' ' << resident("VmRSS:") << ' '
                                << resident("VmHWM:") << ' ' << openSeconds << ' ' << callSeconds))
        throw std::runtime_error("the resident size cannot be told");
    // What the window holds is measured; taking it down is not.
    std::_Exit(0);
}

void measureMemory(bench::Report& report)
{
    const char* impressCommand = std::getenv(kImpressVariable);
    if (!impressCommand)
        throw std::runtime_error("Impress is not set up: run this benchmark with scripts/bench");
    std::map<std::string, int> variants;
    for (const bench::CoursewareShape& shape : kShapes)
        variants = storeCourseware(shape);
    const std::vector<int> processors = bench::pairOfProcessors();
    const ImpressFolder impressFolder;
    prepareImpressProfile(impressFolder.profile);
    // The first start makes the rest of the profile, which a teacher's Impress has made long before.
    openInImpress(impressCommand, impressFolder, {1, kTeachersElements}, variants, Pictures::Shared, processors);

    // By the figure's name: the pages of forty elements keep the names that they were first measured under.
    std::map<std::string, std::vector<double>> memory, peak, open, perPage;
    std::vector<double> growth;
    for (int round = 0; round < kRounds; ++round) {
        for (const bench::CoursewareShape& shape : kShapes) {
            const std::string size = std::to_string(shape.pages);
            const bool dense = shape.elementsPerPage == kDenseElements;
            const std::string name = dense ? size : "ten-elements-" + size;
            const Opened editor = openInEditor(shape, processors);
            const Opened velbor = velborSettled(shape, processors);
            const Opened impress =
                openInImpress(impressCommand, impressFolder, shape, variants, Pictures::Shared, processors);
            memory["window-memory-against-impress-" + name].push_back(velbor.settledBytes / impress.settledBytes);
            peak["window-open-peak-" + name].push_back(editor.peakBytes / editor.ownBytes);
            std::optional<Opened> ownFiles;
            if (!dense) {
                ownFiles =
                    openInImpress(impressCommand, impressFolder, shape, variants, Pictures::OwnFiles, processors);
                memory["window-memory-against-impress-own-pictures-" + name].push_back(velbor.settledBytes
                                                                                       / ownFiles->settledBytes);
            }
            tellRound(round, shape, velbor, impress, ownFiles);
            if (!dense)
                continue;
            open[size].push_back(editor.openSeconds / impress.openSeconds);
            perPage[size].push_back(editor.callSeconds / shape.pages);
        }
        growth.push_back(perPage["1000"].back() / perPage["300"].back());
    }
    for (const auto& [name, ratios] : memory)
        report.add(name, median(ratios), 1.0);
    for (const auto& [name, ratios] : peak)
        report.add(name, median(ratios), 1.1);
    report.add("window-open-against-impress-1000", median(open["1000"]), 0.7);
    // A page of the larger lesson takes no longer to open than one of the smaller.
    report.add("window-open-per-page-1000-against-300", median(growth), 1.1);
}
