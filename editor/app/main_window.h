#pragma once

#include "editor/services/settings/open_courseware_args.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class CloseDuringOpen;
class Courseware;
class EditorMainView;
class LessonChannel;
class QUndoCommand;
class StartPageView;
class UpdateFlow;

/// The editor's one top-level window. It holds one view at a time (the editor, the video maker or an empty frame),
/// shows the start page over itself until something is opened, saves its placement when it closes and runs the
/// update checks. A close asked for while a lesson opens closes it once the open has ended. GUI thread.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class ViewType { None = 0, Editor = 1, Maker = 2, Empty = 3 };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The one main window; null while there is none.
    static inline MainWindow* instance_ = nullptr;

    /// The courseware that the editor view shows; null without an editor view.
    const Courseware* courseware() const;

    ViewType currentViewType() const { return m_viewType; }
    void makeCurrentView(ViewType type);

    void newCourseware();
    /// The editor view's answer; false without one.
    bool openCourseware(const QString& id, int version);
    /// Asks about the changes of the courseware now open before another one is adopted. False when the user
    /// cancelled or the save failed, so that nothing may change.
    bool prepareToOpen(const QString& id);
    void makeCoursewares();
    void showOpenWizard();
    void showPublishWizard();
    void showSettingDialog();
    void showStartPage();
    StartPageView* startPage() const;
    /// The lesson that this window holds against other editor windows of this user.
    LessonChannel& lessons() const { return *m_lessons; }
    /// The editor view, while the window shows one.
    EditorMainView* editorView() const;

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    /// Takes the command; a null one is not pushed.
    void pushUndoCommand(QUndoCommand* command);

    void autoCheckUpgrade();
    void checkUpgrade();
    UpdateFlow& updateFlow() const { return *m_updates; }

signals:
    /// A recent courseware was chosen; the application adopts and opens it.
    void openRequested(const OpenCoursewareArgs& args);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void closeStartPage();
    /// The login dialog; true when it was accepted.
    bool signIn();
    void connectEditorView();
    /// With a `lessonPage`, that page opens in a tab of its own beside the library.
    void runCoursewareManager(bool keepTabs, const QString& title, bool maximised, const QUrl& lessonPage = {});
    /// For another editor window: brings this one to the front when it shows the lesson of `key`.
    bool showLesson(const QString& key);

    UpdateFlow* m_updates;
    LessonChannel* m_lessons;
    QPointer<StartPageView> m_startPage;
    QPointer<EditorMainView> m_editorView;
    ViewType m_viewType = ViewType::None;
    /// While a lesson opens: the close that the teacher asks for meanwhile, which waits for the open's end.
    CloseDuringOpen* m_closeDuringOpen = nullptr;
};

Q_DECLARE_METATYPE(OpenCoursewareArgs)
