#include "editor/app/application.h"

#include "base/logger.h"
#include "base/text_util.h"
#include "base/widgets/window_fit.h"
#include "editor/app/courseware_opener.h"
#include "editor/app/invalid_accessible.h"
#include "editor/app/main_window.h"
#include "editor/app/window_shade.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/packaging/courseware/get_pronunciations_task.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/services/account/local_account.h"
#include "editor/services/audio/local_audio_list.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/font_subset.h"
#include "editor/services/media/audio_level_cache.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/storage/local_storage.h"
#include "editor/services/style/style_manager.h"
#include "editor/table/table_components.h"
#include "editor/triggers/list/trigger_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/courseware_manager_dialog.h"
#include "editor/web/framework.h"
#include "editor/web/login_dialog.h"
#include "editor/web/transport.h"
#include "editor/widgets/dialogs/file_dialog_look.h"
#include "editor/widgets/dialogs/same_variables_question.h"
#include "editor/widgets/edits/placeholder_look.h"
#include "media/media_engine.h"
#include "model/util.h"
#include "player/core/initialize.h"
#include "webapi/web_engine_setup.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFileOpenEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QUrl>

namespace {

constexpr int kStartPageDelayMs = 50;
constexpr int kUpdateCheckDelayMs = 5;
constexpr int kLoginDialogWidth = 414;
constexpr int kLoginDialogHeight = 564;
constexpr int kMinRestoredWidth = 800;
constexpr int kMinRestoredHeight = 600;
/// How much of a restored window must stay on the desktop, in pixels.
constexpr int kDesktopMargin = 80;

const QString kPlayerProgram = QStringLiteral("Ravinta");

bool holdsControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString decoded(const QString& encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_appDir(QCoreApplication::applicationDirPath())
    , m_undoStack(new QUndoStack(this))
{
    setQuitOnLastWindowClosed(true);
    new ztcb::WindowFit(this);
    QAccessible::setActive(false);
    QAccessible::installFactory(&invalid_accessible::create);
    new Transport(this);
    new BIDataReporter(this);
    m_undoStack->setUndoLimit(undo_stack::kUndoLimit);
    undo_stack::install(m_undoStack);
    same_variables_question::install();
    picture_looks::install();
    ElementEffectItems::install();
    PageGraphicsView::setEffectLabelLookup(&EffectLabelItem::effectToSelect);
}

Application::~Application()
{
    undo_stack::install(nullptr);
    delete BIDataReporter::instance();
    delete Transport::singleton;
}

Application* Application::instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

int Application::run()
{
    OpenCoursewareArgs startArgs;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2) {
        const QUrl url(arguments.at(1), QUrl::TolerantMode);
        // This system sends no file-open events: a player address given at start goes on to the player.
        if (url.scheme().compare(QLatin1String("playerapp"), Qt::CaseInsensitive) == 0) {
            startPlayer(url);
            return 0;
        }
        parseUrl(url, startArgs);
        // A second click on a lesson's "Open in the editor" brings the window that has it to the front.
        if (courseware_opener::shownElsewhere(startArgs))
            return 0;
    }

    startServices();
    m_mainWindow = std::make_unique<MainWindow>();
    connect(m_mainWindow.get(), &MainWindow::openRequested, this,
            [this](const OpenCoursewareArgs& args) { openCourseware(args, true); });
    placeMainWindow();
    QDesktopServices::setUrlHandler(QStringLiteral("editorapp"), this, "openEditorAppUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("playerapp"), this, "openPlayerAppUrl");

    MainWindow* window = m_mainWindow.get();
    if (!startArgs.coursewareId.isEmpty())
        openCourseware(startArgs, false);
    else
        QTimer::singleShot(kStartPageDelayMs, window, &MainWindow::showStartPage);
    QTimer::singleShot(kUpdateCheckDelayMs, window, &MainWindow::autoCheckUpgrade);

    const int result = QApplication::exec();

    QDesktopServices::unsetUrlHandler(QStringLiteral("editorapp"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("playerapp"));
    stopServices();
    return result;
}

void Application::startServices()
{
    UserSettings::instance()->load();
    // The web engine starts with the first page that a view shows, not here.
    ztcb::web_engine_setup::configure({GlobalSettings::tempSubDir(QStringLiteral("WebCache")).absolutePath(),
                                       GlobalSettings::tempSubDir(QStringLiteral("WebStorage")).absolutePath(),
                                       QWebEngineSettings::AllowAllUnknownUrlSchemes});
    LocalAccount::instance_ = new LocalAccount;
    new Framework(this);
    (new LocalStorage(this))->open(GlobalSettings::tempDir().absoluteFilePath(QStringLiteral("local_storage.dat")));
    FontSettings::instance();
    // The canvas, thumbnails and Preview lay texts out as the package's fonts let the player lay them out.
    ztcb::text_util::setCutDownFamily(&font_subset::isCutDown);
    LocalAudioList::instance()->load(m_appDir.absoluteFilePath(GlobalSettings::instance()->soundEffectConfig));
    installTranslations();
    setStyleSheet(styleSheet() + StyleManager::loadStyleFolder(GlobalSettings::instance()->styleDir));
    installEventFilter(new FileDialogLook(this));
    installEventFilter(new PlaceholderLook(this));
    // The engines are linked in, so their path names no file.
    ztcm::MediaEngine::init(QString());
    ztcm::MediaEngine::setTrackFile(
        GlobalSettings::logDir().absoluteFilePath(ztcb::Logger::genLogFileName(QStringLiteral("media_engine"))));
    ztcp::Initialize(QString());
    new AudioLevelCache(5, 5, this);
    // Canvas items of the editors above the canvas join its item factory before the first page is shown.
    ElementDynamicPanelItem::registerItem();
    exercise_components::registerAll();
    table_components::registerAll();
    // Packaging fetches the system voice's pronunciations through the task that exercise editing made for it.
    GetPronunciationsTask::install();
    // So do the pages of the settings panel's tabs, before the first settings panel is made.
    EffectListWidget::registerPage();
    TriggerListWidget::registerPage();
}

void Application::installTranslations()
{
    QDir folder = m_appDir;
    if (!folder.cd(GlobalSettings::instance()->translatorsDir))
        return;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.suffix() != QLatin1String("qm"))
            continue;
        auto* translator = new QTranslator(this);
        if (translator->load(entry.absoluteFilePath())) {
            installTranslator(translator);
        } else {
            delete translator;
            qWarning().noquote() << "Failed to load language file" << entry.fileName();
        }
    }
}

void Application::placeMainWindow()
{
    const UserSettings& settings = *UserSettings::instance();
    if (settings.windowState == Qt::WindowMaximized) {
        m_mainWindow->showMaximized();
        return;
    }
    const QRect saved = settings.windowRect;
    const QScreen* screen = m_mainWindow->screen();
    // Placed before it shows, so that a placement saved on a larger screen is fitted into this one as it shows.
    if (screen && keepsSavedPlacement(saved, screen->availableGeometry()))
        m_mainWindow->setGeometry(saved);
    m_mainWindow->show();
}

bool Application::keepsSavedPlacement(const QRect& saved, const QRect& desktop)
{
    const bool fits = saved.width() >= kMinRestoredWidth && saved.height() >= kMinRestoredHeight;
    // A window against the desktop's left edge is on it, as after snapping it to the left half of the screen.
    const bool onDesktop = saved.top() >= 0 && saved.top() < desktop.bottom() - kDesktopMargin
                           && saved.left() >= desktop.left() && saved.left() < desktop.right() - kDesktopMargin;
    return fits && onDesktop;
}

void Application::stopServices()
{
    delete Framework::instance_;
    LocalAccount* account = LocalAccount::instance_;
    LocalAccount::instance_ = nullptr;
    delete account;
    delete LocalStorage::instance_;
    m_mainWindow.reset();
    delete AudioLevelCache::instance();
    ztcp::UnInitialize();
    ztcm::MediaEngine::uninit();
}

bool Application::parseUrl(const QUrl& url, OpenCoursewareArgs& args)
{
    if (url.scheme().compare(QLatin1String("editorApp"), Qt::CaseInsensitive) != 0)
        return false;
    // Split before decoding, so that an encoded "&" or "=" stays inside its value.
    const QStringList items = url.query(QUrl::FullyEncoded).split('&');
    if (items.size() < 2)
        return false;

    OpenCoursewareArgs parsed = args;
    parsed.preview = false;
    parsed.version = OpenCoursewareArgs::kLatestVersion;
    for (const QString& item : items) {
        const int equals = item.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = decoded(item.left(equals)).toLower();
        const QString value = decoded(item.mid(equals + 1));
        if (holdsControlCharacter(value))
            return false;
        if (key == QLatin1String("tenantid"))
            parsed.tenantId = value;
        else if (key == QLatin1String("coursewareid"))
            parsed.coursewareId = value;
        else if (key == QLatin1String("usersign"))
            parsed.userSign = value;
        else if (key == QLatin1String("callbackurl"))
            parsed.callbackUrl = value;
        else if (key == QLatin1String("env"))
            parsed.env = value.toInt();
        else if (key == QLatin1String("preview"))
            parsed.preview = value == QLatin1String("true");
        else if (key == QLatin1String("version"))
            parsed.version = value.toInt();
    }
    if (!ztc::util::IsPlainFileName(parsed.coursewareId.toStdString()))
        return false;
    args = parsed;
    return true;
}

bool Application::openCourseware(const OpenCoursewareArgs& args, bool fromUser)
{
    // An editor started on a lesson that another window shows ends, also when that window answered only after this
    // one's window had shown (it waits a second before it shows), unless it has opened another lesson meanwhile.
    std::function<void()> shownThere;
    if (!fromUser)
        shownThere = [this] {
            if (!hasOpenCourseware())
                quit();
        };
    return courseware_opener::open(m_mainWindow.get(), args, std::move(shownThere));
}

void Application::openLastCourseware()
{
    courseware_opener::openLast(m_mainWindow.get());
}

void Application::pushUndoCommand(QUndoCommand* command)
{
    if (command)
        m_undoStack->push(command);
}

int Application::showLoginDialog(bool flag)
{
    // The card stands over the window, which waits dimmed behind it.
    const auto shade = m_mainWindow ? std::make_unique<WindowShade>(m_mainWindow.get()) : nullptr;
    auto* dialog = new LoginDialog(flag, m_mainWindow.get());
    dialog->resize(kLoginDialogWidth, kLoginDialogHeight);
    const int result = dialog->exec();
    dialog->deleteLater();
    return result;
}

bool Application::prepareCourseware(const QString& id, int version)
{
    return courseware_folders::prepareCourseware(id, version);
}

QString Application::coursewareDir(const QString& id, int version)
{
    return courseware_folders::coursewareDir(id, version);
}

QString Application::coursewareResDir()
{
    return courseware_folders::coursewareResDir();
}

QString Application::currentMajorVersion()
{
    return app_version::currentMajorVersion();
}

QString Application::currentVersion()
{
    return app_version::currentVersion();
}

QString Application::buildDateTime()
{
    return app_version::buildDateTime();
}

void Application::openEditorAppUrl(const QUrl& url)
{
    OpenCoursewareArgs args;
    if (!parseUrl(url, args) || args.coursewareId.isEmpty())
        return;
    // The address carries no page of its own; the lesson keeps the page it was opened from, which Publish shows.
    args.publishUrl = CoursewareManagerDialog::lessonPageOf(url).toString();
    openCourseware(args, true);
}

void Application::openPlayerAppUrl(const QUrl& url)
{
    startPlayer(url);
}

bool Application::event(QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QApplication::event(event);
    const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
    if (url.isEmpty())
        return QApplication::event(event);

    if (url.scheme().compare(QLatin1String("playerapp"), Qt::CaseInsensitive) == 0) {
        // An editor started only to pass a player address on does not stay open.
        if (startPlayer(url) && m_mainWindow && !hasOpenCourseware())
            quit();
    } else {
        openEditorAppUrl(url);
    }
    event->accept();
    return true;
}

bool Application::startPlayer(const QUrl& url) const
{
    const QString program = m_appDir.absoluteFilePath(kPlayerProgram);
    if (m_appDir.exists(kPlayerProgram) && QProcess::startDetached(program, {url.toString()}, m_appDir.absolutePath()))
        return true;
    qWarning().noquote() << "The player cannot be started:" << program;
    return false;
}

bool Application::hasOpenCourseware() const
{
    const Courseware* courseware = m_mainWindow ? m_mainWindow->courseware() : nullptr;
    return courseware && !courseware->id().isEmpty();
}
