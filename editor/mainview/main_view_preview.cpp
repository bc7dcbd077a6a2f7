// Looking at the courseware as a learner does: the preview window, the player program and the phone app's QR code.

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/online_preview_dialog.h"
#include "editor/services/settings/player_start_url.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

constexpr char kPlayerProgram[] = "Ravinta";

} // namespace

void EditorMainView::preview(bool /*flag*/)
{
    m_editorView->stopActivities();
    m_currentCourseware->beginToSave();
    // The preview window shows the current story from its current page.
}

void EditorMainView::previewInPlayer()
{
    if (needPackage())
        packageCourseware([this] { startPlayer(); });
    else
        startPlayer();
}

void EditorMainView::startPlayer()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = QDir(folder).filePath(QString::fromLatin1(kPlayerProgram));
    if (!QFileInfo::exists(program))
        return;
    QProcess::startDetached(program, {player_start_url::forCourseware(m_currentCourseware->id())}, folder);
}

void EditorMainView::onlinePreview()
{
    if (!needPackage()) {
        showOnlinePreviewDialog();
        return;
    }
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Online preview"), tr("Courseware is not packaged, do you package it."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        packageCourseware([this] { showOnlinePreviewDialog(); });
}

void EditorMainView::showOnlinePreviewDialog()
{
    if (m_onlinePreviewDialog) {
        m_onlinePreviewDialog->showNormal();
        m_onlinePreviewDialog->raise();
        return;
    }
    m_onlinePreviewDialog = new OnlinePreviewDialog(m_currentCourseware, this);
    m_onlinePreviewDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_onlinePreviewDialog->resize(400, 265);
    m_onlinePreviewDialog->show();
    m_onlinePreviewDialog->activateWindow();
}
