/*
 * Turns presentations into zips of page pictures with an HTML page that shows them. convert()
 * queues a job and answers an id at once; a single worker thread has LibreOffice make a PDF,
 * pdftoppm draw its slides, and store() commit the zip. addPages() takes a zip that is ready and
 * stores it on the caller's thread, past the queue. Either way the outcome is kept under the id
 * for find(), and one mutex guards both the outcomes and the queue.
 */
#include "local_platform/packaging/presentation_converter.h"

#include "local_platform/command.h"
#include "local_platform/refusal.h"
#include "local_platform/secrets.h"
#include "local_platform/store/file_store.h"

#include <quazip/JlCompress.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// A slide is drawn this many pixels wide.
constexpr int kSlideWidth = 1280;
// Either program stops after this long; a presentation that needs longer fails.
constexpr std::chrono::minutes kTimeLimit{3};

constexpr char kOffice[] = "soffice";
constexpr char kPagesEntry[] = "index.html";
// Both the folder that the slides are drawn into and the start of their links, as in
// data/slide-1.png. The links are relative, so the page works wherever the zip is unpacked.
constexpr char kPicturesFolder[] = "data";

QString pagesHtml(const QStringList& pictures)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>"
                                  "body{margin:0;background:#1a1a1a}img{display:block;width:100%;margin:0 0 8px}"
                                  "</style></head><body>\n");
    for (const QString& picture : pictures)
        html += QStringLiteral("<img src=\"%1/%2\" alt=\"\">\n").arg(QLatin1String(kPicturesFolder), picture);
    return html + QStringLiteral("</body></html>\n");
}

} // namespace

bool PresentationConverter::isPresentationSuffix(const QString& suffix)
{
    // Compared in lower case and without a dot: PPTX is one, .pptx is not.
    static const QStringList suffixes = {"ppt", "pptx", "pps", "ppsx", "pot", "potx", "odp"};
    return suffixes.contains(suffix.toLower());
}

// The thread starts while the members are still being initialised, so whatever work() uses must be
// declared before m_thread.
PresentationConverter::PresentationConverter(const FileStore& files)
    : m_files(files)
    , m_thread([this] { work(); })
{}

PresentationConverter::~PresentationConverter()
{
    {
        // Held for this block only: the worker needs the mutex to see the flag and end, so joining
        // under it would never return.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queued.notify_all();
    }
    m_thread.join();
}

bool PresentationConverter::isConversionId(const QString& id)
{
    static const QRegularExpression token("^[0-9a-f]{32}$");
    return token.match(id).hasMatch();
}

QString PresentationConverter::pagesUrlPath(const QString& id)
{
    return "/ppt/" + id + "/pages.zip";
}

QString PresentationConverter::addPages(const QString& zipPath)
{
    const QString id = randomToken();
    // store() runs before setOutcome() takes the mutex, so hashing a large zip holds nobody up,
    // and a zip that cannot be stored leaves no entry.
    setOutcome(id, store(id, zipPath));
    return id;
}

PresentationConverter::Conversion PresentationConverter::store(const QString& id, const QString& zipPath) const
{
    Conversion conversion{State::Done, pagesUrlPath(id), {}};
    // A block at a time: a zip of pages can be as large as an upload.
    QFile zip(zipPath);
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!zip.open(QIODevice::ReadOnly) || !md5.addData(&zip))
        throw std::runtime_error(zip.errorString().toStdString());
    conversion.offlineFileMd5 = md5.result().toHex();
    m_files.commit(zipPath, conversion.offlineFileUrl);
    return conversion;
}

QString PresentationConverter::convert(std::unique_ptr<QTemporaryDir> staging, const QString& path)
{
    // A missing program still gives an id, whose conversion has failed, so the caller learns of it
    // through find() like any other failure.
    if (QStandardPaths::findExecutable(kOffice).isEmpty()) {
        qWarning() << "Presentations cannot be converted: LibreOffice's" << kOffice << "is not on the path.";
        return add({State::Failed, {}, {}});
    }
    // The entry is made before the job is queued, or it could overwrite the outcome of a quick
    // worker. add() takes the mutex itself, so it must return before the lock below.
    const QString id = add({});
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({id, std::move(staging), path});
    m_queued.notify_all();
    return id;
}

