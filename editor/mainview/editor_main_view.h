#pragma once

#include "editor/services/settings/open_courseware_args.h"
#include "webapi/task.h"

#include <QDateTime>
#include <QFrame>
#include <QKeySequence>
#include <QList>
#include <QPointer>

#include <functional>

class Courseware;
class EditorView;
class OnlinePreviewDialog;
class PageSnapshotGrab;
class PreviewView;
class Page;
class QLabel;
class ReadOnlyGuard;
class QCloseEvent;
class QMenuBar;
class QTimer;
class QUndoCommand;
class ResourceLibrary;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// The content of the main window while a courseware is edited: it holds the courseware and runs its life (new, open,
/// save, auto-save, close, packaging, backup, restore, preview), asks before unsaved work is lost and hosts the editor
/// workspace. One exists at a time; GUI thread only.
///
/// The main window creates it, hands it its menu bar (setupMenuBar) and asks prepareToClose() before it closes.
/// What the view needs of the window and the application it asks for with the request signals below, which the main
/// window connects; the window that it closes is its own top-level window.
class EditorMainView : public QFrame
{
    Q_OBJECT

public:
    explicit EditorMainView(QWidget* parent = nullptr);
    ~EditorMainView() override;

    /// The view that exists, or null.
    static EditorMainView* instance() { return instance_; }

    Courseware* currentCourseware() const { return m_currentCourseware; }
    Courseware* templateCourseware() const { return m_templateCourseware; }
    EditorView* editorView() const { return m_editorView; }

    /// Fills the main window's menu bar with the editor's menus. The menus live as long as the view.
    void setupMenuBar(QMenuBar* menuBar);

    // The open courseware

    /// True when the user settings hold a tenant and the user sign of their current courseware: the platform keeps
    /// it. Otherwise it is a local courseware.
    static bool isOnline();
    /// An old version or a courseware opened to be looked at: the view shows it read-only, and says so.
    static bool isPreviewMode();
    /// Modified work that a save would keep. Offline coursewares count too; preview mode never does.
    bool isCoursewareModified() const;
    /// Online, outside preview mode, with changes that have not been packaged.
    bool needPackage() const;
    /// Why there is nothing to package while `needPackage()` is false, in the user's words.
    QString noPackageReason() const;

    /// A new local courseware in a folder of its own; replaces the open one without asking.
    void newCourseware();
    /// The questions before another courseware replaces the open one: false when nothing may change (the same online
    /// courseware is open already, the user cancelled, or the save that the user asked for failed). It is judged by
    /// the open courseware's settings, so the caller adopts the new courseware's settings only after a true answer.
    bool prepareToReplace(const QString& nextId);
    /// prepareToReplace(), then loadCourseware(). A version below 0 is the latest.
    void openCourseware(const QString& id, int version);
    /// Replaces the open courseware by the one that the user settings now name, without asking.
    void loadCourseware(const QString& id, int version);
    void closeCourseware();

    /// The manual save; also stores the canvas settings.
    void saveCourseware();
    /// False when the window must stay open: the user cancelled, a save runs first, or the resource library still
    /// pushes. The event is then ignored.
    bool prepareToClose(QCloseEvent* event);
    /// Copies the canvas scale and panel sizes into the user settings (in memory).
    void saveUserSettings();

    /// Saves a modified online courseware in the background, at most once per change; the first call only starts the
    /// timer that calls it every ten minutes.
    void autoSave();
    void startAutoSave();
    /// Stops the timer and drops a running auto-save.
    void stopAutoSave();

    // Undo and redo on the editor's one stack

    void pushUndoCommand(QUndoCommand* command);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    /// The entries' texts, which name the step that each would take back or do again.
    QString undoText() const;
    QString redoText() const;
    /// The standard redo keys of this desktop, and Ctrl+Y, which editors on every desktop take for redo too.
    static QList<QKeySequence> redoKeys();

    // Thumbnails

    void grabPage(Page* page);
    void grabPages(const QList<int>& pageIds);

    // Dialogs that hang off the open courseware

    void showFindDialog();
    void showVersionsDialog();
    void showEffectLibraryDialog();
    /// Opens the library's window, centred on the main window, or brings it forward.
    void showResourceLibraryDialog();
    bool isResourceLibraryDialogVisible() const;
    ResourceLibrary* resourceLibrary() const { return m_resourceLibrary; }
    void showVariableManagerDialog();

    // Packaging, backup and restore

