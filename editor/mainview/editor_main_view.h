#pragma once

#include "editor/mainview/session/courseware_session.h"
#include "editor/services/settings/open_courseware_args.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class Courseware;
class EditorView;
class ElementItem;
class ElementTextContentItem;
class InPlaceUndo;
class KeyHold;
class PackagingFlow;
class PageSnapshotGrab;
class Page;
class PreviewLauncher;
class QLabel;
class ReadOnlyGuard;
class QCloseEvent;
class QMenuBar;
class QUndoCommand;
class ResourceLibrary;
class ThumbnailKeeper;

/// The content of the main window while a courseware is edited: it hosts the editor workspace over the open
/// courseware, its menus, keys and dialogs, and asks before unsaved work is lost. The courseware's life (open, save,
/// auto-save, who edits it) is the session's below it; packaging and preview stand beside it. The menu bar and the
/// tool bar reach all of them through the operations here. One exists at a time; GUI thread only.
///
/// The main window creates it, hands it its menu bar (setupMenuBar) and asks prepareToClose() before it closes.
/// What the view needs of the window and the application it asks for with the request signals below, which the main
/// window connects; the window that it closes is its own top-level window.
class EditorMainView : public QFrame, private CoursewareSession::Host
{
    Q_OBJECT

public:
    explicit EditorMainView(QWidget* parent = nullptr);
    ~EditorMainView() override;

    /// The view that exists, or null.
    static EditorMainView* instance() { return instance_; }

    CoursewareSession& session() const { return *m_session; }
    const Courseware* currentCourseware() const { return m_session->courseware(); }
    const Courseware* templateCourseware() const { return m_session->templateCourseware(); }
    /// The same, writable, for the courseware's life and the commands' construction; views read the const one.
    Courseware* currentCoursewareToEdit() { return m_session->coursewareToEdit(); }
    EditorView* editorView() const { return m_editorView; }

    /// Fills the main window's menu bar with the editor's menus. The menus live as long as the view.
    void setupMenuBar(QMenuBar* menuBar);

    // The open courseware (CoursewareSession)

    static bool isOnline() { return CoursewareSession::isOnline(); }
    static bool isPreviewMode() { return CoursewareSession::isPreviewMode(); }
    bool isCoursewareModified() const { return m_session->isModified(); }
    bool needPackage() const { return m_session->needPackage(); }
    /// Why there is nothing to package while `needPackage()` is false, in the user's words.
    QString noPackageReason() const;

    void newCourseware();
    bool prepareToReplace(const QString& nextId) { return m_session->prepareToReplace(nextId); }
    /// prepareToReplace(), then loadCourseware(). A version below 0 is the latest.
    void openCourseware(const QString& id, int version);
    void loadCourseware(const QString& id, int version);
    void closeCourseware() { m_session->closeCourseware(); }

    /// The manual save; also stores the canvas settings.
    void saveCourseware();
    /// False when the window must stay open: the user cancelled, a save runs first, or the resource library still
    /// pushes. The event is then ignored.
    bool prepareToClose(QCloseEvent* event);
    /// Copies the canvas scale and panel sizes into the user settings (in memory).
    void saveUserSettings();

    void autoSave() { m_session->autoSave(); }
    void startAutoSave() { m_session->startAutoSave(); }
    void stopAutoSave() { m_session->stopAutoSave(); }

    // Undo and redo on the editor's one stack

    void pushUndoCommand(QUndoCommand* command);
    void undo();
    void redo();
    /// While a text box is edited, what the keys in it would do: its typing first, and nothing below the step at which
    /// editing began. Otherwise the stack's answers.
    bool canUndo() const;
    bool canRedo() const;
    /// The entries' texts, which name the step that each would take back or do again, as canUndo() and canRedo() see.
    QString undoText() const;
    QString redoText() const;

    // Thumbnails

    void grabPage(Page* page);
    void grabPages(const QList<int>& pageIds);
    /// What keeps each page's thumbnail a picture of it.
    const ThumbnailKeeper* thumbnails() const { return m_thumbnails; }

    // Dialogs that hang off the open courseware

