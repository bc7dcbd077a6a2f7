#include "editor/mainview/editor_main_view.h"

#include "base/deployment.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/thumbnail_keeper.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/effect_library_dialog.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/element/in_place_undo.h"
#include "editor/mainview/editor_menu_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/field_keys.h"
#include "editor/mainview/find_dialog.h"
#include "editor/mainview/packaging_flow.h"
#include "editor/mainview/preview_launcher.h"
#include "editor/mainview/read_only_guard.h"
#include "editor/mainview/session/editor_lock.h"
#include "editor/packaging/dialogs/courseware_versions_dialog.h"
#include "editor/reslib/resource_library_dialog.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/key_hold.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/courseware/edit_variables_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/variable_manage_dialog.h"
#include "editor/widgets/text/typing_undo.h"
#include "model/variables/variable_manager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QUndoStack>

#include <utility>

EditorMainView* EditorMainView::instance_ = nullptr;

namespace {

/// Both libraries open at this size, centred on the main window.
constexpr QSize kLibraryDialogSize(1200, 600);
constexpr int kNoPackageToastMs = 3000;

} // namespace

EditorMainView::EditorMainView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("EditorMainView"));
    instance_ = this;
    qRegisterMetaType<Page*>();
    new EffectLibrary(this);
    m_resourceLibrary = new ResourceLibrary(this);
    m_session = new CoursewareSession(*this, *m_resourceLibrary, this);
    setupSettings();
    setupUi();
    m_space = new KeyHold(Qt::Key_Space, this);
    connect(m_space, &KeyHold::released, this, [this](bool repeated) {
        if (!repeated)
            m_editorView->playOrStop();
    });
}

EditorMainView::~EditorMainView()
{
    // The workspace follows the courseware, so it goes first.
    delete std::exchange(m_editorView, nullptr);
    // What the preview drew for the open lesson goes with it, while the lesson is still there to ask.
    m_preview.reset();
    delete m_session;
    instance_ = nullptr;
}

void EditorMainView::setupSettings()
{
    // Packaging fills in the courseware's id.
    const QString base =
        ztcb::Deployment::current().serviceUrl(ztcb::Service::Callback, GlobalSettings::instance()->environment);
    UserSettings::instance()->callbackUrl = base + QStringLiteral("api/v1/courseware_makings/%1/published");
}

