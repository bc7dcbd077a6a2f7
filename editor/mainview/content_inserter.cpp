/*
 * Turns requests to insert or rename content into undo commands and hands them to m_yield, the one
 * way out for every command made here. Simple elements become a command at once. Files are checked
 * for size, imported by a task and turned into commands in onFilesImported(); presentations are
 * zipped if they are an exported folder, then converted, and become a command when the conversion
 * reports back. Because tasks and dialogs take time, the layer is looked up or checked again after
 * them. Usage events are reported along the way.
 */
#include "editor/mainview/content_inserter.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/exercises/drag_drop/drag_drop_edit_dialog.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/zip_folder_task.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/packaging/import/convert_ppt_task.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/element_values.h"
#include "editor/undo/exercises/edit_exercise_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/layers/add_content_commands.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/widgets/dialogs/task_time_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QUndoCommand>

#include <memory>

namespace {

// The limits are inclusive, since the tests use >: a picture of exactly 5 * 1024 * 1024 = 5242880
// bytes is still accepted.
constexpr qint64 kMaxImageBytes = 5 * 1024 * 1024;
constexpr qint64 kMaxAudioBytes = 50 * 1024 * 1024;
// The product is computed as int before it is widened. 1073741824 still fits, but doubling it
// would overflow, so a larger limit needs a qint64 factor.
constexpr qint64 kMaxVideoBytes = 1024 * 1024 * 1024;
constexpr int kRefusalToastMs = 2000;

// Holds bare pointers, so its values must be string literals or otherwise outlive every use.
struct InsertEvent
{
    const char* event;
    const char* code;
    const char* value;
};

/// The usage event of an insert request, or null for types that report none.
const InsertEvent* insertEvent(const QString& type, const QString& subType)
{
    // These objects are static because the function returns pointers to them. The hash is const as
    // well, so a pointer to one of its values stays valid.
    static const InsertEvent text{"insert_text", "6002", "text"};
    static const InsertEvent shape{"insert_shape", "6002", "shape"};
    static const InsertEvent line{"insert_line", "6002", "line"};
    static const QHash<QString, InsertEvent> controls{
        {"dynamicPanel", {"insert_dynamicpanel", "6003", "dynamicpanel"}},
        {"oralControl", {"insert_radio_spoken", "6003", "radio_spoken"}},
        {"inputText", {"insert_inputbox_single-line", "6003", "inputbox_single-line"}},
        {"radioButton", {"insert_radio_singlechoice", "6003", "singlechoice"}},
        {"checkBox", {"insert_radio_multiplechoice", "6003", "checkbox_ele"}},
        {"summaryControl", {"insert_class_summarizepage", "6004", "summarizepage"}},
    };
    static const InsertEvent exercise{"insert_class_exercise", "6004", "exercise"};
    if (type == QLatin1String("text"))
        return &text;
    if (element_util::isShapeType(type))
        return &shape;
    if (element_util::isLineType(type))
        return &line;
    // Among widgets, just the exercise has an event; other subtypes yield null and are not looked
    // up in the table.
    if (type == QLatin1String("widget"))
        return subType == QLatin1String("exerciseWidget") ? &exercise : nullptr;
    const auto found = controls.constFind(type);
    return found == controls.constEnd() ? nullptr : &*found;
}

void report(const char* event, const char* code, const char* value)
{
    BIDataReporter::setEditorBIData(QString::fromLatin1(event), QString::fromLatin1(code), QString::fromLatin1(value),
                                    QString());
}

void reportInsertEvent(const QString& type, const QString& subType)
{
    if (const InsertEvent* event = insertEvent(type, subType))
        report(event->event, event->code, event->value);
}

enum class FileKind { Other, Image, Audio, Video };

// Judges by the name's last suffix alone and never opens the file. The order of the tests matters
// for a suffix that more than one of them would accept: the first match wins.
FileKind fileKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    // The suffix tests take an empty suffix for any kind.
    if (suffix.isEmpty())
        return FileKind::Other;
    if (ztcb::util::isImageSuffix(suffix))
        return FileKind::Image;
    if (ztcb::util::isAudioSuffix(suffix))
        return FileKind::Audio;
    if (ztcb::util::isVideoSuffix(suffix))
        return FileKind::Video;
    return FileKind::Other;
}

/// Files sorted by kind, each list in the order given.
struct FilesByKind
{
    QStringList images, audio, video;