    void showFindDialog();
    void showVersionsDialog();
    void showEffectLibraryDialog();
    /// Opens the library's window, centred on the main window, or brings it forward.
    void showResourceLibraryDialog();
    bool isResourceLibraryDialogVisible() const;
    ResourceLibrary* resourceLibrary() const { return m_resourceLibrary; }
    void showVariableManagerDialog();

    // Packaging, backup and restore (PackagingFlow)

    void packageCourseware(const std::function<void()>& onPackaged = {});
    bool checkPackage();
    void backupCourseware();
    void restoreCourseware();
    void restoreCoursewareFromVersion(int version);

    // Looking at the courseware as a learner does (PreviewLauncher)

    void preview(bool flag);
    void previewInPlayer();
    void startPlayer();
    void onlinePreview();
    void showOnlinePreviewDialog();

    // Who edits the online courseware (EditorLock)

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
    /// What canUndo(), canRedo() and their texts answer may have changed: a step of the stack, typing in the text box
    /// edited on the shown page, or its editing began or ended.
    void stepsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static EditorMainView* instance_;

    void setupSettings();
    void setupUi();
    void setupShortcuts();
    void followSession();

    // What the session asks of its host
    SaveAnswer askToSaveFirst(Replacement replacement) override;
    bool acceptNewerDocument() override;
    bool chooseTemplate() override;
    void warn(const QString& title, const QString& message) override;
    void runTask(ztcb::Task& task, const QString& title, bool passTypingBack) override;
    void showWorkspace() override;
    void applyCanvasSettings() override;
    bool isResourceLibraryOpen() const override { return isResourceLibraryDialogVisible(); }
    bool keepUnsentWork(const unsent_save::Conflict& conflict) override;
    bool saveOverNewerVersion(int version, const QString& changedAt, const QString& editorName) override;
    bool openPlatformVersionInstead() override;

    void onSessionClosing();
    void onOpened();
    /// Preview mode keeps the workspace read-only and names the version in the window.
    void showReadOnly(bool readOnly);
    /// While the platform records another editor of the online courseware, a line over the workspace says who, as
    /// the platform refuses every save from here until that editor is signed out.
    void showEditorLock();
    void closeWindowSoon();
    /// Closes the library's window first, opening it when the library has unpushed changes, so that it asks to upload
    /// them; false while it stays open (its push runs, or the user keeps it).
    bool closeResourceLibraryDialog();
    QRect libraryDialogGeometry() const;
    void updateWindowTitle();
    /// The element edited in place on the shown page, or null.
    ElementItem* editedItem() const;
    /// The text box edited on the shown page, whose own undo and redo the Edit menu offers; null when none is.
    const ElementTextContentItem* editedText() const;
    /// The undo of another editor open on the shown page that keeps steps of its own (a table's cell), or null.
    InPlaceUndo* inPlaceUndo() const;
    /// Follows the typing of the field that has the keys, of the text box or of the other editor edited now, for
    /// stepsChanged().
    void followEditedText();
    /// The canvas pictures the page that it shows, `now` or after its pause, and the thumbnail pass another page.
    void pictureWanted(Page* page, bool now);

    ResourceLibrary* m_resourceLibrary = nullptr;
    CoursewareSession* m_session = nullptr;
    std::unique_ptr<PackagingFlow> m_packaging;
    std::unique_ptr<PreviewLauncher> m_preview;
    PageSnapshotGrab* m_snapshotGrab = nullptr;
    ThumbnailKeeper* m_thumbnails = nullptr;
    QMetaObject::Connection m_editedTyping;
    QMetaObject::Connection m_inPlaceTyping;
    QMetaObject::Connection m_fieldTyping;
    EditorView* m_editorView = nullptr;
    QLabel* m_readOnlyNotice = nullptr;
    QLabel* m_lockNotice = nullptr;
    ReadOnlyGuard* m_readOnlyGuard = nullptr;
    QPointer<QWidget> m_resourceLibraryDialog;
    // Space plays or stops when tapped, not when held.
    KeyHold* m_space = nullptr;
};
