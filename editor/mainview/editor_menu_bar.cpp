#include "editor/mainview/editor_menu_bar.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/mainview/shortcut_setting_widget.h"
#include "editor/mainview/video_compress_dialog.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/packaging/media/export_video_task.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/system.h"
#include "editor/web/transport.h"
#include "editor/widgets/text/typing_undo.h"
#include "model/util.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidgetAction>

namespace {

/// The platform's type for a template, which is published rather than packaged.
constexpr int kTemplateCoursewareType = 101;
constexpr int kDownloadRetries = 1;
constexpr int kDownloadedToastMs = 4000;
constexpr char kVideoSuffix[] = "mp4";

const Courseware* openCourseware()
{
    EditorMainView* main = EditorMainView::instance();
    return main ? main->currentCourseware() : nullptr;
}

/// What the file dialog offers as the video's name: the lesson's, in the folder chosen last.
QString proposedVideoPath(const Courseware& courseware)
{
    const QString folder = UserSettings::instance()->previousDir;
    const QString name = courseware.name().trimmed();
    const QString file = name + QLatin1Char('.') + QLatin1String(kVideoSuffix);
    if (name.isEmpty() || !ztc::util::IsPlainFileName(file.toStdString()))
        return folder;
    return QDir(folder).filePath(file);
}

const Page* currentPage()
{
    const Courseware* courseware = openCourseware();
    return courseware ? courseware->selectionModel()->currentPage() : nullptr;
}

} // namespace

EditorMenuBar::EditorMenuBar(QMenuBar* menuBar, EditorView* view, EditorMainView* mainView)
    : QObject(mainView)
    , m_menuBar(menuBar)
    , m_view(view)
    , m_mainView(mainView)
{
    m_menuBar->clear();
    setupFileMenu();
    setupEditMenu();
    setupInsertMenu();
    setupSettingMenu();
    setupToolsMenu();
    setupWindowMenu();
    setupHelpMenu();
}

QMenu* EditorMenuBar::addMenu(const QString& title)
{
    auto* menu = new QMenu(title, m_menuBar);
    menu->setToolTipsVisible(true);
    m_menuBar->addMenu(menu);
    return menu;
}

void EditorMenuBar::enableOrSayWhy(QAction* action, bool enabled, const QString& why)
{
    action->setEnabled(enabled);
    action->setToolTip(enabled ? QString() : why);
}

void EditorMenuBar::enableOrSayWhy(QMenu* menu, bool enabled, const QString& why)
{
    menu->setEnabled(enabled);
    menu->menuAction()->setToolTip(enabled ? QString() : why);
}

QString EditorMenuBar::notOnPlatform()
{
    return tr("Only a courseware opened from the platform has this.");
}

QString EditorMenuBar::lookedAt()
{
    return tr("A version opened to be looked at cannot be changed or sent.");
}

QString EditorMenuBar::noCourseware()
{
    return tr("No courseware is open.");
}

void EditorMenuBar::onShow(QMenu* menu, Refresh refresh)
{
    connect(menu, &QMenu::aboutToShow, this, std::move(refresh));
}

QAction* EditorMenuBar::addAction(QMenu* menu, const QString& text, std::function<void()> triggered)
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, std::move(triggered));
    return action;
}

bool EditorMenuBar::hasId() const
{
    const Courseware* courseware = openCourseware();
    return courseware && !courseware->id().isEmpty();
}

bool EditorMenuBar::isTemplate() const
{
    const Courseware* courseware = openCourseware();
    return courseware && courseware->info().coursewareType == kTemplateCoursewareType;
}

// File