PresentationConverter::Conversion PresentationConverter::find(const QString& id) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_conversions.find(id);
    if (found == m_conversions.end())
        throw Refusal(Status::NotFound, "There is no such conversion.");
    return found->second;
}

QString PresentationConverter::add(const Conversion& conversion)
{
    const QString id = randomToken();
    const std::lock_guard lock(m_mutex);
    m_conversions[id] = conversion;
    return id;
}

void PresentationConverter::setOutcome(const QString& id, const Conversion& conversion)
{
    const std::lock_guard lock(m_mutex);
    m_conversions[id] = conversion;
}

void PresentationConverter::work()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_jobs.empty()) {
            m_queued.wait(lock);
            continue;
        }
        // The job owns its staging folder, which is removed with it at the end of this pass.
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Two programs may take 3 minutes each, and callers must be able to queue and look up
        // meanwhile. setOutcome() takes the mutex too, so the lock comes back only after it.
        lock.unlock();
        Conversion outcome;
        try {
            outcome = run(job);
        } catch (const std::exception& error) {
            qWarning() << "A presentation could not be converted:" << error.what();
            outcome = {State::Failed, {}, {}};
        }
        setOutcome(job.id, outcome);
        lock.lock();
    }
}

PresentationConverter::Conversion PresentationConverter::run(const Job& job) const
{
    const QDir staging(job.staging->path());
    const QString pagesFolder = staging.filePath("pages");
    if (!exportPages(job, pagesFolder))
        return {State::Failed, {}, {}};
    const QString zip = staging.filePath("pages.zip");
    // The last argument takes in subfolders, without which the pictures would be left out. The zip
    // lies beside the pages' folder, so it does not pack itself.
    if (!JlCompress::compressDir(zip, pagesFolder, true))
        throw std::runtime_error("the pages could not be zipped");
    return store(job.id, zip);
}

bool PresentationConverter::exportPages(const Job& job, const QString& pagesFolder) const
{
    const QDir staging(job.staging->path());
    // LibreOffice keeps its profile in the staging folder, so that no conversion sees another one's.
    const QString profile = QUrl::fromLocalFile(staging.filePath("profile")).toString();
    const QString pdfFolder = staging.filePath("pdf");
    const QStringList officeArguments = {
        "--headless", "--norestore", "--nolockcheck", "-env:UserInstallation=" + profile, "--convert-to", "pdf",
        "--outdir",   pdfFolder,     job.path};
    if (!Command{kOffice, officeArguments, {}, staging.path(), &m_stopping, kTimeLimit}.run())
        return false;
    // LibreOffice replaces only the last suffix: lesson.v2.pptx becomes lesson.v2.pdf.
    const QString pdf = QDir(pdfFolder).filePath(QFileInfo(job.path).completeBaseName() + ".pdf");
    if (!QFileInfo::exists(pdf)) {
        qWarning() << kOffice << "made no PDF of the presentation.";
        return false;
    }

    const QDir pictures(QDir(pagesFolder).filePath(kPicturesFolder));
    if (!QDir().mkpath(pictures.path()))
        throw std::runtime_error("the pages' folder could not be made");
    // A height of -1 keeps the proportions: a 16:9 slide becomes 1280x720, a 4:3 one 1280x960.
    const QStringList drawArguments = {"-png", "-scale-to-x", QString::number(kSlideWidth), "-scale-to-y",
                                       "-1",   pdf,           pictures.filePath("slide")};
    if (!Command{"pdftoppm", drawArguments, {}, staging.path(), &m_stopping, kTimeLimit}.run())
        return false;
    // pdftoppm pads the slide numbers to one width, so their names sort in slide order.
    const QStringList slides = pictures.entryList({"slide-*.png"}, QDir::Files, QDir::Name);
    if (slides.isEmpty()) {
        qWarning() << "The presentation has no slides.";
        return false;
    }
    writeFile(QDir(pagesFolder).filePath(kPagesEntry), pagesHtml(slides).toUtf8());
    return true;
}

} // namespace platform
