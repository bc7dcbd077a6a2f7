// The main view's share of the open courseware's life: what the session asks of the user and of the workspace, the
// titles and notices that follow it, and the questions before the window closes.

#include "base/courseware_info.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/packaging_flow.h"
#include "editor/mainview/preview_launcher.h"
#include "editor/mainview/progress_window.h"
#include "editor/mainview/read_only_guard.h"
#include "editor/mainview/session/editor_lock.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/dialogs/new_courseware_dialog.h"
#include "editor/services/settings/user_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kShortToastMs = 2000;
constexpr int kResultToastMs = 3000;
constexpr int kCloseDelayMs = 5;

// Failed leaves the switch for the shared last line, so a value outside the listed cases also
// reads as a failure. Without a default case, a compiler can warn when the enum grows.
QString kickOutcomeText(EditorLock::KickOutcome outcome)
{
    switch (outcome) {
    case EditorLock::KickOutcome::SignedOut:
        return EditorMainView::tr("Succeed in kicking current editor.");
    case EditorLock::KickOutcome::NobodyElse:
        return EditorMainView::tr("Nobody else is editing this courseware.");
    case EditorLock::KickOutcome::Failed:
        break;
    }
    return EditorMainView::tr("Failed to kick current editor.");
}

} // namespace

// Needs m_session to exist and should run once per session: these connections are not unique, so a
// second call would show each toast twice.
void EditorMainView::followSession()
{
    connect(m_session, &CoursewareSession::aboutToClose, this, &EditorMainView::onSessionClosing);
    // With nothing open the window names the program, also while a new courseware's template is being chosen.
    connect(m_session, &CoursewareSession::closed, this, [this] {
        setWindowTitle(tr("Velbor"));
        window()->setWindowTitle(tr("Velbor"));
    });
    connect(m_session, &CoursewareSession::opened, this, &EditorMainView::onOpened);
    // The flag tells an ordinary save from the one that prepareToClose() starts. An ordinary save
    // ends with a toast; the closing one goes on to close the window, which it had refused to do
    // until then.
    connect(m_session, &CoursewareSession::saveFinished, this, [this](bool closing) {
        if (closing)
            closeWindowSoon();
        else
            ztcb::ToastLabel::showMessage(tr("Finished saving."), this, kResultToastMs);
    });
    connect(m_session, &CoursewareSession::autoSaveFinished, this,
            [this] { ztcb::ToastLabel::showMessage(tr("Auto save finished."), this, kShortToastMs); });
    connect(m_session, &CoursewareSession::autoSaveFailed, this,
            [this] { ztcb::ToastLabel::showMessage(tr("Auto save failed."), this, kShortToastMs); });
    // Slots run in the order of their connection, so a change of editor updates the title first
    // and the notice after it.
    connect(&m_session->lock(), &EditorLock::editorChanged, this, &EditorMainView::updateWindowTitle);
    connect(&m_session->lock(), &EditorLock::editorChanged, this, &EditorMainView::showEditorLock);
    connect(&m_session->lock(), &EditorLock::kickFinished, this, [this](EditorLock::KickOutcome outcome) {
        ztcb::ToastLabel::showMessage(kickOutcomeText(outcome), this, kShortToastMs);
    });
}

// New and open

void EditorMainView::newCourseware()
{
    m_session->newCourseware();
}

// Asks before the open document is given up; when prepareToReplace() refuses, nothing is loaded
// and the present document stays.
void EditorMainView::openCourseware(const QString& id, int version)
{
    if (!prepareToReplace(id))
        return;
    loadCourseware(id, version);
}

// Loads without the question that openCourseware() asks first, so a caller that comes here
// directly must have settled what happens to the open work. An empty id is ignored.
void EditorMainView::loadCourseware(const QString& id, int version)
{
    if (id.isEmpty())
        return;
    m_session->loadCourseware(id, version);
}

// What the session asks