void EditorMenuBar::setupFileMenu()
{
    QMenu* menu = addMenu(tr("File(&F)"));
    EditorMainView* main = m_mainView;
    const bool online = EditorMainView::isOnline();

    QAction* open = addAction(menu, tr("Open"), [main] { emit main->openWizardRequested(); });
    open->setShortcut(QKeySequence::Open);
    open->setShortcutContext(Qt::WindowShortcut); // The only road to the key on this platform.

    auto* recent = new QMenu(tr("Recent Coursewares"), m_menuBar);
    recent->setObjectName(QStringLiteral("recent_coursewares"));
    menu->addMenu(recent);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { addRecentCoursewares(recent); });

    QAction* save = addAction(menu, tr("Save"), [main] { main->saveCourseware(); });
    save->setShortcut(QKeySequence::Save);
    save->setShortcutContext(Qt::WidgetShortcut);
    save->setEnabled(online);

    auto* backup = new QMenu(tr("Backup and recovery"), m_menuBar);
    backup->setToolTipsVisible(true);
    menu->addMenu(backup);
    QAction* versions = addAction(backup, tr("Backup and recovery online"), [main] { main->showVersionsDialog(); });
    versions->setEnabled(online);
    addAction(backup, tr("Backup to local"), [main] { main->backupCourseware(); });
    QAction* restore = addAction(backup, tr("Restore from local"), [main] { main->restoreCourseware(); });

    auto* exportMenu = new QMenu(tr("Export"), m_menuBar);
    exportMenu->setToolTipsVisible(true);
    menu->addMenu(exportMenu);
    QAction* exportVideo = exportMenu->addAction(tr("Export Video"));
    exportVideo->setEnabled(false);
    connect(exportVideo, &QAction::triggered, this, &EditorMenuBar::onExportAsVideo, Qt::QueuedConnection);

    menu->addSeparator();
    QAction* package = addAction(menu, tr("Package"), [this] { onPackageTriggerred(); });
    package->setShortcut(QKeySequence(QStringLiteral("CTRL+P"), QKeySequence::NativeText));
    package->setShortcutContext(Qt::WidgetShortcut);
    package->setEnabled(online);
    QAction* publish = addAction(menu, tr("Publish"), [main] { emit main->publishWizardRequested(); });
    publish->setEnabled(online);
    QAction* player = addAction(menu, tr("View in player"), [main] { main->previewInPlayer(); });
    player->setEnabled(online);

    menu->addSeparator();
    QAction* download = addAction(menu, tr("Download Primary Medias"), [this] { onDownloadPrimaryMedias(); });
    QAction* kick = addAction(menu, tr("Kick Editor"), [main] { main->kickCurrentEditor(); });

    menu->addSeparator();
    QAction* exit = addAction(menu, tr("Exit"), [main] { main->window()->close(); });
    exit->setShortcut(QKeySequence::Quit);
    exit->setShortcutContext(Qt::WindowShortcut);

    onShow(menu, [=] {
        const bool online = EditorMainView::isOnline();
        const bool id = hasId();
        const bool isTemplate = this->isTemplate();
        enableOrSayWhy(recent, !UserSettings::instance()->recentCoursewares.isEmpty(),
                       tr("No courseware has been opened yet."));
        const QString notOnPlatform = EditorMenuBar::notOnPlatform();
        const QString noTemplate = isTemplate ? tr("A template has no such step.") : notOnPlatform;
        enableOrSayWhy(save, main->isCoursewareModified(), tr("Every change is saved."));
        enableOrSayWhy(backup, id, noCourseware());
        enableOrSayWhy(versions, online, notOnPlatform);
        enableOrSayWhy(exportMenu, id, noCourseware());
        enableOrSayWhy(exportVideo, id && UserRights::isEditorOfExporter(UserSettings::instance()->editorUser.toInt()),
                       tr("Your account may not export videos."));
        // A courseware that is open to be looked at takes nothing in and sends nothing out.
        const bool readOnly = EditorMainView::isPreviewMode();
        const QString lookedAt = EditorMenuBar::lookedAt();
        enableOrSayWhy(restore, !readOnly, lookedAt);
        const QString notNow = readOnly ? lookedAt : notOnPlatform;
        enableOrSayWhy(package, !readOnly && main->needPackage(),
                       readOnly || !online ? notNow : tr("The courseware is packaged as it stands."));
        package->setText(isTemplate ? tr("Publish template") : tr("Package"));
        enableOrSayWhy(publish, !readOnly && !isTemplate && online, readOnly ? lookedAt : noTemplate);
        enableOrSayWhy(player, !readOnly && !isTemplate && online, readOnly ? lookedAt : noTemplate);
        enableOrSayWhy(download, canDownloadPrimaryMedias(), online ? whyNoDownload() : notOnPlatform);
        enableOrSayWhy(kick, !readOnly && online, notNow);
    });
}

