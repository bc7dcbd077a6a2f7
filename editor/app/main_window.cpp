/*
 * Swaps the central view, lays the start page over it, and routes opening, closing, undo and
 * update requests to the objects that do the work. Requests from the views and the start page
 * arrive as signals: some are handled here, while a recent courseware is passed on through
 * openRequested. Opening and closing share m_closeDuringOpen, which is set just while a load runs
 * and turns a close into a note to be acted on afterwards. The view and page pointers are
 * QPointers, so each use checks them or first makes what it needs.
 */
#include "editor/app/main_window.h"

#include "editor/app/application.h"
#include "editor/app/close_during_open.h"
#include "editor/app/keyboard_return.h"
#include "editor/app/lesson_channel.h"
#include "editor/app/main_menu_bar.h"
#include "editor/app/settings_dialog.h"
#include "editor/app/start_page_view.h"
#include "editor/app/update_flow.h"
#include "editor/document/courseware/courseware.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/videomaker/maker_account.h"
#include "editor/videomaker/maker_main_view.h"
#include "editor/web/courseware_list_view.h"
#include "editor/web/courseware_manager_dialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScreen>
#include <QTimer>
#include <QUndoStack>

namespace {

// The window opens at its least height and can shrink only in width, from 1280 to 1024.
constexpr QSize kInitialSize(1280, 768);
constexpr QSize kMinimumSize(1024, 768);
constexpr int kManagerMaxWidth = 1320;
constexpr int kManagerMaxHeight = 640;
// The result of showLoginDialog() that counts as signed in; any other value is taken as a refusal.
constexpr int kLoginAccepted = 1;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_updates(new UpdateFlow(this))
    , m_lessons(new LessonChannel([this](const QString& key) { return showLesson(key); }, this))
{
    instance_ = this;
    // Registers the argument type of openRequested by name, which Qt needs to copy it into a
    // queued call.
    qRegisterMetaType<OpenCoursewareArgs>();
    setWindowTitle(tr("Velbor"));
    setWindowIcon(QIcon(QStringLiteral(":/Velbor_win.ico")));
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);

    auto* menuBar = new MainMenuBar(this);
    connect(menuBar, &MainMenuBar::exitRequested, this, &QWidget::close);
    connect(menuBar, &MainMenuBar::updateRequested, this, &MainWindow::checkUpgrade);
    setMenuBar(menuBar);
    // m_viewType is still None here, so this is not taken for a repeat and the empty frame is
    // made.
    makeCurrentView(ViewType::Empty);
    new KeyboardReturn(this);

    auto* hourly = new QTimer(this);
    hourly->setInterval(UpdateFlow::kHourMs);
    connect(hourly, &QTimer::timeout, m_updates, &UpdateFlow::checkLatestVersion);
    hourly->start();
}

MainWindow::~MainWindow()
{
    // Clears the pointer only if it still names this window, so a window made later is not
    // forgotten when an older one goes.
    if (instance_ == this)
        instance_ = nullptr;
}