    /// False for a file of no kind that can be inserted.
    bool add(const QString& path)
    {
        switch (fileKind(path)) {
        case FileKind::Image:
            images << path;
            return true;
        case FileKind::Audio:
            audio << path;
            return true;
        case FileKind::Video:
            video << path;
            return true;
        case FileKind::Other:
            break;
        }
        return false;
    }
};

/// An exported presentation: its start page beside the folder of its pages.
constexpr char kExportStartPage[] = "index.html";
constexpr char kExportPagesFolder[] = "data";

// Both names must exist directly inside the folder; what they contain is not examined.
bool isExportFolder(const QDir& folder)
{
    return folder.exists(QLatin1String(kExportStartPage)) && folder.exists(QLatin1String(kExportPagesFolder));
}

/// The presentation files that the platform's conversion takes.
bool isPresentationFile(const QFileInfo& file)
{
    // Lower case first, so that TALK.PPTX is taken like talk.pptx.
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("pptx") || suffix == QLatin1String("ppt") || suffix == QLatin1String("odp");
}

/// Chooses a presentation file or the folder of an exported presentation. Folders open as in any file dialog, and
/// one that holds an export is taken as it is, also with the name of its start page chosen inside it.
class PresentationDialog : public QFileDialog
{
public:
    PresentationDialog(QWidget* parent, const QString& caption, const QString& folder)
        : QFileDialog(parent, caption, folder)
    {
        // The choice of a folder or a file is this dialog's own, which a desktop's dialog does not run.
        setOption(QFileDialog::DontUseNativeDialog);
        // In this mode QFileDialog::accept() enters a chosen folder instead of returning it, which
        // is why accept() is overridden below.
        setFileMode(QFileDialog::ExistingFile);
        setNameFilter(EditorView::tr("Presentations (*.pptx *.ppt *.odp index.html)"));
    }

    // A single chosen folder that holds an export closes the dialog through QDialog::accept(),
    // which skips QFileDialog's own handling of folders. Everything else takes the usual route, so
    // an ordinary folder is opened and a file has to exist.
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.first()).isDir() && isExportFolder(QDir(chosen.first()))) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

// The view is kept by reference and must outlive its use here. The callback receives each command
// as a raw pointer that nothing here deletes afterwards, so it takes over ownership.
ContentInserter::ContentInserter(EditorView& view, Yield yield)
    : m_view(view)
    , m_yield(std::move(yield))
{}

const Layer* ContentInserter::currentLayer() const
{
    const Page* page = m_view.editingPage();
    return page ? page->selectionModel()->currentLayer() : nullptr;
}

// Works from the special cases to the general one, and the order matters. The summary and exercise
// pages need a story but no layer, so they come before the layer test; panels, drag and drop,
// images and widget exercises each have a rule of their own. What is left becomes a plain element
// command, in the edited state or on the layer.
void ContentInserter::addElement(const QString& type, const QString& subType)
{
    if (type.isEmpty())
        return;
    const Page* page = m_view.editingPage();
    const Layer* layer = currentLayer();
    const Story* story = m_view.courseware()->selectionModel()->currentStory();
    // The summary control brings a page of its own and may exist once in the courseware, so the
    // check asks the page manager rather than the current page.
    if (page && type == QLatin1String("summaryControl")) {
        if (m_view.courseware()->pageManager()->containsSummaryControlElement())
            ztcb::Messagebox::warning(&m_view, tr("Add summary page"),
                                      tr("Operation error, summary control has already existed!"));
        else if (story)
            m_yield(new undo_cmds::AddSummaryPageCommand(undo_cmds::forCommand(*story)));
        return;
    }
    if (page && type == QLatin1String("widget") && subType == QLatin1String("exerciseWidget")) {
        // An exercise is a page of its own, not an element.
        if (story)
            m_yield(new undo_cmds::AddExercisePageCommand(undo_cmds::forCommand(*story)));
        return;
    }
    if (page && layer) {
        // No tab could open the pages of a dynamic panel inside a panel's page.
        if (type == QLatin1String("dynamicPanel") && !page->isStoryPage())
            return;
        // Matched by subtype alone, whatever the type. No command is made here: the dialog opened
        // by addDragDropExercise() yields one if it is accepted.
        if (subType == QLatin1String("dragdropWidget")) {
            if (page->containsExerciseElement())
                ztcb::ToastLabel::showMessage(tr("this page has a drag drop exercise already."), nullptr,
                                              kRefusalToastMs);
            else
                addDragDropExercise();
            return;
        }
        // Images leave here for a file dialog. Their events are reported in addFiles(), one for
        // each picture, so this path must not reach the report at the end.
        if (type == QLatin1String("image")) {
            addImageElement();
            return;
        }
        // The limit of one for each page concerns these two subtypes. Other requests pass even if
        // the page already holds a widget.
        const bool widgetExercise =
            subType == QLatin1String("exerciseWidget") || subType == QLatin1String("repeatWidget");
        if (widgetExercise && page->containsWidgetElement()) {
            ztcb::ToastLabel::showMessage(tr("this page has a widget exercise already."), nullptr, kRefusalToastMs);
            return;
        }
        // While a state is edited, the kinds that make up a state's look join that state.
        if (const State* edited = page->currentEditState(); edited && element_util::isSupportStates(type)) {
            auto command = std::make_unique<undo_cmds::AddStateElementCommand>(undo_cmds::forCommand(edited), type);
            // add() prepares the command and tells whether there is something to carry out. If
            // not, the unique_ptr deletes it and no step reaches the undo stack; release() hands
            // over ownership otherwise.
            if (command->add())
                m_yield(command.release());
        } else {
            m_yield(new undo_cmds::AddElementCommand(undo_cmds::forCommand(*layer), type));
        }
    }
    reportInsertEvent(type, subType);
}