void EditorMainView::setupUi()
{
    Courseware* courseware = m_session->coursewareToEdit();
    // Its off-screen view is a window of its own that this view's window owns.
    m_snapshotGrab = new PageSnapshotGrab(courseware, this);
    m_editorView = new EditorView(courseware, this);
    m_editorView->hide();
    m_thumbnails = new ThumbnailKeeper(
        *courseware, [this]() -> const Page* { return m_editorView->pageView()->page(); }, this);
    connect(m_thumbnails, &ThumbnailKeeper::pictureWanted, this, &EditorMainView::pictureWanted);
    m_editorView->pageView()->setPicturedCheck([this](Page& page) { return m_thumbnails->picturesNow(page); });
    setFocusProxy(m_editorView);
    m_readOnlyNotice = new QLabel(this);
    m_readOnlyNotice->setObjectName(QStringLiteral("read_only_notice"));
    m_readOnlyNotice->setAlignment(Qt::AlignCenter);
    m_readOnlyNotice->hide();
    m_lockNotice = new QLabel(this);
    m_lockNotice->setObjectName(QStringLiteral("editor_lock_notice"));
    m_lockNotice->setAlignment(Qt::AlignCenter);
    m_lockNotice->hide();
    m_readOnlyGuard = new ReadOnlyGuard(m_editorView, m_editorView->storyList(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_readOnlyNotice);
    layout->addWidget(m_lockNotice);
    layout->addWidget(m_editorView);

    m_packaging = std::make_unique<PackagingFlow>(*m_session, *this);
    m_preview = std::make_unique<PreviewLauncher>(*m_session, *m_packaging, *m_editorView, *this);

    setupShortcuts();
    qApp->installEventFilter(new FieldKeys(this));
    followSession();

    connect(courseware, &Courseware::aboutToSave, this, [this] {
        // What the views still edit goes into the pages first, and so into their thumbnails.
        m_editorView->beginToSave();
        m_thumbnails->settle();
    });
    connect(courseware, &Courseware::pageBackgroundChanged, this, &EditorMainView::grabPage, Qt::QueuedConnection);
    if (QUndoStack* stack = undo_stack::current()) {
        for (auto changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
            connect(stack, changed, this, &EditorMainView::stepsChanged);
        connect(stack, &QUndoStack::indexChanged, this, &EditorMainView::stepsChanged);
    }
    // A text box's editing begins and ends on the canvas, or in a panel's page, with the focus going into its field
    // and out of it.
    connect(m_editorView->pageView()->pageEdit()->view(), &PageGraphicsView::editingChanged, this,
            &EditorMainView::followEditedText);
    connect(qApp, &QApplication::focusChanged, this, &EditorMainView::followEditedText);
    connect(m_editorView, &EditorView::undoCommandYielded, this, &EditorMainView::pushUndoCommand);
    connect(m_editorView, &EditorView::undoRequested, this, &EditorMainView::undo);
    connect(m_editorView, &EditorView::redoRequested, this, &EditorMainView::redo);
    m_editorView->storyList()->setSnapshotGrabber([this](const QList<int>& pageIds) { grabPages(pageIds); });
}

void EditorMainView::setupShortcuts()
{
    const auto add = [this](const QKeySequence& key, auto&& slot, Qt::ConnectionType type = Qt::AutoConnection) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot, type);
    };
    add(QKeySequence::Save, [this] {
        if (isCoursewareModified())
            saveCourseware();
    });
    add(QKeySequence(QStringLiteral("CTRL+P")), [this] {
        if (needPackage())
            packageCourseware();
        else
            ztcb::ToastLabel::showMessage(noPackageReason(), this, kNoPackageToastMs);
    });
    add(QKeySequence::Undo, [this] { undo(); });
    for (const QKeySequence& key : TypingUndo::redoKeys())
        add(key, [this] { redo(); });
    add(
        QKeySequence(Qt::Key_PageDown), [this] { m_editorView->nextPage(); }, Qt::QueuedConnection);
    add(
        QKeySequence(Qt::Key_PageUp), [this] { m_editorView->prevPage(); }, Qt::QueuedConnection);
    add(QKeySequence::Find, [this] { showFindDialog(); });
}

void EditorMainView::setupMenuBar(QMenuBar* menuBar)
{
    new EditorMenuBar(menuBar, m_editorView, this);
}

// The state of the open courseware

QString EditorMainView::noPackageReason() const
{
    if (isPreviewMode())
        return tr("A courseware opened for preview is not packaged.");
    if (!isOnline())
        return tr("Packaging needs the platform, and this courseware is open offline.");
    return tr("Nothing to package: the courseware is packaged as it is.");
}

// Undo and redo

void EditorMainView::pushUndoCommand(QUndoCommand* command)
{
    std::unique_ptr<QUndoCommand> owned = undo_stack::take(command);
    if (!owned)
        return;
    if (isPreviewMode()) {
        // Nothing changes a courseware that is open to be looked at.
        ztcb::ToastLabel::showMessage(tr("This version is open read-only: it takes no changes."), this, 2000);
        return;
    }
    undo_stack::push(owned.release());
}

void EditorMainView::undo()
{
    if (TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsUndo()) {
        field->line().undo();
        return;
    }
    if (InPlaceUndo* own = inPlaceUndo(); own && own->keepsUndo()) {
        own->undo();
        return;
    }
    // A drag still held becomes its step first, which this undo then takes back: undoing the step before it could
    // take away the handle and what it drags, and the drag's step would come in the middle of the undo.
    m_editorView->endDrag();
    m_editorView->stopActivities();
    if (QUndoStack* stack = undo_stack::current())
        stack->undo();
}

void EditorMainView::redo()
{
    if (TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsRedo()) {
        field->line().redo();
        return;
    }
    if (InPlaceUndo* own = inPlaceUndo(); own && own->keepsRedo()) {
        own->redo();
        return;
    }
    // Typing in a text box that is not yet a step is not redone away: it becomes the next step, which leaves nothing
    // to redo.
    if (!canRedo())
        return;
    m_editorView->endDrag();
    if (QUndoStack* stack = undo_stack::current())
        stack->redo();
}

bool EditorMainView::canUndo() const
{
    if (const TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsUndo())
        return field->line().isUndoAvailable();
    if (const ElementTextContentItem* text = editedText())
        return text->canUndo();
    if (const InPlaceUndo* own = inPlaceUndo(); own && own->keepsUndo())
        return own->canUndo();
    const QUndoStack* stack = undo_stack::current();
    return stack && stack->canUndo();
}