// Answers false, and leaves the window as it is, when no courseware with an id is open, in preview
// mode, or when the key differs. The key is built from the environment as well as the id, so the
// same id in another environment does not match.
bool MainWindow::showLesson(const QString& key)
{
    const Courseware* open = courseware();
    if (!open || open->id().isEmpty() || UserSettings::instance()->previewMode
        || LessonChannel::keyOf(static_cast<int>(GlobalSettings::instance()->environment), open->id()) != key)
        return false;
    // showNormal() is kept for a minimised window, because it would also undo a maximised one.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}

const Courseware* MainWindow::courseware() const
{
    return m_editorView ? m_editorView->currentCourseware() : nullptr;
}

EditorMainView* MainWindow::editorView() const
{
    return m_editorView.data();
}

// Asking for the view already shown does nothing. setCentralWidget() takes ownership of the new
// widget and disposes of the one before it, so no view may be kept by a plain pointer across a
// switch. The menu bar stays the same object throughout and is handed to each view to fill.
void MainWindow::makeCurrentView(ViewType type)
{
    if (type == m_viewType)
        return;
    m_viewType = type;
    if (type == ViewType::Editor) {
        if (m_editorView)
            return;
        m_editorView = new EditorMainView(this);
        setFocusProxy(m_editorView);
        setCentralWidget(m_editorView);
        m_editorView->setupMenuBar(menuBar());
        connectEditorView();
        return;
    }
    if (type == ViewType::Maker) {
        auto* maker = new MakerMainView([this] { return signIn(); }, this);
        connect(maker, &MakerMainView::updateRequested, this, &MainWindow::checkUpgrade);
        setFocusProxy(maker);
        setCentralWidget(maker);
        maker->setupMenuBar(menuBar());
        return;
    }
    // Types other than Editor and Maker end here, with a plain frame that stylesheets can find by
    // its name.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("main_client"));
    setCentralWidget(frame);
}

void MainWindow::connectEditorView()
{
    connect(m_editorView, &EditorMainView::openWizardRequested, this, &MainWindow::showOpenWizard);
    connect(m_editorView, &EditorMainView::publishWizardRequested, this, &MainWindow::showPublishWizard);
    connect(m_editorView, &EditorMainView::settingsDialogRequested, this, &MainWindow::showSettingDialog);
    connect(m_editorView, &EditorMainView::updateCheckRequested, this, &MainWindow::checkUpgrade);
    // Joined signal to signal: the window does not open the courseware itself.
    connect(m_editorView, &EditorMainView::recentCoursewareRequested, this, &MainWindow::openRequested);
}

void MainWindow::newCourseware()
{
    makeCurrentView(ViewType::Editor);
    m_editorView->newCourseware();
    // Without a template chosen nothing was made, and the teacher is back where a courseware is chosen.
    const Courseware* made = courseware();
    // The view keeps a courseware object even when nothing came of the request, so the story count
    // decides, not the pointer alone.
    if (made && made->storyCount() > 0)
        closeStartPage();
    else
        showStartPage();
}

// Loads through the editor view, making that view first if needed. A close that arrives during the
// load must not destroy the view under it, so closeEvent() only notes it and the close is repeated
// here afterwards.
bool MainWindow::openCourseware(const QString& id, int version)
{
    makeCurrentView(ViewType::Editor);
    bool closeAsked = false;
    // An open started from within another one uses the outer watch. closeAsked then stays false
    // here, and the outer call alone repeats the close.
    if (m_closeDuringOpen) {
        m_editorView->loadCourseware(id, version);
    } else {
        CloseDuringOpen watch(*this);
        // The watch lives on the stack, so the pointer is cleared below before the block ends;
        // closeEvent() would otherwise use a dead object.
        m_closeDuringOpen = &watch;
        // The questions about the courseware that was open came before its settings were replaced.
        m_editorView->loadCourseware(id, version);
        m_closeDuringOpen = nullptr;
        closeAsked = watch.asked();
    }
    // Once the steps of the open that are still queued have run, so that nothing is left half made.
    if (closeAsked)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    // A refused courseware leaves nothing open, and the teacher where a courseware is chosen.
    if (courseware() && courseware()->id().isEmpty())
        showStartPage();
    else
        closeStartPage();
    return true;
}

bool MainWindow::prepareToOpen(const QString& id)
{
    // Without an editor view there are no changes to ask about, so the answer is true at once.
    return !m_editorView || m_editorView->prepareToReplace(id);
}

// Signing in comes first: a cancelled login returns before the account is adopted or the view
// changes, and the start page stays up.
void MainWindow::makeCoursewares()
{
    if (!signIn())
        return;
    maker_account::adopt();
    makeCurrentView(ViewType::Maker);
    closeStartPage();
}

bool MainWindow::signIn()
{
    Application* application = Application::instance();
    // A missing application object counts as a refused login.
    return application && application->showLoginDialog(false) == kLoginAccepted;
}

void MainWindow::showOpenWizard()
{
    runCoursewareManager(true, tr("Open Courseware"), false);
}

void MainWindow::showPublishWizard()
{
    runCoursewareManager(false, tr("Publish Courseware"), true, QUrl(GlobalSettings::instance()->publishUrl));
}

void MainWindow::runCoursewareManager(bool keepTabs, const QString& title, bool maximised, const QUrl& lessonPage)
{
    CoursewareManagerDialog dialog(keepTabs, this);
    dialog.setWindowTitle(title);
    // The open lesson's own page, where it is published, beside the library.
    if (lessonPage.isValid() && !lessonPage.isEmpty())
        dialog.listView()->showLessonPage(lessonPage);
    // A window without a screen falls back on the initial size, so the limits below still have
    // something to work with.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(QPoint(), kInitialSize);
    // The window system frames the dialog as it frames this window, and the frame is on the screen too.
    const QSize frame = frameGeometry().size() - geometry().size();
    // The frame is taken off because resize() sets the size without it. With 1280 by 672 available
    // and a frame of 16 by 39, the dialog gets 1264 by 633; on a large screen the maxima of 1320
    // and 640 apply.
    dialog.resize(qMin(available.width() - frame.width(), kManagerMaxWidth),
                  qMin(available.height() - frame.height(), kManagerMaxHeight));
    if (maximised) {
        // exec() makes a dialog modal only as it shows it: shown maximised first, it left this window open to clicks.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.showMaximized();
    }
    dialog.exec();
}

void MainWindow::showSettingDialog()
{
    SettingsDialog dialog(courseware(), this);
    dialog.exec();
}

StartPageView* MainWindow::startPage() const
{
    return m_startPage.data();
}

// The page is a plain child outside any layout, so it is sized by hand to cover the window and
// raised above the central view. An existing page is reused, which keeps the signals connected
// once.
void MainWindow::showStartPage()
{
    if (!m_startPage) {
        m_startPage = new StartPageView(this);
        connect(m_startPage, &StartPageView::newRequested, this, &MainWindow::newCourseware);
        connect(m_startPage, &StartPageView::makeRequested, this, &MainWindow::makeCoursewares);
        connect(m_startPage, &StartPageView::openWizardRequested, this, &MainWindow::showOpenWizard);
        connect(m_startPage, &StartPageView::recentRequested, this, &MainWindow::openRequested);
    }
    m_startPage->resize(size());
    m_startPage->show();
    m_startPage->raise();
}

// Often runs inside a signal of the page itself, as when newRequested leads to newCourseware(), so
// the page is hidden now and deleted later. Clearing the pointer lets showStartPage() make a fresh
// page even before the old one is gone.
void MainWindow::closeStartPage()
{
    if (!m_startPage)
        return;
    m_startPage->hide();
    m_startPage->deleteLater();
    m_startPage = nullptr;
}

bool MainWindow::canUndo() const
{
    // The current stack may be null, which reads as nothing to undo; redo and the two actions
    // below check it the same way.
    const QUndoStack* stack = undo_stack::current();
    return stack && stack->canUndo();
}

bool MainWindow::canRedo() const
{
    const QUndoStack* stack = undo_stack::current();
    return stack && stack->canRedo();
}

void MainWindow::undo()
{
    if (QUndoStack* stack = undo_stack::current())
        stack->undo();
}

void MainWindow::redo()
{
    if (QUndoStack* stack = undo_stack::current())
        stack->redo();
}

void MainWindow::pushUndoCommand(QUndoCommand* command)
{
    if (command)
        undo_stack::push(command);
}

void MainWindow::autoCheckUpgrade()
{
    m_updates->autoCheckUpgrade();
}

void MainWindow::checkUpgrade()
{
    m_updates->checkUpgrade();
}

// Keeps the start page covering the window, as no layout does it.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_startPage) {
        m_startPage->resize(size());
        m_startPage->raise();
    }
}

// Three stages in a fixed order: a close during an open is put off, the editor view may refuse,
// and only then is the placement saved and the program ended.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeDuringOpen) {
        m_closeDuringOpen->ask();
        event->ignore();
        return;
    }
    // The event goes to the view because this method does not ignore it on a refusal; the view's
    // handling of it decides. Nothing has been saved at this point.
    if (m_editorView && !m_editorView->prepareToClose(event))
        return;
    UserSettings& settings = *UserSettings::instance();
    // Only the maximised flag is kept, so a window closed while minimised or full screen is stored
    // as a normal one.
    settings.windowState = windowState() & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    // A maximised window keeps the place that it goes back to.
    settings.windowRect = isMaximized() ? normalGeometry() : geometry();
    settings.save();
    QMainWindow::closeEvent(event);
    // Ends the event loop explicitly, so the program does not run on because some other window is
    // still open.
    QCoreApplication::quit();
}