void EditorMenuBar::addRecentCoursewares(QMenu* menu)
{
    menu->clear();
    for (const OpenCoursewareArgs& record : std::as_const(UserSettings::instance()->recentCoursewares)) {
        // A lesson opened offline has no name from the platform; its id is what the teacher knows it by.
        QAction* action =
            menu->addAction(record.coursewareName.isEmpty() ? record.coursewareId : record.coursewareName);
        EditorMainView* main = m_mainView;
        connect(action, &QAction::triggered, main, [main, record] { emit main->recentCoursewareRequested(record); });
    }
}

QList<ztcb::DownloadResource> EditorMenuBar::primaryMediaDownloads(const Story& story)
{
    QList<ztcb::DownloadResource> downloads;
    for (int i = 0; i < story.primaryMediaCount(); ++i) {
        const MediaResource clip = story.primaryMediaAt(i);
        const QString name = clip.genResId();
        if (name.isEmpty())
            continue;
        QString fileName;
        if (clip.type() == ztc::MediaType::Video)
            fileName = name + QStringLiteral(".mp4");
        else if (clip.type() == ztc::MediaType::Audio)
            fileName = name + QStringLiteral(".mp3");
        else
            continue;
        // The name comes from the platform and becomes both an address and a file in the chosen folder.
        if (!ztc::util::IsPlainFileName(fileName.toStdString())) {
            qWarning().noquote() << "A primary media clip has a file name that is not plain and is skipped:" << name;
            continue;
        }
        downloads.append({fileName, fileName, 0, 0});
    }
    return downloads;
}

bool EditorMenuBar::canDownloadPrimaryMedias() const
{
    if (!EditorMainView::isOnline())
        return false;
    const Courseware* courseware = openCourseware();
    const Story* story = courseware ? courseware->selectionModel()->currentStory() : nullptr;
    if (!story)
        return false;
    for (int i = 0; i < story->primaryMediaCount(); ++i)
        if (!story->primaryMediaAt(i).genResId().isEmpty())
            return true;
    return false;
}

QString EditorMenuBar::whyNoDownload()
{
    const Courseware* courseware = openCourseware();
    const Story* story = courseware ? courseware->selectionModel()->currentStory() : nullptr;
    // What can be downloaded are the files that packaging made of the story's clips; pages can have clips before.
    if (story && (story->hasPrimaryMedia() || story->primaryMediaCount() > 0))
        return tr("The narration and video have not been packaged for download yet.");
    return tr("This story has no narration or video.");
}