void ContentInserter::addImageElement()
{
    addChosenFiles(tr("Select Image Files"), tr("Images (") + ztcb::util::imageSuffixJoinString() + QLatin1Char(')'));
}

void ContentInserter::addMediaElement(const QString& kind)
{
    QString patterns;
    if (kind == QLatin1String("audio"))
        patterns = ztcb::util::audioSuffixJoinString();
    else if (kind == QLatin1String("video"))
        patterns = ztcb::util::videoSuffixJoinString();
    // QFileDialog reads the patterns from between the parentheses. The filter only narrows what is
    // listed, as addFiles() sorts the chosen files by suffix again.
    addChosenFiles(tr("Select Media Files"), tr("Media (") + patterns + QLatin1Char(')'));
}

// Shared by the image and media requests. A cancelled dialog gives an empty list and leaves the
// remembered folder alone; otherwise the folder of the first file is stored before the import, so
// it stays remembered even if the files are then refused for their size. The dialog yields no
// place on the page, hence kInvalidElementPos.
void ContentInserter::addChosenFiles(const QString& caption, const QString& filter)
{
    const QStringList paths =
        QFileDialog::getOpenFileNames(&m_view, caption, UserSettings::instance()->previousDir, filter);
    if (paths.isEmpty())
        return;
    UserSettings::instance()->previousDir = QFileInfo(paths.first()).absolutePath();
    addFiles(paths, EditorView::kInvalidElementPos);
}

// One file over its limit refuses the whole request. Given a 2 MB picture, a 6 MB picture and a 60
// MB sound, the loop stops at the second file, warns about pictures and never looks at the sound.
bool ContentInserter::checkFileSizes(const QStringList& paths)
{
    // The first file over its kind's limit, in the order given, says why the request is refused.
    QString refusal;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        switch (fileKind(path)) {
        case FileKind::Image:
            // A gif has the same limit as other pictures; the suffix changes just the wording.
            if (file.size() > kMaxImageBytes)
                refusal = file.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0
                              ? tr("Too large gif have been selected, please select the gif within 5M.")
                              : tr("Too large pictures have been selected, please select the picture within 5M.");
            break;
        case FileKind::Audio:
            if (file.size() > kMaxAudioBytes)
                refusal = tr("Too large audio have been selected, please select the audio within 50MB.", "Utility");
            break;
        case FileKind::Video:
            if (file.size() > kMaxVideoBytes)
                refusal = tr("Too large video have been selected, please select the video within 1GB.", "Utility");
            break;
        // Files of no known kind have no limit and cause no refusal, since addFiles() leaves them
        // out of the import anyway.
        case FileKind::Other:
            break;
        }
        if (!refusal.isEmpty()) {
            ztcb::Messagebox::warning(&m_view, tr("Add files"), refusal);
            return false;
        }
    }
    return true;
}

