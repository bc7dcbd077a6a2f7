// Packaging with its checks, video coursewares, and the copies to and from local folders and server versions.

#include "base/widgets/dialog_with_buttons.h"
#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/message_board.h"
#include "editor/services/settings/user_settings.h"
#include "model/page.h"

#include <QDir>
#include <QFileDialog>

namespace {

/// Shorter pages cannot be packaged.
constexpr qint64 kMinPageDurationMs = 2000;

bool hasContent(const Page& page)
{
    if (page.model()->GetMediaResources().ContainsVideo() || !page.backgroundUrl().isEmpty())
        return true;
    const QList<Layer*>& layers = page.layers();
    return std::any_of(layers.begin(), layers.end(), [](const Layer* layer) { return !layer->elements().isEmpty(); });
}

/// Asks one of the packaging questions and answers the button pressed.
QMessageBox::StandardButton askPackage(QWidget* parent, const QString& message, const QStringList& pages,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                       const ztcb::DialogWithButtons::ButtonTexts& texts = {})
{
    ztcb::DialogWithButtons dialog(EditorMainView::tr("Package Courseware"), buttons, defaultButton, parent, texts);
    dialog.setWidget(new MessageBoard(message, pages.join(QLatin1Char(',')), &dialog));
    dialog.setFixedSize(400, 176);
    dialog.exec();
    return dialog.clickedButton();
}

} // namespace

QString EditorMainView::pageLabel(int storyIndex, int pageIndex) const
{
    return tr("%1.%2Page").arg(storyIndex + 1).arg(pageIndex + 1);
}

bool EditorMainView::checkPackage()
{
    QStringList tooShort, empty, hidden, notReady;
    const QList<Story*>& stories = m_currentCourseware->stories();
    for (int s = 0; s < stories.size(); ++s) {
        for (int p = 0; p < stories[s]->pageCount(); ++p) {
            const Page* page = stories[s]->findPageAt(p);
            const QString label = pageLabel(s, p);
            if (page->duration() < kMinPageDurationMs)
                tooShort << label;
            else if (!hasContent(*page))
                empty << label;
            if (page->containsHiddenElement())
                hidden << label;
            if (!page->isReady())
                notReady << label;
        }
    }
    if (!tooShort.isEmpty()) {
        askPackage(this, tr("Can't package, some pages' durations are less than 2s."), tooShort, QMessageBox::Ok,
                   QMessageBox::Ok, ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    if (!empty.isEmpty()
        && askPackage(this, tr("Some pages are no content, are you sure to package courseware?"), empty, yesNo,
                      QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!hidden.isEmpty()
        && askPackage(this, tr("Are you sure to package for some elements are hidden?They won't ouput."), hidden, yesNo,
                      QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    if (!notReady.isEmpty()) {
        askPackage(this, tr("some widgets not have exercises."), notReady, QMessageBox::Ok, QMessageBox::Ok,
                   ztcb::DialogWithButtons::knownButtonText());
        return false;
    }
    return true;
}

void EditorMainView::packageCourseware(const std::function<void()>& /*onPackaged*/)
{
    if (!checkPackage())
        return;
    // The platform's packaging tasks take over from here.
}

bool EditorMainView::makeVideoCourseware()
{
    return false;
}

void EditorMainView::backupCourseware()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select backup dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    if (!QDir(folder).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) {
        ztcb::Messagebox::warning(this, tr("Backup"), tr("Dir can't contain files."));
        return;
    }
}

void EditorMainView::restoreCourseware()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select courseware dir"), UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    if (!QDir(folder).exists(QStringLiteral("editor.xml"))) {
        ztcb::Messagebox::warning(this, tr("Restore"), tr("The dir doesn't contain courseware files."));
        return;
    }
}

void EditorMainView::restoreCoursewareFromVersion(int version)
{
    if (version < 0 || !isOnline() || m_currentCourseware->id().isEmpty())
        return;
}

void EditorMainView::onRestoreCoursewareFinished()
{
    onOpenCoursewareFinished();
    m_currentCourseware->setModified(true);
}