void EditorMenuBar::onDownloadPrimaryMedias()
{
    const Courseware* courseware = openCourseware();
    const Story* story = courseware ? courseware->selectionModel()->currentStory() : nullptr;
    if (!story)
        return;
    const QList<ztcb::DownloadResource> downloads = primaryMediaDownloads(*story);
    if (downloads.isEmpty())
        return;
    QWidget* window = m_mainView->window();
    // Where the teacher last chose a folder, as the backup does, rather than the program's own folder.
    const QString folder =
        QFileDialog::getExistingDirectory(window, tr("Download Primary Medias", "title"),
                                          UserSettings::instance()->previousDir, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    UserSettings::instance()->previousDir = folder;
    const QString base = QStringLiteral("%1%2/primary/%3/")
                             .arg(GlobalSettings::instance()->currentUrls().resourceUrl,
                                  UserSettings::instance()->tenantId, courseware->id());
    auto* task = new ztcb::DownloadResourcesTask(this, Transport::singleton, base, downloads, folder, true, 0, true, 0,
                                                 kDownloadRetries);
    // The dialog runs until the files are there, and tells a failure itself; a download that ends says where they are.
    connect(task, &ztcb::Task::finished, m_mainView, [main = m_mainView, folder] {
        ztcb::ToastLabel::showMessage(tr("Primary medias downloaded to %1.").arg(QDir::toNativeSeparators(folder)),
                                      main, kDownloadedToastMs);
    });
    auto* progress = new TaskProgressDialog(*task, tr("Download Primary Medias", "title"), window);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->start();
}

void EditorMenuBar::onPackageTriggerred()
{
    m_mainView->packageCourseware();
}

void EditorMenuBar::onExportAsVideo()
{
    EditorMainView* main = m_mainView;
    QFileDialog chooser(
        main, tr("Export as video"), proposedVideoPath(*main->currentCourseware()),
        ztcb::util::namedFilter(tr("Video", "file type"), QStringLiteral("*.") + QLatin1String(kVideoSuffix)));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // The video's kind is read from its suffix; the dialog adds it to a name typed without one before it asks
    // whether to replace a file of that name.
    chooser.setDefaultSuffix(QLatin1String(kVideoSuffix));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().constFirst();
    UserSettings::instance()->previousDir = QFileInfo(path).absolutePath();
    auto* task = new ExportVideoTask(main->currentCoursewareToEdit(), path, this);
    bool exported = false;
    connect(
        task, &ztcb::Task::finished, this, [&exported] { exported = true; }, Qt::DirectConnection);
    auto* progress = new TaskProgressDialog(*task, tr("Export as video"), main);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->start();
    if (!exported)
        return; // The progress dialog has told why.

    ztcb::Messagebox box(tr("Export as video"), tr("Succeed in exporting as video."), QMessageBox::Ok, QMessageBox::Ok,
                         main);
    auto* open = new QPushButton(tr("Open video location"));
    open->setObjectName(QStringLiteral("normal"));
    open->setFlat(true);
    connect(open, &QPushButton::clicked, &box, [path] { util::showFileInFolder(path); });
    box.insertButton(1, open);
    box.exec();
}

// Edit

void EditorMenuBar::setupEditMenu()
{
    QMenu* menu = addMenu(tr("Edit(&E)"));
    // Its Undo and Redo act on the typing in a field or on the canvas, which its opening does not end.
    TypingUndo::markActingOnTyping(*menu);
    EditorMainView* main = m_mainView;
    QAction* undo = addAction(menu, tr("Undo"), [main] { main->undo(); });
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetShortcut);
    QAction* redo = addAction(menu, tr("Redo"), [main] { main->redo(); });
    redo->setShortcuts(TypingUndo::redoKeys());
    redo->setShortcutContext(Qt::WidgetShortcut);
    menu->addSeparator();
    QAction* find = addAction(menu, tr("Find"), [main] { main->showFindDialog(); });
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetShortcut);
    onShow(menu, [=] {
        enableOrSayWhy(undo, main->canUndo(), tr("There is no step to undo."));
        undo->setText(main->undoText());
        enableOrSayWhy(redo, main->canRedo(), tr("There is no undone step to redo."));
        redo->setText(main->redoText());
        enableOrSayWhy(find, main->currentCourseware()->storyCount() > 0, tr("There are no pages to find."));
    });
}

// Insert