bool EditorMainView::canRedo() const
{
    if (const TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsRedo())
        return field->line().isRedoAvailable();
    if (const ElementTextContentItem* text = editedText())
        return text->canRedo();
    if (const InPlaceUndo* own = inPlaceUndo(); own && own->keepsRedo())
        return own->canRedo();
    const QUndoStack* stack = undo_stack::current();
    return stack && stack->canRedo();
}

QString EditorMainView::undoText() const
{
    QString step;
    if (const TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsUndo())
        step = field->line().isUndoAvailable() ? undo_cmds::ChangeElementTextCommand::stepName() : QString();
    else if (const ElementTextContentItem* text = editedText())
        step = text->undoStepName();
    else if (const InPlaceUndo* own = inPlaceUndo(); own && own->keepsUndo())
        step = own->canUndo() ? own->stepName() : QString();
    else if (const QUndoStack* stack = undo_stack::current(); stack && stack->canUndo())
        step = stack->undoText();
    return step.isEmpty() ? tr("Undo") : tr("Undo %1").arg(step);
}

QString EditorMainView::redoText() const
{
    QString step;
    if (const TypingUndo* field = TypingUndo::ofFocusedField(); field && field->keepsRedo())
        step = field->line().isRedoAvailable() ? undo_cmds::ChangeElementTextCommand::stepName() : QString();
    else if (const ElementTextContentItem* text = editedText())
        step = text->redoStepName();
    else if (const InPlaceUndo* own = inPlaceUndo(); own && own->keepsRedo())
        step = own->canRedo() ? own->stepName() : QString();
    else if (const QUndoStack* stack = undo_stack::current(); stack && stack->canRedo())
        step = stack->redoText();
    return step.isEmpty() ? tr("Redo") : tr("Redo %1").arg(step);
}

ElementItem* EditorMainView::editedItem() const
{
    // Also asked while the workspace is being made.
    const PageEdit* shown = m_editorView ? m_editorView->currentPageEdit() : nullptr;
    return shown ? shown->view()->editingItem() : nullptr;
}

const ElementTextContentItem* EditorMainView::editedText() const
{
    const auto* item = qobject_cast<const ElementTextItem*>(editedItem());
    return item ? item->contentItem() : nullptr;
}

InPlaceUndo* EditorMainView::inPlaceUndo() const
{
    const ElementItem* item = editedItem();
    return item ? item->inPlaceUndo() : nullptr;
}

void EditorMainView::followEditedText()
{
    disconnect(m_editedTyping);
    disconnect(m_inPlaceTyping);
    disconnect(m_fieldTyping);
    // What the field's own undo offers follows what is typed there (its TypingUndo connects first).
    if (const TypingUndo* field = TypingUndo::ofFocusedField())
        m_fieldTyping = connect(&field->line(), &QLineEdit::textEdited, this, &EditorMainView::stepsChanged);
    ElementItem* edited = editedItem();
    if (const auto* item = qobject_cast<const ElementTextItem*>(edited); item && item->edit()) {
        m_editedTyping =
            connect(item->edit()->document(), &QTextDocument::contentsChanged, this, &EditorMainView::stepsChanged);
    }
    if (const InPlaceUndo* own = edited ? edited->inPlaceUndo() : nullptr)
        m_inPlaceTyping = connect(own, &InPlaceUndo::changed, this, &EditorMainView::stepsChanged);
    emit stepsChanged();
}

// Thumbnails

void EditorMainView::grabPage(Page* page)
{
    // Only a story's pages have thumbnails: a dynamic panel's page shows in the thumbnail of the story page that holds
    // the panel, which the keeper looks at, and a thumbnail of its own would be written into the lesson behind the
    // steps' back, by the change of its background and again by that change's undo. The page on the canvas is the
    // canvas's to picture: the pass, drawing it too, would give the same page another picture by turns.
    if (page && page->isStoryPage() && page != m_editorView->pageView()->page())
        grabPages({static_cast<int>(page->id())});
}

void EditorMainView::grabPages(const QList<int>& pageIds)
{
    m_snapshotGrab->grab(pageIds);
}

