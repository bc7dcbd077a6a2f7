/*
 * Carries one font from its download button to an installed record. The three controls share one
 * spot, and setStatus() shows the one that fits the state. m_task ties the steps together:
 * download() sets it, the hover swap and the progress slot check it, and both ending slots clear
 * it through releaseTask(). A subclass calls setupControls() before anything that sets a status,
 * and learns of clicks through activate() and of a finished installation through onInstalled().
 */
#include "editor/widgets/fonts/font_download_row.h"

#include "base/widgets/toast_label.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/web/transport.h"
#include "editor/widgets/painted/pie_frame.h"
#include "editor/widgets/repolish.h"
#include "webapi/download_resources_task.h"
#include "webapi/error_code.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr QPoint kControlPos(0, 5);
constexpr int kFontBucketType = 1;
constexpr int kFullCircle = 360;

/// The time stamp that keeps caches from answering an older file.
qint64 cacheBuster()
{
    // The start is fixed in local time, so the stamp counts milliseconds from there: exactly one
    // day later it is 86400000.
    const QDateTime epoch(QDate(2018, 1, 1), QTime(12, 0, 0), Qt::LocalTime);
    return epoch.msecsTo(QDateTime::currentDateTime());
}

} // namespace

FontDownloadRow::FontDownloadRow(FontInfo* font, int toastMs, QWidget* parent)
    : QFrame(parent)
    , m_font(font)
    , m_toastMs(toastMs)
{}

void FontDownloadRow::setupControls(QFrame* box, bool wired)
{
    m_downloadButton = new QPushButton(box);
    m_downloadButton->setObjectName(QStringLiteral("font_download_btn"));
    m_pie = new PieFrame(box);
    m_pie->setObjectName(QStringLiteral("font_progress"));
    m_cancelButton = new QPushButton(box);
    m_cancelButton->setObjectName(QStringLiteral("font_cancel_btn"));
    for (QWidget* control : {static_cast<QWidget*>(m_downloadButton), static_cast<QWidget*>(m_pie),
                             static_cast<QWidget*>(m_cancelButton)}) {
        // All three lie on top of each other, so a change of status swaps them under a resting
        // pointer.
        control->move(kControlPos);
        control->setCursor(Qt::PointingHandCursor);
        control->hide();
    }
    // Unwired controls still exist, hidden, so setStatus() has something to work on; clicking them
    // would start nothing.
    if (!wired)
        return;
    m_pie->installEventFilter(this);
    m_cancelButton->installEventFilter(this);
    connect(m_downloadButton, &QPushButton::clicked, this, &FontDownloadRow::download);
    connect(m_cancelButton, &QPushButton::clicked, this, &FontDownloadRow::cancel);
}

void FontDownloadRow::showFontState()
{
    // Reads m_font unchecked, so the subclasses call this only when they have an enabled font.
    setStatus(m_font->installed ? Installed : Downloadable);
    showNewDot(m_font->installed && !m_font->seen);
}

void FontDownloadRow::showNewDot(bool shown)
{
    if (m_newDot)
        m_newDot->setVisible(shown);
}

void FontDownloadRow::setStatus(Status status)
{
    // Installed matches none of the three and so hides them all.
    m_downloadButton->setVisible(status == Downloadable);
    m_pie->setVisible(status == Downloading);
    m_cancelButton->setVisible(status == CancelOffered);
}

void FontDownloadRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // m_selected keeps what the caller asked for, while the style property turns true only for an
    // installed font. The early return above spares unchanged rows the repolish.
    setRepolishedProperty(this, "selected", selected && m_font && m_font->installed);
}

bool FontDownloadRow::isClickable() const
{
    return m_font && m_font->installed;
}

void FontDownloadRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->globalPos();
    }
    event->accept();
}

void FontDownloadRow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A press that travelled too far is a drag and not a click. With a drag distance of 10, a
    // release 6 right and 4 down of the press has length 10 and is dropped; 5 right and 4 down
    // still counts.
    if ((event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance() || !isClickable())
        return;
    // The flag is set in the record itself, before activate(), so whoever handles the click
    // already finds the font seen.
    if (!m_font->seen) {
        showNewDot(false);
        m_font->seen = true;
    }
    activate();
}