void EditorMenuBar::setupInsertMenu()
{
    QMenu* menu = addMenu(tr("Insert(&I)"));
    EditorView* view = m_view;
    const auto addElement = [view](const char* type, const char* subType = "") {
        return [view, type, subType] { view->addElement(QString::fromLatin1(type), QString::fromLatin1(subType)); };
    };
    QList<QObject*> pageEntries; // Enabled exactly when there is a current page.

    pageEntries << addAction(menu, tr("Text"), addElement("text"));

    // A picker in a menu: the pick closes the whole Insert menu.
    const auto addPicker = [this, menu, &pageEntries](const QString& title, QWidget* picker) {
        auto* submenu = new QMenu(title, menu);
        picker->setObjectName(QStringLiteral("menu_item"));
        picker->ensurePolished();
        picker->adjustSize();
        auto* action = new QWidgetAction(this);
        action->setDefaultWidget(picker);
        submenu->addAction(action);
        menu->addMenu(submenu);
        pageEntries << submenu;
    };
    auto* shapes = new ShapeSelectorWidget(m_menuBar);
    connect(shapes, &ShapeSelectorWidget::clicked, this, [menu, view](const QString& name) {
        menu->hide();
        view->addElement(name, {});
    });
    addPicker(tr("Shape"), shapes);
    auto* tables = new TableTemplateWidget(m_menuBar);
    connect(tables, &TableTemplateWidget::clicked, this, [menu, view](int templateId) {
        menu->hide();
        view->addTableElement(templateId);
    });
    addPicker(tr("Table"), tables);

    pageEntries << addAction(menu, tr("Image"), [view] { view->addImageElement(); });

    auto* media = new QMenu(tr("Media"), menu);
    addAction(media, tr("Audio"), [view] { view->addMediaElement(QStringLiteral("audio")); });
    addAction(media, tr("Video"), [view] { view->addMediaElement(QStringLiteral("video")); });
    addAction(media, tr("Surface"), addElement("videoSurface"));
    menu->addMenu(media);
    pageEntries << media;

    auto* control = new QMenu(tr("Control"), menu);
    control->setToolTipsVisible(true);
    QAction* dynamicPanel = addAction(control, tr("DynamicPanel"), addElement("dynamicPanel"));
    addAction(control, tr("Oral"), addElement("oralControl"));
    addAction(control, tr("TextInput"), addElement("inputText"));
    addAction(control, tr("NumberInput"), addElement("digitalInput"));
    addAction(control, tr("RadioBox"), addElement("radioButton"));
    addAction(control, tr("CheckBox"), addElement("checkBox"));
    menu->addMenu(control);
    pageEntries << control;

    auto* component = new QMenu(tr("Component"), menu);
    addAction(component, tr("WidgetExercise"), addElement("widget", "exerciseWidget"));
    addAction(component, tr("DragDropExercise"), addElement("widget", "dragdropWidget"));
    addAction(component, tr("SummaryPage"), addElement("summaryControl"));
    addAction(component, tr("Wordpad"), addElement("wordpad"));
    menu->addMenu(component);
    pageEntries << component;

    pageEntries << addAction(menu, tr("PPT"), [view] { view->addPPTComponent(); });

    onShow(menu, [view, pageEntries, dynamicPanel] {
        const Page* page = currentPage();
        // A version opened to be looked at takes nothing in, as its workspace takes no edit.
        const bool readOnly = EditorMainView::isPreviewMode();
        const QString why = readOnly ? lookedAt() : tr("There is no page to insert into.");
        for (QObject* entry : pageEntries) {
            if (auto* action = qobject_cast<QAction*>(entry))
                enableOrSayWhy(action, page && !readOnly, why);
            else if (auto* submenu = qobject_cast<QMenu*>(entry))
                enableOrSayWhy(submenu, page && !readOnly, why);
        }
        // The page of the tab in front may be a panel page, which holds no dynamic panel.
        if (page) {
            const Page* editing = view->editingPage();
            enableOrSayWhy(dynamicPanel, editing && editing->isStoryPage(),
                           tr("A dynamic panel's page cannot hold another dynamic panel."));
        }
    });
}

// Setting

void EditorMenuBar::setupSettingMenu()
{
    QMenu* menu = addMenu(tr("Setting(&S)"));
    QAction* tips = addAction(menu, tr("Hide effect tips"), [this] { onEffectTipsVisible(); });
    EditorMainView* main = m_mainView;
    addAction(menu, tr("Data Cache"), [main] { emit main->settingsDialogRequested(); });
    addAction(menu, tr("Video compress"), [this] { showVideoCompressSettings(); });
    onShow(menu, [tips] {
        tips->setText(UserSettings::instance()->effectTipsVisible ? tr("Hide effect tips") : tr("Show effect tips"));
    });
}

