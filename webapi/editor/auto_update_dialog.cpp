/*
 * Takes an update from download to installer within one modal dialog. start() begins the download
 * before exec(), onFinished() checks the digest, openPack() passes the pack to the open command,
 * and onOpened() emits beginToInstall() and closes. Failures meet in closeWithWarning(). Closing
 * stops the download, and the destructor also ends a command that still runs.
 */
#include "webapi/editor/auto_update_dialog.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/widget_util.h"
#include "model/util.h"
#include "webapi/download_resource_task.h"

#include <QBoxLayout>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace ztcb {

namespace {

// The bar shows elapsed time against the estimate, in thousandths, not bytes.
constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMSecs = 100;

bool hasDigest(const QString& path, const QString& md5)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // toHex() gives lower-case digits, so the expected digest is lowered to match. An unreadable
    // file counts as a mismatch.
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) && hash.result().toHex() == md5.toUtf8().toLower();
}

} // namespace

AutoUpdateDialog::AutoUpdateDialog(QWidget* parent)
    : Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_status(makeNamed<QLabel>("status", tr("Downloading..."), clientFrame()))
    , m_progress(makeNamed<QProgressBar>("progress", clientFrame()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Update"));

    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    auto* cancel = makeNamed<QPushButton>("normal", tr("Cancel"), clientFrame());
    // Otherwise the Enter key could press Cancel and end the update.
    cancel->setAutoDefault(false);

    auto* layout = makeLayout<QVBoxLayout>(clientFrame(), 10);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    layout->addStretch();
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addWidget(cancel, 0, Qt::AlignRight);

    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &AutoUpdateDialog::stopDownload);
    connect(&m_progressTimer, &QTimer::timeout, this, &AutoUpdateDialog::onTimeout);
}

AutoUpdateDialog::~AutoUpdateDialog()
{
    stopDownload();
    endOpener();
}

// Nothing may follow exec(), since the dialog deletes itself on closing.
void AutoUpdateDialog::start(Transport* transport, const QList<Pack>& packs)
{
    if (m_download || startDownload(transport, packs.value(0)))
        exec();
}

void AutoUpdateDialog::keyPressEvent(QKeyEvent* event)
{
    // The shortcut for closing a window must not cancel the update; Escape still goes to the base
    // class.
    if (event->matches(QKeySequence::Close))
        event->ignore();
    else
        Dialog::keyPressEvent(event);
}

bool AutoUpdateDialog::startDownload(Transport* transport, const Pack& pack)
{
    const QString fileName = util::fileNameFromUrl(pack.url);
    qDebug() << "Update url:" << fileName << pack.url;

    m_folder.emplace(QDir::temp().filePath("velbor-update-XXXXXX"));
    // The name comes from the URL, so it is checked before it is joined to the folder; a name with
    // a path in it could lead outside.
    if (!m_folder->isValid() || !ztc::util::IsPlainFileName(fileName.toStdString())) {
        onFailed(error_code::kLocalError, "No place for the pack.");
        return false;
    }

    m_md5 = pack.md5;
    m_download = new DownloadResourceTask(this, transport, pack.url, 0, m_folder->filePath(fileName),
                                          Request::Method::Get, false, {}, 0, true, 0, 1);
    // Connected before start(), inside which the download can already fail.
    connect(m_download, &Task::finished, this, &AutoUpdateDialog::onFinished);
    connect(m_download, &Task::failed, this, &AutoUpdateDialog::onFailed);
    m_progressTimer.start(kProgressIntervalMSecs);

    // A failure inside start() shows a warning with its own event loop, during which the task and
    // even the dialog may be deleted. So a local guarded pointer is asked afterwards, not the
    // member.
    const QPointer<Task> download = m_download.data();
    download->start();
    return download && download->isRunning();
}

void AutoUpdateDialog::stopDownload()
{
    m_progressTimer.stop();
    if (m_download) {
        // Disconnected first, so that ending the task can't raise a failure warning after the user
        // has cancelled.
        m_download->disconnect(this);
        m_download->terminate();
    }
}

void AutoUpdateDialog::onFinished()
{
    const QString path = m_download->localName();
    qDebug() << "Update file name:" << path;
    // onTimeout() uses m_download, which may be gone once the task has ended, so the timer must
    // not outlive it.
    m_progressTimer.stop();
    m_progress->setValue(m_progress->maximum());

    if (hasDigest(path, m_md5))
        openPack(path);
    else
        closeWithWarning(tr("Failed to download file."));
}

void AutoUpdateDialog::onFailed(int code, const QString& message)
{
    qWarning() << "The update's download failed:" << code << message;
    closeWithWarning(tr("Failed to download file."));
}

void AutoUpdateDialog::onTimeout()
{
    // At 2500 of an estimated 10000 ms the bar stands at 250. If the estimate then grows to 20000,
    // 2600 ms would give 130 and the bar stays at 250. Past the estimate it waits.
    const qint64 elapsed = m_download->elapsedMSecs();
    const qint64 total = m_download->evaluateTotalMSecs();
    // The estimate changes with the speed, but the bar never moves back.
    if (total > 0 && elapsed <= total)
        m_progress->setValue(std::max(m_progress->value(), static_cast<int>(elapsed * kProgressSteps / total)));
}

void AutoUpdateDialog::openPack(const QString& path)
{
    m_status->setText(tr("Opening the installer..."));
    // The command may return before the installer has read the pack, so the folder must outlive
    // the dialog. onOpened() turns removal back on after a failure.
    m_folder->setAutoRemove(false);

    // On some desktops the command waits for the installer that it starts. Its output goes where the editor's goes.
    m_opener.setProcessChannelMode(QProcess::ForwardedChannels);
    connect(&m_opener, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) { onOpened(status == QProcess::NormalExit && code == 0); });
    // A command that can't start emits no finished(), so it is caught here. A crash emits both
    // signals, and the check for FailedToStart keeps onOpened() from running twice.
    connect(&m_opener, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onOpened(false);
    });
    m_opener.start(m_openCommand, {path});
}

void AutoUpdateDialog::onOpened(bool success)
{
    if (!success) {
        m_folder->setAutoRemove(true);
        closeWithWarning(tr("Failed to run pack."));
        return;
    }

    emit beginToInstall();
    close();
}

/// A command that still runs as the dialog goes was given up on by the user, and ends with the dialog.
void AutoUpdateDialog::endOpener()
{
    if (m_opener.state() == QProcess::NotRunning)
        return;
    // Killing the process emits finished() with a crash, which would otherwise open a warning from
    // within the destructor.
    m_opener.disconnect(this);
    m_opener.kill();
    m_opener.waitForFinished();
}

void AutoUpdateDialog::closeWithWarning(const QString& text)
{
    // The message box runs an event loop in which the timer would go on calling onTimeout().
    m_progressTimer.stop();
    Messagebox::warning(this, tr("Prompt"), text, QMessageBox::Ok, QMessageBox::Ok, {});
    close();
}

} // namespace ztcb