    /// Checks, saves when needed and packages. `onPackaged` runs after a successful packaging in place of the toast.
    void packageCourseware(const std::function<void()>& onPackaged = {});
    /// The checks before packaging, with their questions; true when it may go on.
    bool checkPackage();
    void backupCourseware();
    void restoreCourseware();
    void restoreCoursewareFromVersion(int version);

    // Looking at the courseware as a learner does

    /// Opens the preview window on the current page, or brings it forward there.
    void preview(bool flag);
    /// Packages when needed, then starts the player program.
    void previewInPlayer();
    void startPlayer();
    /// Where a new preview window goes: below and right of the main window, within the screen.
    static QRect previewGeometry(const QRect& mainWindow, const QRect& screen);
    void onlinePreview();
    void showOnlinePreviewDialog();
    /// Where the learner left the preview to edit: that page in front, the timeline at that time of its story.
    void editAtPreviewPlace(int storyIndex, int pageIndex, qint64 time);

    // Who edits the online courseware

    void getCurrentEditor();
    void kickCurrentEditor();

signals:
    // Requests that the main window answers.
    void openWizardRequested();
    void publishWizardRequested();
    void settingsDialogRequested();
    void updateCheckRequested();
    /// A recent courseware was chosen: the application opens it as it opens a start URL.
    void recentCoursewareRequested(const OpenCoursewareArgs& args);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static EditorMainView* instance_;

    void setupSettings();
    void setupUi();
    void setupShortcuts();

    void onOpenCoursewareFinished();
    void onOpenCoursewareFailed(int code, const QString& message);
    void initCourseware();
    /// Preview mode keeps the workspace read-only and names the version in the window.
    void showReadOnly(bool readOnly);
    void recordRecentCourseware();
    void resetClosedCourseware(Courseware& courseware);
    /// Asks whether unsaved work is saved before something replaces it, and saves it when asked to: false when the
    /// work must stay (the user cancelled, or the save failed).
    bool settleUnsavedWork();
    bool openLocalCourseware(const QString& id, int version);
    void openOnlineCourseware(int version);
    /// Asks for the new courseware's template; false when the user chose none.
    bool chooseTemplate();
    /// Runs the task behind a modal progress dialog, which owns it; returns when the task has ended. With
    /// `passTypingBack`, keys typed meanwhile reach the widget that had the keyboard, once the dialog has closed.
    void runTask(ztcb::Task& task, const QString& title, const QString& windowTitle, bool passTypingBack = false);
    void saveOnlineCourseware(bool closeAfterSave);
    /// True when the courseware is saved; a manual online save reports later and answers false here.
    bool internalSaveCourseware(bool closeAfterSave);
    bool saveLocalCourseware();
    void closeWindowSoon();
    /// Closes the library's window first, opening it when the library has unpushed changes, so that it asks to upload
    /// them; false while it stays open (its push runs, or the user keeps it).
    bool closeResourceLibraryDialog();
    /// Points the library's store at the editor's folders.
    void setResourceLibraryDirs();
    QRect libraryDialogGeometry() const;

    void updateWindowTitle();
    void onGetCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);
    void onKickCoursewareEditor(const ztcb::Request& request, const ztcb::Response& response);

    /// The story of one video, asked for when a new courseware takes the video template; false when the guide was
    /// cancelled. A run that fails or is cancelled adds nothing.
    bool makeVideoCourseware();
    void onRestoreCoursewareFinished();
    /// A page's name in the packaging questions: its story's number and its own, from 1.
    QString pageLabel(int storyIndex, int pageIndex) const;

    Courseware* m_templateCourseware = nullptr;
    Courseware* m_currentCourseware = nullptr;
    PageSnapshotGrab* m_snapshotGrab = nullptr;
    EditorView* m_editorView = nullptr;
    QLabel* m_readOnlyNotice = nullptr;
    ReadOnlyGuard* m_readOnlyGuard = nullptr;

    QPointer<PreviewView> m_previewView;
    QPointer<OnlinePreviewDialog> m_onlinePreviewDialog;
    ResourceLibrary* m_resourceLibrary = nullptr;
    QPointer<QWidget> m_resourceLibraryDialog;
    QPointer<ztcb::Task> m_autoSaveTask;

    QTimer* m_autoSaveTimer = nullptr; // Made by the first autoSave().
    QTimer* m_editorCheckTimer = nullptr;
    QDateTime m_lastAutoSaveTime;
    bool m_spaceAutoRepeat = false;
};