void ContentInserter::addFiles(const QStringList& paths, const QPoint& point)
{
    if (paths.isEmpty() || !m_view.editingPage())
        return;
    FilesByKind files;
    // The result of add() is ignored on purpose of the loop: files of other kinds simply drop out,
    // and the rest go on without them.
    for (const QString& path : paths)
        files.add(path);
    // Checked before any event is reported or any file imported, so a refused request leaves no
    // trace of either.
    if (!checkFileSizes(paths))
        return;
    // One event for each file, not for each request: three pictures report three times.
    for (int i = 0; i < files.images.size(); ++i)
        report("insert_picture", "6002", "insert_picture");
    for (int i = 0; i < files.audio.size(); ++i)
        report("insert_smallmedia_voice", "6002", "smallmedia_voice");
    for (int i = 0; i < files.video.size(); ++i)
        report("insert_smallmedia_video", "6002", "smallmedia_video");
    const QStringList accepted = files.images + files.audio + files.video;
    if (!accepted.isEmpty()) {
        auto* task = new ImportFilesTask(accepted, false, &m_view);
        // Connected before start(), so that an early finish is not missed. The lambda copies the
        // list and the point, which would otherwise be gone if the import outlasts this call; the
        // task as context ends the connection with the task.
        QObject::connect(task, &ztcb::Task::finished, task,
                         [this, task, accepted, point] { onFilesImported(accepted, task->newFileNames(), point); });
        task->start();
        // The dialog appears only for an import that is expected to take time. exec() runs an
        // event loop of its own, so the import can finish and yield its command while this
        // function is still waiting here.
        if (task->evaluateTotalMSecs() > 0) {
            TaskTimeDialog dialog(task, tr("Failed to add files."), &m_view);
            dialog.setWindowTitle(tr("Add files"));
            dialog.setFixedSize(400, 150);
            dialog.exec();
        }
    }
    if (PageEdit* editor = m_view.currentPageEdit())
        editor->setFocus(Qt::OtherFocusReason);
}

// Maps every source to its imported file and drops those without one, so a partly failed import
// still adds the rest. The imported files are sorted by their own suffixes. Elements are named
// after the source, not the imported file: holiday.beach.png gives holiday.beach, as
// completeBaseName() removes only the last suffix.
void ContentInserter::onFilesImported(const QStringList& sources, const QHash<QString, QString>& newFileNames,
                                      const QPoint& point)
{
    QHash<QString, QString> names;
    FilesByKind files;
    for (const QString& source : sources) {
        const QString imported = newFileNames.value(source);
        if (!imported.isEmpty() && files.add(imported))
            names.insert(imported, QFileInfo(source).completeBaseName());
    }
    // The layer is the one current now, after the import, which need not be the one shown when the
    // files were chosen.
    const Layer* layer = currentLayer();
    if (!layer || names.isEmpty())
        return;
    // While a state is edited, pictures join the state, in one step; sounds and films go onto the layer.
    const Page* page = m_view.editingPage();
    const State* edited = page ? page->currentEditState() : nullptr;
    // A single sound or film in the request sends everything to the layer: two pictures and one
    // sound chosen together all go there, even while a state is edited.
    if (edited && files.audio.isEmpty() && files.video.isEmpty()) {
        // Each picture command is a child of this one, so they are undone and redone together, and
        // deleting the parent deletes them.
        auto step = std::make_unique<QUndoCommand>();
        bool added = false;
        for (const QString& image : qAsConst(files.images)) {
            auto* picture = new undo_cmds::AddStateElementCommand(undo_cmds::forCommand(edited), {}, step.get());
            // addPicture() stands left of the || so that it runs for every picture; the other way
            // round, the first success would skip the rest.
            added = picture->addPicture(image, point) || added;
        }
        if (added)
            m_yield(step.release());
        return;
    }
    m_yield(new undo_cmds::AddElementsFromFilesCommand(undo_cmds::forCommand(*layer), names, files.images, files.audio,
                                                       files.video, point));
}

void ContentInserter::addTableElement(int templateId)
{
    if (const Layer* layer = currentLayer())
        m_yield(new undo_cmds::AddTableElementCommand(undo_cmds::forCommand(*layer), templateId));
}