bool FontDownloadRow::eventFilter(QObject* watched, QEvent* event)
{
    // Pointing at the pie offers the cancel button, and leaving that button brings the pie back.
    // Without a task nothing is swapped, or a late Leave would show the pie for a download that is
    // over.
    if (m_task) {
        if (watched == m_pie && event->type() == QEvent::Enter)
            setStatus(CancelOffered);
        else if (watched == m_cancelButton && event->type() == QEvent::Leave)
            setStatus(Downloading);
    }
    return QFrame::eventFilter(watched, event);
}

void FontDownloadRow::download()
{
    if (!m_font || m_task || FontSettings::downloadDir().exists(m_font->file))
        return;
    // Checked before any status change, so the row keeps the control it shows.
    if (!Transport::singleton) {
        ztcb::ToastLabel::showMessage(tr("Download failed."), nullptr, m_toastMs);
        return;
    }
    FontSettings* catalogue = FontSettings::instance();
    // After a click on the download button the pointer rests where the cancel button appears, so
    // that one comes first; leaving it reveals the pie.
    setStatus(CancelOffered);
    m_pie->setAngle(0);

    ztcb::DownloadResource resource;
    // Relative to the base address given to the task. Language "en" and file "a.ttf" give
    // "en/a.ttf?t=86400000". The query stays out of fileName, because onDownloadFinished() looks
    // for the bare name.
    resource.url = catalogue->fontLanguage(m_font->family) + QLatin1Char('/') + m_font->file
                   + QStringLiteral("?t=%1").arg(cacheBuster());
    resource.fileName = m_font->file;
    resource.bucketType = kFontBucketType;
    resource.size = m_font->size;
    m_task = new ztcb::DownloadResourcesTask(this, Transport::singleton, catalogue->url + QLatin1Char('/'), {resource},
                                             FontSettings::downloadDir().absolutePath(), false, 0, true, 0, 1);
    // Connected before start(), so that no early signal is missed.
    connect(m_task, &ztcb::DownloadResourcesTask::progress, this, &FontDownloadRow::onDownloadProgress);
    connect(m_task, &ztcb::Task::finished, this, &FontDownloadRow::onDownloadFinished);
    connect(m_task, &ztcb::Task::failed, this, &FontDownloadRow::onDownloadFailed);
    m_task->start();
}

void FontDownloadRow::cancel()
{
    if (m_task)
        m_task->terminate(); // reports failure 1000 at once, which releases the task
    setStatus(Downloadable);
}

void FontDownloadRow::onDownloadProgress(qint64 received, qint64 total)
{
    // Leaves a shown cancel button alone, since the pointer may be on it. While the popup is
    // closed neither control counts as visible, so the row turns to the pie and reopens with it.
    if (!m_pie->isVisible() && !m_cancelButton->isVisible() && m_task)
        setStatus(Downloading);
    // 250 of 1000 bytes give 90 degrees. A total of zero or less leaves the angle as it is and
    // avoids the division.
    if (total > 0)
        m_pie->setAngle(int(double(received) / total * kFullCircle));
}

void FontDownloadRow::onDownloadFinished()
{
    const QString path = FontSettings::downloadDir().absoluteFilePath(m_font->file);
    // Released before the installation, so isDownloading() is already false when onInstalled()
    // runs.
    releaseTask();
    if (FontSettings::instance()->installFont(*m_font, path)) {
        setObjectName(QStringLiteral("font_install"));
        // A changed object name alone does not make Qt apply the matching style rules again.
        repolish(this);
        showNewDot(true);
        onInstalled();
        return;
    }
    ztcb::ToastLabel::showMessage(tr("Install failed."), nullptr, m_toastMs);
    setStatus(Downloadable);
}

void FontDownloadRow::onDownloadFailed(int code, const QString&)
{
    // Only the partial file: the one under the font's own name may be another row's finished download.
    QFile::remove(partialFilePath());
    // Cancelling ends here too, and the user who asked for it needs no failure toast.
    if (code != ztcb::error_code::kCancelled)
        ztcb::ToastLabel::showMessage(tr("Download failed."), nullptr, m_toastMs);
    setStatus(Downloadable);
    releaseTask();
}

void FontDownloadRow::releaseTask()
{
    if (m_task) {
        // Called from the task's own signals, so the task must outlive the call: it is cut off
        // from the row first and deleted later. The null pointer then lets download() start again.
        disconnect(m_task, nullptr, this, nullptr);
        m_task->deleteLater();
    }
    m_task = nullptr;
}

QString FontDownloadRow::partialFilePath() const
{
    return FontSettings::downloadDir().absoluteFilePath(m_font->file + QStringLiteral(".tmp"));
}
