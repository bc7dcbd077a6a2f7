#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

class CleanPoint;
class Courseware;
class EditorLock;
class QTimer;
class ResourceLibrary;

namespace unsent_save {
struct Conflict;
}

namespace ztcb {
class Task;
class TaskGroup;
} // namespace ztcb

/// The life of the courseware that the editor has open, with no widget of its own: it holds the courseware and its
/// template and runs new, open, close, save, auto-save and the check of who edits it on the platform. What needs the
/// user or the workspace it asks of its host, the main view. One exists at a time; GUI thread.
class CoursewareSession : public QObject
{
    Q_OBJECT

public:
    /// What the session asks of whoever shows the courseware. Each call returns once the user has answered.
    class Host
    {
    public:
        enum class SaveAnswer { Save, Discard, Keep };
        /// What is about to replace the unsaved work.
        enum class Replacement { Open, Restore };

        virtual ~Host() = default;
        /// Whether unsaved work is saved before `replacement` replaces it.
        virtual SaveAnswer askToSaveFirst(Replacement replacement) = 0;
        /// Whether a document that a newer editor wrote is opened all the same.
        virtual bool acceptNewerDocument() = 0;
        /// The template of a courseware without stories; false when the user chose none.
        virtual bool chooseTemplate() = 0;
        /// Tells something that the user acknowledges.
        virtual void warn(const QString& title, const QString& message) = 0;
        /// Runs `task` behind a modal progress window, which takes it, and returns when the task has ended. With
        /// `passTypingBack`, keys typed meanwhile reach the widget that had the keyboard.
        virtual void runTask(ztcb::Task& task, const QString& title, bool passTypingBack) = 0;
        /// The workspace shows the courseware, before its first story is chosen.
        virtual void showWorkspace() = 0;
        /// The workspace takes the stored canvas scale, once the first page is chosen.
        virtual void applyCanvasSettings() = 0;
        /// Whether the resource library's window is open, in which case an open does not pull the library.
        virtual bool isResourceLibraryOpen() const = 0;
        /// Both this computer's unsent save and the platform changed the courseware: true keeps the work here, to
        /// be saved on top of the platform's version, false opens the platform's version and discards it.
        virtual bool keepUnsentWork(const unsent_save::Conflict& conflict) = 0;
        /// The platform has a newer version than the one that the work here was made from, saved elsewhere: true saves
        /// the work here as the latest version, on top of that one, false keeps it here unsaved.
        virtual bool saveOverNewerVersion(int version, const QString& changedAt, const QString& editorName) = 0;
        /// The unsent work kept on this computer cannot be read: true sets it aside and opens the platform's
        /// version, false opens nothing.
        virtual bool openPlatformVersionInstead() = 0;
    };

    /// `resourceLibrary` is borrowed: an online open pulls it along, and it keeps its files in the editor's folders.
    CoursewareSession(Host& host, ResourceLibrary& resourceLibrary, QObject* parent = nullptr);
    ~CoursewareSession() override;

    const Courseware* courseware() const { return m_courseware; }
    const Courseware* templateCourseware() const { return m_templateCourseware; }
    /// The same, writable, for the courseware's life beside the session (packaging, backup, restore, versions,
    /// preview) and for the commands' construction; views read the const ones.
    Courseware* coursewareToEdit() { return m_courseware; }
    Courseware* templateCoursewareToEdit() { return m_templateCourseware; }

    /// True when the user settings hold a tenant and the user sign of their current courseware: the platform keeps
    /// it. Otherwise it is a local courseware.
    static bool isOnline();
    /// A courseware of the platform whose sign this run was not given, as one from the list of recent coursewares,
    /// which keeps no signs: the open asks the platform for a new one for the user whom it was opened for.
    static bool needsSign();
    /// An old version or a courseware opened to be looked at: it takes no changes.
    static bool isPreviewMode();
    /// Modified work that a save would keep. Offline coursewares count too; preview mode never does.
    bool isModified() const;
    /// Online, outside preview mode, with changes that have not been packaged.
    bool needPackage() const;

    /// A new local courseware in a folder of its own; replaces the open one without asking.
    void newCourseware();
    /// The questions before another courseware replaces the open one: false when nothing may change (the same online
    /// courseware is open already, the user cancelled, or the save that the user asked for failed). It is judged by
    /// the open courseware's settings, so the caller adopts the new courseware's settings only after a true answer.
    bool prepareToReplace(const QString& nextId);
    /// Asks whether unsaved work is saved before something replaces it, and saves it when asked to: false when the
    /// work must stay (the user cancelled, or the save failed).
    bool settleUnsavedWork(Host::Replacement replacement);
    /// Replaces the open courseware by the one that the user settings now name, without asking. A version below 0
    /// is the latest.
    void loadCourseware(const QString& id, int version);
    void closeCourseware();
    /// The end of every open: the document is shown and recorded among the recent ones.
    void finishOpen();

    /// The manual save. True when the courseware is saved; an online save reports later and answers false here.
    /// With `closeAfterSave`, saveFinished() asks the window to close.
    bool save(bool closeAfterSave);

    /// Saves a modified online courseware in the background, at most once per change; the first call only starts the
    /// timer that calls it every ten minutes.
    void autoSave();
    void startAutoSave();
    /// Stops the timer and drops a running auto-save.
    void stopAutoSave();

    EditorLock& lock() const { return *m_lock; }

signals:
    /// The open courseware goes; the workspace lets go of it first.
    void aboutToClose();
    void closed();
    /// A courseware is open and shown.
    void opened();
    /// A manual save has ended well; with `closing`, the window was to close after it.
    void saveFinished(bool closing);
    void autoSaveFinished();
    void autoSaveFailed();

private:
    void openOnline(int version);
    /// The task that gets the sign before `open` runs, and drops `open` from `group` when it fails.
    ztcb::Task* askForSign(ztcb::TaskGroup& group, ztcb::Task& open);
    bool openLocal(const QString& id, int version);
    void onOpenFailed(int code, const QString& message);
    void initCourseware();
    void recordRecentCourseware();
    void saveOnline(bool closeAfterSave);
    /// After a save that failed with `saveFailure`.
    void learnWhoHoldsIt(int saveFailure);
    bool saveLocal();
    void setResourceLibraryDirs();
    void removeViewedVersion();

    Host& m_host;
    ResourceLibrary& m_resourceLibrary;
    Courseware* m_templateCourseware = nullptr;
    Courseware* m_courseware = nullptr;
    EditorLock* m_lock = nullptr;
    CleanPoint* m_cleanPoint = nullptr;
    QPointer<ztcb::Task> m_autoSaveTask;
    QTimer* m_autoSaveTimer = nullptr; // Made by the first autoSave().
    QDateTime m_lastAutoSaveTime;
    /// The user chose this computer's unsent work over the platform's newer version during the running open.
    bool m_unsentWorkChosen = false;
    /// The folder of the version that was opened to be looked at: a copy of the platform's, which goes with it.
    QString m_viewedVersionDir;
};