void EditorMenuBar::onEffectTipsVisible()
{
    effect_util::setEffectTipsVisible(m_mainView->currentCourseware(), !UserSettings::instance()->effectTipsVisible);
}

void EditorMenuBar::showVideoCompressSettings()
{
    auto* dialog = new VideoCompressDialog(m_mainView->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

// Tools

void EditorMenuBar::setupToolsMenu()
{
    QMenu* menu = addMenu(tr("Tools(&T)"));
    EditorMainView* main = m_mainView;
    QAction* local = addAction(menu, tr("Local Preview"), [main] { main->preview(true); });
    QAction* online = addAction(menu, tr("Online Preview"), [main] { main->onlinePreview(); });
    onShow(menu, [this, local, online] {
        enableOrSayWhy(local, hasId(), noCourseware());
        enableOrSayWhy(online, hasId(), noCourseware());
    });
}

// Window

void EditorMenuBar::setupWindowMenu()
{
    QMenu* menu = addMenu(tr("Window(&W)"));
    EditorView* view = m_view;
    EditorMainView* main = m_mainView;
    struct Panel
    {
        QString text;
        bool (EditorView::*isVisible)() const;
        void (EditorView::*setVisible)(bool);
    };
    const Panel panels[] = {
        {tr("Knowledge Point"), &EditorView::isKnowledgePointListVisible, &EditorView::setKnowledgePointListVisible},
        {tr("Page List"), &EditorView::isPageListVisible, &EditorView::setPageListVisible},
        {tr("Page Settings"), &EditorView::isSettingsWidgetVisible, &EditorView::setSettingsWidgetVisible},
    };
    for (const Panel& panel : panels) {
        QAction* action = menu->addAction(panel.text);
        action->setCheckable(true);
        const auto setVisible = panel.setVisible;
        const auto isVisible = panel.isVisible;
        connect(action, &QAction::triggered, view, [view, setVisible](bool checked) { (view->*setVisible)(checked); });
        onShow(menu, [this, view, action, isVisible] {
            enableOrSayWhy(action, hasId(), noCourseware());
            action->setChecked((view->*isVisible)());
        });
    }
    QPixmap blank(30, 30);
    blank.fill(Qt::transparent);
    QAction* variables = addAction(menu, tr("Variable"), [main] { main->showVariableManagerDialog(); });
    variables->setIcon(QIcon(blank));
    QAction* resources = menu->addAction(tr("Resource Library"));
    resources->setCheckable(true);
    connect(resources, &QAction::triggered, main, [main] { main->showResourceLibraryDialog(); });
    QAction* effects = addAction(menu, tr("Effect Library"), [main] { main->showEffectLibraryDialog(); });
    onShow(menu, [main, variables, resources, effects] {
        const bool online = EditorMainView::isOnline();
        enableOrSayWhy(variables, currentPage() != nullptr, tr("The variables open from a page, and there is none."));
        enableOrSayWhy(resources, online, notOnPlatform());
        resources->setChecked(main->isResourceLibraryDialogVisible());
        enableOrSayWhy(effects, online, notOnPlatform());
    });
}

// Help

void EditorMenuBar::setupHelpMenu()
{
    QMenu* menu = addMenu(tr("Help(&H)"));
    addAction(menu, tr("Shortcut"), [this] { showShortcuts(); });
    EditorMainView* main = m_mainView;
    addAction(menu, tr("Update") + QLatin1Char(' ') + app_version::currentMajorVersion() + QStringLiteral(" Beta"),
              [main] { emit main->updateCheckRequested(); });
}

void EditorMenuBar::showShortcuts()
{
    ShortcutSettingWidget dialog(m_mainView->window());
    dialog.exec();
}