CoursewareSession::Host::SaveAnswer EditorMainView::askToSaveFirst(Replacement replacement)
{
    // Opening another lesson keeps to its two answers. A restore, chosen from a menu and perhaps by mistake, also
    // offers Cancel, which leaves everything as it was, as closing the box does.
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (replacement == Replacement::Restore)
        buttons |= QMessageBox::Cancel;
    const auto answer = ztcb::Messagebox::warning(this, tr("Velbor"), tr("Courseware is modified, do you save it?"),
                                                  buttons, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return SaveAnswer::Discard;
    // Whatever is neither Yes nor No counts as Keep, so neither a save nor a discard happens
    // without an explicit answer.
    if (answer != QMessageBox::Yes)
        return SaveAnswer::Keep;
    // The canvas scale and view sizes are recorded only on the way to a save; the other two
    // answers leave the settings untouched.
    saveUserSettings();
    return SaveAnswer::Save;
}

// Cancel is the default button and only Ok returns true, so pressing Enter by reflex does not
// accept the newer document.
bool EditorMainView::acceptNewerDocument()
{
    return ztcb::Messagebox::warning(this, tr("Prompt"), tr("You are editing a new version of the courseware!"),
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

// Returns true to keep the local work. Only an explicit No returns false, because that answer
// discards the unsent work.
bool EditorMainView::keepUnsentWork(const unsent_save::Conflict& conflict)
{
    // Times are shown on this computer's clock: 10:00 UTC reads 12:00 on a machine two hours
    // ahead. An invalid time gets words in its place, as formatting it would leave a gap in the
    // sentence.
    const auto shown = [](const QDateTime& time) {
        return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) : tr("an unknown time");
    };
    // Each arg() call fills every occurrence of the lowest place marker left. So %2, which stands
    // twice, takes one call, and the calls must keep the order %1, %2, %3, also when a translation
    // moves the markers about.
    const QString text =
        tr("The last save of this courseware on this computer, at %1, did not reach the platform, and the platform has "
           "a newer version of its own: version %2, changed at %3.\n\nKeep this computer's work to go on with it: the "
           "next save puts it on the platform, and version %2 stays among the versions. Keep the platform's version "
           "to open that one: the unsent work on this computer is then discarded.")
            .arg(shown(conflict.savedHere))
            .arg(conflict.platformVersion)
            .arg(shown(conflict.platformChangedAt));
    // Escape and the window's close keep both, as the work here is not sent until it is saved.
    return ztcb::Messagebox::question(this, tr("Unsent Work"), text, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes,
                                      {{QMessageBox::Yes, tr("Keep This Computer's Work")},
                                       {QMessageBox::No, tr("Keep the Platform's Version")}})
           != QMessageBox::No;
}

// Returns true only for an explicit Yes. This is the reverse of the test in keepUnsentWork(): here
// a dismissed box must mean that nothing is sent.
bool EditorMainView::saveOverNewerVersion(int version, const QString& changedAt, const QString& editorName)
{
    // The time arrives as ISO text; an empty or malformed string parses to an invalid QDateTime
    // and is then shown as an unknown time.
    const QDateTime time = QDateTime::fromString(changedAt, Qt::ISODate);
    const QString when =
        time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) : tr("an unknown time");
    const QString who = editorName.isEmpty() ? tr("someone") : editorName;
    const QString text =
        tr("Since this window opened the lesson, %1 saved it elsewhere as version %2, at %3.\n\nSave this window's "
           "work "
           "as the latest version: version %2 stays among the versions (File > Backup and Restore > Versions on the "
           "Platform). Or keep this work here unsaved, to look at version %2 first.")
            .arg(who)
            .arg(version)
            .arg(when);
    // Escape and the window's close keep the work here, where nothing is lost.
    return ztcb::Messagebox::question(this, tr("Newer Version"), text, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes,
                                      {{QMessageBox::Yes, tr("Save as Latest")}, {QMessageBox::No, tr("Keep Unsaved")}})
           == QMessageBox::Yes;
}

// True asks for the platform's version; any answer but Yes returns false.
bool EditorMainView::openPlatformVersionInstead()
{
    const QString text =
        tr("The work on this lesson kept on this computer cannot be read, so it cannot be opened.\n\nOpen the "
           "platform's latest version instead: unless it is empty, the unreadable file is kept in the lesson's folder "
           "as %1. Or open nothing, and leave the file as it is.")
            .arg(QString::fromLatin1(unsent_save::kSetAsideName));
    // Escape and the window's close open nothing, which changes nothing.
    return ztcb::Messagebox::question(
               this, tr("Unreadable Work"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
               {{QMessageBox::Yes, tr("Open the Platform's Version")}, {QMessageBox::No, tr("Open Nothing")}})
           == QMessageBox::Yes;
}

// Sets the aspect ratio of the courseware being made, so coursewareToEdit() must already be there.
// Returns false only when the template dialog itself is cancelled; each path that returns true has
// set a ratio.
bool EditorMainView::chooseTemplate()
{
    // Cancelling the video template's guide goes back to the choice of template, where the teacher was before it.
    for (;;) {
        // A fresh dialog for each round, so a return from the video guide starts the choice anew.
        NewCoursewareDialog dialog(this);
        dialog.resize(502, 292);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        switch (dialog.templateIndex()) {
        case NewCoursewareDialog::Ratio9To16:
            m_session->coursewareToEdit()->setAspectRatioMode(AspectRatioMode::Portrait);
            return true;
        case NewCoursewareDialog::VideoCourseware:
            // The ratio is set before the guide runs. If the guide is cancelled, Wide stays on the
            // courseware until the next choice sets its own.
            m_session->coursewareToEdit()->setAspectRatioMode(AspectRatioMode::Wide);
            if (m_packaging->makeVideoCourseware())
                return true;
            // Leaves the switch, not the loop, so the template dialog comes up again.
            break;
        // An index without a case of its own gets the wide format.
        default:
            m_session->coursewareToEdit()->setAspectRatioMode(AspectRatioMode::Wide);
            return true;
        }
    }
}

void EditorMainView::warn(const QString& title, const QString& message)
{
    ztcb::Messagebox::warning(this, title, message, QMessageBox::Ok);
}

void EditorMainView::runTask(ztcb::Task& task, const QString& title, bool passTypingBack)
{
    runInProgressWindow(task, title, title, this, passTypingBack);
}

void EditorMainView::showWorkspace()
{
    // onSessionClosing() hides the view, so a newly opened document finds it hidden here and it
    // takes the main view's present size. A view that is already out is not resized. isHidden()
    // looks at the view's own state, so the test also holds while the window around it is not on
    // screen.
    if (m_editorView->isHidden()) {
        m_editorView->resize(size());
        m_editorView->show();
    }
    // The workspace was hidden with the document that this one replaces, and the focus that its canvas had went on to
    // the next button of the window, where Space or Enter would press it. The teacher's keys go to the canvas.
    m_editorView->setFocus(Qt::OtherFocusReason);
}

// The reading half of saveUserSettings(). The stored scale counts only when adaptive scaling is
// off; otherwise the view works out its own.
void EditorMainView::applyCanvasSettings()
{
    const UserSettings& settings = *UserSettings::instance();
    if (settings.adaptiveScale)
        m_editorView->setAdaptiveScale();
    else
        m_editorView->setScale(settings.canvasScale);
}

// What follows the session

void EditorMainView::onOpened()
{
    const UserSettings& settings = *UserSettings::instance();
    if (isOnline()) {
        window()->setWindowTitle(currentCourseware()->name());
    } else {
        // Offline, the name comes from the user settings and not from the courseware, with the
        // program's name when none is stored.
        const QString name = settings.coursewareName.isEmpty() ? tr("Velbor") : settings.coursewareName;
        window()->setWindowTitle(name + tr("[Offline]"));
    }
    // Must follow the titles set above: for a read-only version this call replaces the window
    // title with one that names the version, and the plain name would otherwise overwrite it.
    showReadOnly(isPreviewMode());
    // The open's answer already names the platform's editor; the check that follows may name another.
    showEditorLock();
}

// Puts away what belongs to the document while the session is about to close it: the preview, the
// workspace, both notices and the snapshot work. The workspace stays hidden until showWorkspace()
// brings it back.
void EditorMainView::onSessionClosing()
{
    m_preview->closePreview();
    m_editorView->hide();
    showReadOnly(false);
    m_lockNotice->hide();
    m_snapshotGrab->stop();
}

// Switches the guard and the notice together, so the notice is up exactly when the guard is on.
// With false it returns before it reads the courseware, which lets onSessionClosing() call it
// during a close.
void EditorMainView::showReadOnly(bool readOnly)
{
    m_readOnlyGuard->setOn(readOnly);
    m_readOnlyNotice->setVisible(readOnly);
    if (!readOnly)
        return;
    const int version = UserSettings::instance()->version;
    // A negative version stands for the latest one: -1 gives "The latest version", 4 gives
    // "Version 4".
    const QString name = version < 0 ? tr("The latest version") : tr("Version %1").arg(version);
    m_readOnlyNotice->setText(
        tr("%1, opened to be looked at: it takes no changes. To work on it, restore it from the versions.").arg(name));
    // The two-argument arg() fills both markers in one pass, so a courseware name that itself
    // contains %2 is left as it is. Two chained calls would replace it.
    window()->setWindowTitle(tr("%1 (%2, read-only)").arg(currentCourseware()->name(), name));
}

// Works the notice out afresh from the present state, so it can be called at any time after an
// open, in any order with the lock's own signal. The notice needs all three conditions: online,
// not a read-only view, and the lock held by another.
void EditorMainView::showEditorLock()
{
    const bool held = isOnline() && !isPreviewMode() && m_session->lock().heldByAnother();
    m_lockNotice->setVisible(held);
    if (!held)
        return;
    // The lock can be held by someone whose name is empty, so the sentence then starts with a
    // general word.
    const QString editor = currentCourseware()->info().editorUserName;
    const QString who = editor.isEmpty() ? tr("Someone else") : editor;
    m_lockNotice->setText(tr("%1 is editing this courseware, so the platform takes no save from here. To work on it "
                             "here, use File > Sign Out the Other Editor.")
                              .arg(who));
}

// For a courseware named Fractions with no editor name, the title reads "Fractions (Editor:
// anonymous)".
void EditorMainView::updateWindowTitle()
{
    const QString name = currentCourseware()->info().editorUserName;
    setWindowTitle(currentCourseware()->name() + QLatin1Char(' ') + tr("(Editor: ")
                   + (name.isEmpty() ? tr("anonymous") : name) + QLatin1Char(')'));
}

// Save

void EditorMainView::saveCourseware()
{
    // Passes false where prepareToClose() passes true: the window stays open after this save.
    m_session->save(false);
    saveUserSettings();
}

void EditorMainView::closeWindowSoon()
{
    // The close runs from the event loop and not inside the session's saveFinished signal, so the
    // emitting code returns first. With the window as the timer's context, the call is dropped if
    // the window is destroyed in the meantime.
    QTimer::singleShot(kCloseDelayMs, window(), &QWidget::close);
}

// Copies the view's present state into the shared settings, where applyCanvasSettings() finds the
// scale at the next open. It reads the editor view, so it must run while that still exists.
void EditorMainView::saveUserSettings()
{
    UserSettings& settings = *UserSettings::instance();
    settings.adaptiveScale = m_editorView->isAdaptiveScale();
    settings.canvasScale = m_editorView->scale();
    settings.viewSizes = m_editorView->viewSizes();
}

// Closing the window

bool EditorMainView::prepareToClose(QCloseEvent* event)
{
    // A library dialog that does not close stops the window's close before anything else is
    // touched. Here as in the later refusals, the event is ignored and false returned together, so
    // the event and the caller agree.
    if (!closeResourceLibraryDialog()) {
        event->ignore();
        return false;
    }
    // Typing that nothing ended yet (a field still holding the keys, as the title bar's close leaves it) is the
    // teacher's work: it ends as a focus loss ends it, before the question whether to save.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Tested only after the focus is cleared, as ending the typing may be what modifies the
    // courseware.
    if (isCoursewareModified()) {
        ztcb::Messagebox box(tr("Prompt"), tr("Courseware is modified, do you save it?"),
                             QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save, this);
        // Not Save is a custom button without a standard code, and its handler ends the box with
        // reject(), as a cancel would. The flag tells the two apart. The handler may hold it by
        // reference because exec() returns before this scope ends.
        bool notSave = false;
        auto* notSaveButton = new QPushButton(tr("Not Save"));
        notSaveButton->setObjectName(QStringLiteral("normal"));
        notSaveButton->setFlat(true);
        connect(notSaveButton, &QPushButton::clicked, &box, [&notSave, &box] {
            notSave = true;
            box.reject();
        });
        box.insertButton(2, notSaveButton);
        box.exec();
        const auto answer = box.clickedButton();
        if (!notSave && answer == QMessageBox::Save) {
            // This close is refused while the save is under way; saveFinished with its closing
            // flag set then closes the window through closeWindowSoon(). If that signal does not
            // come, the window stays open with the work in it.
            m_session->save(true);
            event->ignore();
            return false;
        }
        // NoButton covers a box that was dismissed without a button, which counts as Cancel. After
        // this test only Not Save goes on to the close.
        if (!notSave && (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)) {
            event->ignore();
            return false;
        }
    }
    // From here the close goes ahead, either because nothing was modified or because the teacher
    // chose Not Save. The settings are still recorded in both cases, as they describe the view and
    // not the lesson.
    m_preview->closePreview();
    m_preview->lessonGoes();
    saveUserSettings();
    // Clears the current story while the courseware and its selection model still exist, so
    // whatever follows the selection can let go before they are torn down.
    currentCourseware()->selectionModel()->setCurrentStory(nullptr);
    return true;
}