// Accepts three choices: a presentation file, which is converted directly, an export folder, or
// the start page inside one. The last two lead to the same folder, which is zipped first.
void ContentInserter::addPPTComponent()
{
    UserSettings& settings = *UserSettings::instance();
    QWidget* parent = m_view.window();
    PresentationDialog dialog(parent, tr("Select PPT file or html dir"), settings.previousDir);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    // A chosen folder is remembered itself, a chosen file by the folder it lies in.
    settings.previousDir = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
    if (chosen.isFile() && isPresentationFile(chosen)) {
        // The platform converts the file itself into the pages of an export.
        convertPresentation(chosen.absoluteFilePath());
        return;
    }
    // Presentation files have returned by now, so the start page is the one file name still
    // accepted. It stands for its folder.
    if (chosen.isFile() && chosen.fileName() != QLatin1String(kExportStartPage)) {
        ztcb::Messagebox::warning(parent, tr("Velbor"), tr("Not a presentation file."));
        return;
    }
    const QString folder = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
    if (!isExportFolder(QDir(folder))) {
        ztcb::Messagebox::warning(parent, tr("Velbor"), tr("Invalid ppt html dir."));
        return;
    }
    // Choosing demo/index.html gives the folder demo and the archive demo.zip in the temporary
    // folder. Exports with the same folder name share that path, so an earlier archive is removed
    // before packing.
    const QString archive = GlobalSettings::tempDir().filePath(QDir(folder).dirName() + QStringLiteral(".zip"));
    QFile::remove(archive);
    // A presentation's pages can be large: the archive is packed beside the window, whose progress dialog tells a
    // failure in the same words as before.
    auto* zip = new ZipFolderTask(folder, archive, tr("Failed to create ppt zip."), &m_view);
    bool zipped = false;
    QObject::connect(zip, &ztcb::Task::finished, &m_view, [&zipped] { zipped = true; });
    auto* packing = new TaskProgressDialog(*zip, tr("Insert PPT"), parent);
    packing->setWindowTitle(tr("Velbor"));
    packing->start();
    // The conversion goes ahead only if the task has emitted finished by the time start() returns.
    if (zipped)
        convertPresentation(archive);
}

// Takes either a presentation file or a zipped export. The command is made when convertFinished
// arrives and goes to the layer that is current then; if there is none, the result is not
// inserted.
void ContentInserter::convertPresentation(const QString& file)
{
    auto* task = new ConvertPPTTask(file, &m_view);
    QObject::connect(task, &ConvertPPTTask::convertFinished, &m_view,
                     [this](const QString& pptId, const QString& offlineFileUrl, const QString& offlineFileMd5) {
                         if (const Layer* layer = currentLayer())
                             m_yield(new undo_cmds::AddPPTComponentCommand(undo_cmds::forCommand(*layer), pptId,
                                                                           offlineFileUrl, offlineFileMd5));
                     });
    auto* progress = new TaskProgressDialog(*task, tr("Insert PPT"), m_view.window());
    progress->start();
}

void ContentInserter::addDragDropExercise()
{
    // The exercise belongs to the story page on the main canvas, also while a panel page is in front.
    const Page* page = m_view.currentPage();
    // Without a current page the layer is null, and runDragDropEditor() then returns without
    // opening the dialog.
    runDragDropEditor(page ? page->selectionModel()->currentLayer() : nullptr, false, &m_view);
}

void ContentInserter::editDragDropExercise(const Layer* layer)
{
    runDragDropEditor(layer, true, m_view.pageView());
}

// The dialog works on a copy of the layer's exercise, so cancelling changes nothing and accepting
// changes the layer only through the command. The editing flag tells both the dialog and the
// command whether an existing exercise is edited or a new one added.
void ContentInserter::runDragDropEditor(const Layer* layer, bool editing, QWidget* parent)
{
    if (!layer)
        return;
    ztc::DragDropExercise copy = layer->exercise();
    // The dialog runs its own event loop, in which the layer may be destroyed. The QPointer turns
    // null then, and the edit is dropped instead of using a dangling pointer.
    const QPointer<const Layer> guard(layer);
    DragDropEditDialog dialog(layer, &copy, editing, parent);
    if (dialog.exec() == QDialog::Accepted && guard)
        m_yield(new undo_cmds::EditExerciseCommand(undo_cmds::forCommand(*layer), copy, editing));
}

// Needs a current layer on the page although the command itself takes the page. The event is
// reported after the command is yielded, so a request that is turned down reports nothing.
void ContentInserter::changeElementName(const Element* element, const QString& name)
{
    const Page* page = m_view.editingPage();
    if (!element || !page || !page->selectionModel()->currentLayer())
        return;
    // The document is held through const pointers here; forCommand() gives the commands the
    // mutable objects that they need.
    m_yield(new undo_cmds::ChangeElementNameCommand(undo_cmds::forCommand(*page),
                                                    QList<Element*>{undo_cmds::forCommand(element)}, name));
    report("event_elements_rename", "6007", "");
}