void EditorMainView::pictureWanted(Page* page, bool now)
{
    PageView& canvas = *m_editorView->pageView();
    if (canvas.page() != page)
        grabPage(page);
    else if (now)
        canvas.grabSnapshot();
    else
        canvas.grabAfterChange();
}

// Dialogs

void EditorMainView::showFindDialog()
{
    FindDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        m_editorView->gotoPageAt(dialog.time());
}

void EditorMainView::showVersionsDialog()
{
    CoursewareVersionsDialog dialog(currentCourseware(), this);
    connect(&dialog, &CoursewareVersionsDialog::restoreCoursewareFromVersion, this,
            &EditorMainView::restoreCoursewareFromVersion);
    dialog.resize(535, 298);
    dialog.exec();
}

QRect EditorMainView::libraryDialogGeometry() const
{
    const QRect main = window()->geometry();
    return {main.left() + (main.width() - kLibraryDialogSize.width()) / 2,
            main.top() + (main.height() - kLibraryDialogSize.height()) / 2, kLibraryDialogSize.width(),
            kLibraryDialogSize.height()};
}

void EditorMainView::showEffectLibraryDialog()
{
    auto* dialog = new EffectLibraryDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setGeometry(libraryDialogGeometry());
    dialog->exec();
}

void EditorMainView::showResourceLibraryDialog()
{
    // A closed window is on its way out.
    if (!isResourceLibraryDialogVisible()) {
        auto* dialog = new ResourceLibraryDialog(this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setGeometry(libraryDialogGeometry());
        m_resourceLibraryDialog = dialog;
    }
    m_resourceLibraryDialog->showNormal();
}

bool EditorMainView::closeResourceLibraryDialog()
{
    if (!isResourceLibraryDialogVisible() && !m_resourceLibrary->modified)
        return true;
    showResourceLibraryDialog();
    auto* dialog = static_cast<ResourceLibraryDialog*>(m_resourceLibraryDialog.data());
    // When closing turns into a push, the window closes once it has finished.
    connect(dialog, &ResourceLibraryDialog::closePushFinished, this, &EditorMainView::closeWindowSoon,
            Qt::UniqueConnection);
    return dialog->close();
}

bool EditorMainView::isResourceLibraryDialogVisible() const
{
    return m_resourceLibraryDialog && m_resourceLibraryDialog->isVisible();
}

void EditorMainView::showVariableManagerDialog()
{
    const Page* page = currentCourseware()->selectionModel()->currentPage();
    if (!page)
        return;
    // The dialog edits a copy; the change becomes one undo step only when it is saved.
    ztc::VariableManager edited = *currentCourseware()->variableManager();
    VariableManageDialog dialog(page, &edited, this);
    if (dialog.exec() == QDialog::Accepted)
        pushUndoCommand(new undo_cmds::EditVariablesCommand(undo_cmds::forCommand(*currentCourseware()), edited));
}

// Who edits the online courseware

void EditorMainView::getCurrentEditor()
{
    m_session->lock().getCurrentEditor();
}

void EditorMainView::kickCurrentEditor()
{
    m_session->lock().kickCurrentEditor();
}

// Packaging and preview

void EditorMainView::packageCourseware(const std::function<void()>& onPackaged)
{
    m_packaging->packageCourseware(onPackaged);
}

bool EditorMainView::checkPackage()
{
    return m_packaging->checkPackage();
}

void EditorMainView::backupCourseware()
{
    m_packaging->backupCourseware();
}

void EditorMainView::restoreCourseware()
{
    m_packaging->restoreCourseware();
}

void EditorMainView::restoreCoursewareFromVersion(int version)
{
    m_packaging->restoreCoursewareFromVersion(version);
}

void EditorMainView::preview(bool flag)
{
    m_preview->preview(flag);
}

void EditorMainView::previewInPlayer()
{
    m_preview->previewInPlayer();
}

void EditorMainView::startPlayer()
{
    m_preview->startPlayer();
}

void EditorMainView::onlinePreview()
{
    m_preview->onlinePreview();
}

void EditorMainView::showOnlinePreviewDialog()
{
    m_preview->showOnlinePreviewDialog();
}

// Keyboard: a short tap of Space plays or stops once it is let go; holding it down does nothing.

void EditorMainView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QFrame::keyPressEvent(event);
        return;
    }
    m_space->press(*event);
    event->accept();
}

void EditorMainView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QFrame::keyReleaseEvent(event);
        return;
    }
    m_space->release(*event);
    event->accept();
}
