/*
 * Moves content between the current layer and the clipboard or a drop, and hands the resulting
 * changes over as undo commands. paste() picks one handler by the formats that the clipboard
 * offers; pasted elements, dropped elements and library composites all meet in addElements(),
 * which chooses between the edited state, a group and the plain layer. copy(), cut() and
 * addElements() share the paste counts, which decide the step given to the next paste on a page.
 * Most changes leave through yield(), while cloneSelectedElements() keeps its command back until
 * takePendingCopy() fetches it. Work on the page starts from canEditContent(), which makes the
 * page and layer pointers usable.
 */
#include "editor/canvas/view/canvas_clipboard.h"

#include "base/widgets/toast_label.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/canvas/view/selection_commands.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state_util.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/packaging/library/import_material_files_task.h"
#include "editor/services/util/files.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/layers/add_content_commands.h"
#include "editor/undo/pages/paste_layers_command.h"
#include "editor/undo/states/copy_state_elements_command.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/stories/paste_pages_command.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/structure/text_commands.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "editor/undo/undo_stack.h"
#include "webapi/widget_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString kResourceListType = QStringLiteral("application/x.zt.velbor.res-list");
const QString kUriListType = QStringLiteral("text/uri-list");
// A page holds at most this many layers.
constexpr int kLayerLimit = 20;
constexpr int kToastMs = 2000;

// Takes the list by value, so the caller's order stays as it was. The sort is stable: elements
// that compare equal keep the order in which they came.
template <class T>
QList<T*> zSorted(QList<T*> elements)
{
    std::stable_sort(elements.begin(), elements.end(), sortElementsByZValue);
    return elements;
}

// The clipboard owns the returned object and may drop it when its content changes, so callers
// fetch it anew for each operation, test it for null and do not keep it.
const QMimeData* clipboardData()
{
    return QApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

/// Whether the clipboard's text may become text on the page: no picture from the web in its markup.
bool hasPastableText(const QMimeData& data)
{
    if (!data.hasHtml() && !data.hasText())
        return false;
    // Just the markup is searched; the plain text beside it is not looked at.
    return !util::containsWebImageUrl(data.html());
}

/// The selected elements that a text from the clipboard may go into: while a state is edited, its element stands for
/// it in the selection and takes no text of its own.
QList<const Element*> textPasteTargets(const Layer& layer)
{
    QList<const Element*> targets = layer.selectionModel()->unlockedSelectedElements();
    targets.erase(std::remove_if(targets.begin(), targets.end(), state_util::isEditingStateOf), targets.end());
    return targets;
}

// The extraction fills a list that starts empty. An empty result needs no test here, as
// addMaterialResources() and addMaterialComposites() both return without a change when they get no
// items.
QList<MaterialFileMimeItem> materialFiles(const QMimeData& data)
{
    QList<MaterialFileMimeItem> items;
    MaterialFileMimeData::extractFromMimeData(data, items);
    return items;
}

QList<MaterialCompositeMimeItem> materialComposites(const QMimeData& data)
{
    QList<MaterialCompositeMimeItem> items;
    MaterialCompositeMimeData::extractFromMimeData(data, items);
    return items;
}

QStringList pathsOf(const QByteArray& uriList)
{
    return util::extractPaths(QString::fromUtf8(uriList));
}

} // namespace

// The scene is read from the view once, here, and kept by m_document. The view must have its scene
// before this object is built.
CanvasClipboard::CanvasClipboard(PageGraphicsView& view)
    : m_view(view)
    , m_document(view.pageScene())
{}

// Defined here rather than in the header, because deleting m_pendingCopy needs the full
// QUndoCommand type, which the header just declares.
CanvasClipboard::~CanvasClipboard() = default;

// The gate for the methods that change or read the layer. Once it has returned true, page(),
// currentLayer() and the scene are not null, and the methods below dereference them without
// testing again.
bool CanvasClipboard::canEditContent() const
{
    return m_view.isEditable() && m_document.page() && m_document.currentLayer();
}

// Dereferences the scene without a test. Callers pass canCopy() first, and that cannot be true
// without a scene, since page() is null then.
void CanvasClipboard::stopActivities() const
{
    m_view.stopActivities();
    m_document.scene()->stopActivities();
}

bool CanvasClipboard::canCopy() const
{
    return canEditContent() && !m_document.currentLayer()->selectionModel()->unlockedSelectedElements().isEmpty();
}

// Returns false with the clipboard and the paste counts untouched when no unlocked element is
// selected.
bool CanvasClipboard::copy()
{
    if (!canCopy())
        return false;
    // Must come before the elements are read: an open edit is stored by this call, and a record
    // made earlier would miss it.
    stopActivities();
    // The record carries the elements as stored, with nothing that the canvas derives from them: what a copy derived
    // it would write into the lesson and its resource folder, where nothing names it once the clipboard moves on. A
    // pasted element is new, and the save that first stores it derives every value of it.
    const QList<Element*> elements = zSorted(SelectionCommands(*m_document.currentLayer()).unlockedChosen());
    const ElementMimeData record(constParts(elements), false);
    // The clipboard takes ownership of the mime data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(record.toQMimeData(), QClipboard::Clipboard);
    // The counts belong to the record that was just replaced. With them cleared, the first paste
    // of the new record onto its own page gets step 1 again.
    m_pasteCounts.clear();
    return true;
}

// Builds the record, puts it on the clipboard, and then yields the removal. The order matters, for
// the record reads the very elements that the removal takes away.
bool CanvasClipboard::cut()
{
    if (!canCopy())
        return false;
    stopActivities();
    const Layer* layer = m_document.currentLayer();
    const SelectionCommands commands(*layer);
    const QList<Element*> elements = zSorted(commands.unlockedChosen());
    // The record carries the elements as stored, as a copy's does. A state's removal acts as it is built, so its
    // elements are recorded first.
    std::optional<ElementMimeData> record;
    // A second record is avoided by the optional: whichever branch fills it first, the clipboard
    // gets that one.
    if (layer->page()->isEditState())
        record.emplace(constParts(elements), true);
    bool dissolvesGroup = false;
    // The command is built here but handed over further down. Building it also sets
    // dissolvesGroup, so the flag can still be read after the command has been moved away.
    std::unique_ptr<QUndoCommand> removal = commands.removal(elements, &dissolvesGroup);
    // Outside a state edit the record is made after the removal is built, yet still before it is
    // yielded.
    if (!record)
        record.emplace(constParts(elements), true);
    QApplication::clipboard()->setMimeData(record->toQMimeData(), QClipboard::Clipboard);
    m_pasteCounts.clear();
    // A null removal is harmless here, since yield() skips it.
    yield(std::move(removal));
    // Follows the yield, so the selection is cleared after the removal has been handed over.
    if (dissolvesGroup)
        m_document.clearPageSelection();
    return true;
}

// Judges by the formats on offer and does not parse the records. A file list without one usable
// path therefore answers true here, and paste() then adds nothing, though it returns true as well.
bool CanvasClipboard::canPaste() const
{
    const QMimeData* data = clipboardData();
    if (!canEditContent() || !data)
        return false;
    const int selected = m_document.currentLayer()->selectionModel()->unlockedSelectedElements().size();
    if (selected == 1 && data->hasFormat(TriggerMimeData::kType))
        return true;
    // One single target together with pastable text settles the answer: true for a text element,
    // false for any other type. The formats tested below do not count in that case, and paste()
    // decides the same way.
    if (const QList<const Element*> targets = textPasteTargets(*m_document.currentLayer());
        targets.size() == 1 && hasPastableText(*data))
        return targets.first()->isType("text");
    for (const QString& type : {ElementMimeData::kType, kUriListType}) {
        if (data->hasFormat(type))
            return true;
    }
    if (data->hasImage())
        return true;
    for (const QString& type :
         {LayerMimeData::kType, PageMimeData::kType, MaterialFileMimeData::kType, MaterialCompositeMimeData::kType}) {
        if (data->hasFormat(type))
            return true;
    }
    return hasPastableText(*data);
}

// The order of the tests is the order of preference when the clipboard offers several formats at
// once. True means that the data was recognised and dealt with, not that something was added: a
// page record without a current story, for example, changes nothing and still returns true.
bool CanvasClipboard::paste(TextPasteOption option)
{
    const QMimeData* data = clipboardData();
    if (!canEditContent() || !data)
        return false;
    const Page& shown = *m_document.page();
    const Layer& layer = *m_document.currentLayer();
    const Courseware& courseware = *shown.courseware();
    const QList<Element*> selected = layer.selectionModel()->unlockedSelectedElementsToEdit();
    const State* edited = shown.currentEditState();
    // No target, or more than one, sends the text on to the later branches, where it may become
    // content of the layer instead of going into an element.
    if (const QList<const Element*> targets = textPasteTargets(layer); targets.size() == 1 && hasPastableText(*data)) {
        if (!targets.first()->isType("text"))
            return false;
        // The text item makes its own undo step, so nothing is yielded here. The cast gives null
        // when the element has no item on this layer or its item is of another class, and then
        // nothing is pasted.
        if (auto* text =
                dynamic_cast<ElementTextItem*>(m_document.currentLayerItem()->elementItem(targets.first()->id())))
            text->pasteAsUndoStep(option);
        return true;
    }
    if (selected.size() == 1 && data->hasFormat(TriggerMimeData::kType)) {
        const TriggerMimeData record(data->data(TriggerMimeData::kType));
        const ResolveConflictMethod method = courseware_util::getResolveConflictMethod(
            courseware, record.coursewareId, record.relatedVariables, &m_view);
        // Goes straight to the undo stack, unlike the commands that leave through yield(). The
        // stack owns it from here on.
        undo_stack::push(new undo_cmds::AddTriggersCommand(undo_cmds::forCommand(shown), *selected.first()->model(),
                                                           record, method));
        return true;
    }
    if (data->hasFormat(ElementMimeData::kType)) {
        // A null parent leaves the choice to addElements(), which looks for a group in the
        // selection.
        pasteTo(nullptr);
        return true;
    }
    if (data->hasFormat(kUriListType)) {
        // Files are not added here: the signal passes the paths on. The invalid position says that
        // no spot was chosen, whereas a drop sends the point under the pointer.
        const QStringList paths = pathsOf(data->data(kUriListType));
        if (!paths.isEmpty())
            emit m_view.addFilesRequested(paths, Constants::kInvalidElementPos);
        return true;
    }
    if (data->hasFormat(LayerMimeData::kType)) {
        pasteLayers(LayerMimeData(data->data(LayerMimeData::kType)));
        return true;
    }
    if (data->hasFormat(PageMimeData::kType)) {
        const PageMimeData record(data->data(PageMimeData::kType));
        // Pages are pasted into a story rather than into the shown page, so a current story is
        // needed as well as a non-empty record.
        const Story* story = courseware.selectionModel()->currentStory();
        if (!record.pages.isEmpty() && story) {
            const ResolveConflictMethod method = courseware_util::getResolveConflictMethod(
                courseware, record.coursewareId, record.relatedVariables, &m_view);
            yield(std::make_unique<undo_cmds::PastePagesCommand>(undo_cmds::forCommand(*story), record, method,
                                                                 undo_cmds::PagePasteOption::Whole));
        }
        return true;
    }
    if (data->hasFormat(MaterialFileMimeData::kType)) {
        addMaterialResources(materialFiles(*data));
        return true;
    }
    if (data->hasFormat(MaterialCompositeMimeData::kType)) {
        addMaterialComposites(materialComposites(*data), nullptr);
        return true;
    }
    // Stands after the editor's own records and before the picture, so a program that offers both
    // text and an image has its text pasted. The image is used when the text is missing or its
    // markup holds a picture from the web.
    if (hasPastableText(*data)) {
        yield(std::make_unique<undo_cmds::PasteTextCommand>(undo_cmds::forCommand(layer), option));
        return true;
    }
    if (!data->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) {
        // Both commands below take a file name, so the picture in memory is first written to a
        // temporary PNG.
        const QString file = util::snapshotTempFileName("png");
        if (!image.save(file, "PNG"))
            return true;
        if (edited) {
            // When the state does not take the picture, this command is dropped without having
            // been yielded, and the code goes on to add the same file to the layer as an ordinary
            // element.
            auto command =
                std::make_unique<undo_cmds::AddStateElementCommand>(undo_cmds::forCommand(edited), QString());
            if (command->addPicture(file, Constants::kInvalidElementPos)) {
                yield(std::move(command));
                return true;
            }
        }
        yield(std::make_unique<undo_cmds::AddElementsFromFilesCommand>(undo_cmds::forCommand(layer), QStringList{file},
                                                                       Constants::kInvalidElementPos));
    }
    return true;
}

// Called from paste() once the content is known to be editable, so the page is not null. The
// refusals come first and leave the page as it was.
void CanvasClipboard::pasteLayers(const LayerMimeData& record)
{
    const Page& shown = *m_document.page();
    if (record.layers.isEmpty())
        return;
    // The search through the records is needed just when the page has an exercise already; a page
    // without one skips it.
    if (shown.containsExercise()) {
        const bool bringsExercise = std::any_of(record.layers.begin(), record.layers.end(), [](const auto& layer) {
            // The stored XML is lowercased first because the word searched for is in lower case
            // and contains() heeds case by default.
            return layer.xml.toLower().contains("dragdropexercise");
        });
        if (bringsExercise) {
            ztcb::ToastLabel::showMessage(PageGraphicsView::tr("this page has a drag drop exercise already."),
                                          m_view.window(), kToastMs);
            return;
        }
    }
    if (shown.layerCount() + record.layers.size() >= kLayerLimit) {
        ztcb::ToastLabel::showMessage(PageGraphicsView::tr("The number of layers allowed by the page is exceeded."),
                                      m_view.window(), kToastMs);
        return;
    }
    // Settled after the refusals, so no conflict is dealt with for a paste that will not happen.
    const ResolveConflictMethod method = courseware_util::getResolveConflictMethod(
        *shown.courseware(), record.coursewareId, record.relatedVariables, &m_view);
    yield(std::make_unique<undo_cmds::PasteLayersCommand>(undo_cmds::forCommand(shown), record, method));
}

// Reads the clipboard itself, so it can be called without paste(). It does nothing when the
// clipboard holds no element record, and addElements() checks that the page can be edited.
void CanvasClipboard::pasteTo(Element* parent)
{
    const QMimeData* data = clipboardData();
    if (data && data->hasFormat(ElementMimeData::kType))
        addElements(ElementMimeData(data->data(ElementMimeData::kType)), parent);
}

// The common end of the paths that bring elements in. It tries the edited state first, then a
// group, then the layer, and counts the paste once whichever of them takes the record.
void CanvasClipboard::addElements(const ElementMimeData& record, Element* parent)
{
    if (!canEditContent() || record.elements.isEmpty())
        return;
    const Page& shown = *m_document.page();
    const Layer& layer = *m_document.currentLayer();
    // A record with a dynamic panel is refused as a whole on a page that is not a story page; its
    // other elements are not pasted either.
    if (!shown.isStoryPage() && record.containsDynamicPanel())
        return;
    const int pageId = shown.id();
    // The step is the number of pastes counted so far on this page. Pasting a record three times
    // onto another page gives the steps 0, 1 and 2. On the page it came from, the first paste is
    // raised from 0 to 1 and leaves the count at 2, so the steps are 1, 2 and 3.
    int step = m_pasteCounts.value(pageId, 0);
    if (record.elements.first().pageId == pageId && step == 0) {
        // The first paste onto the page the elements came from would cover them.
        m_pasteCounts[pageId] = 1;
        step = 1;
    }
    // While a state is edited, the kinds that make up a state's look join that state; others end the edit.
    if (const State* edited = shown.currentEditState()) {
        auto command = std::make_unique<undo_cmds::AddStateElementCommand>(undo_cmds::forCommand(edited), QString());
        // When the state does not take the record, the command is discarded and the elements go to
        // the layer with the same step, as the count has not been raised for this attempt.
        if (command->paste(record, step)) {
            yield(std::move(command));
            m_pasteCounts[pageId] = m_pasteCounts.value(pageId, 0) + 1;
            return;
        }
    }
    // Reached by pastes into the layer or a group alone; the state's paste above takes no conflict
    // method.
    const ResolveConflictMethod method = courseware_util::getResolveConflictMethod(
        *shown.courseware(), record.coursewareId, record.relatedVariables, &m_view);
    // Without a parent from the caller, the first selected element that sits in a group decides:
    // the record joins that group. When no selected element has a parent, the elements go directly
    // onto the layer.
    if (!parent) {
        for (Element* element : layer.selectionModel()->selectedElementsToEdit()) {
            if (element->parent()) {
                parent = element->parent();
                break;
            }
        }
    }
    if (parent)
        yield(std::make_unique<undo_cmds::AddElementsToGroupCommand>(undo_cmds::forCommand(layer), record, *parent,
                                                                     step, method));
    else
        yield(std::make_unique<undo_cmds::AddElementsCommand>(undo_cmds::forCommand(layer), record, step, method));
    // Reads the count again instead of using the step, though both are equal here: with a step of
    // 1 on the source page the count becomes 2.
    m_pasteCounts[pageId] = m_pasteCounts.value(pageId, 0) + 1;
}

// Makes the copies at once but yields no step. The command waits in m_pendingCopy until
// takePendingCopy() is called.
void CanvasClipboard::cloneSelectedElements()
{
    if (!canEditContent())
        return;
    const Layer& layer = *m_document.currentLayer();
    const QList<Element*> elements = layer.selectionModel()->unlockedSelectedElementsToEdit();
    if (elements.isEmpty())
        return;
    // While a state is edited, what is selected belongs to the state, and so do its copies.
    if (const State* edited = layer.page()->currentEditState()) {
        // When nothing can be copied, the new command is dropped and m_pendingCopy keeps what it
        // held.
        auto command = std::make_unique<undo_cmds::CopyStateElementsCommand>(undo_cmds::forCommand(edited));
        if (command->copy(elements))
            m_pendingCopy = std::move(command);
        return;
    }
    // The copies come from the page they go to, so there is no conflict to settle, and step 0 is
    // passed directly. The paste counts are neither read nor raised, so a later paste is not
    // affected.
    const ElementMimeData record(constParts(zSorted(elements)), false);
    auto command = std::make_unique<undo_cmds::AddElementsCommand>(undo_cmds::forCommand(layer), record, 0,
                                                                   ResolveConflictMethod::NoConflict);
    // The drag goes on with the selected elements; the copies stay behind, unselected. The copies and the move that
    // follows become one undo step when the drag ends.
    command->setSelectOnRedo(false);
    // Run by hand, because the command is on no undo stack yet and the copies must exist while the
    // drag goes on. Whoever takes it gets a command that has already been carried out.
    command->redo();
    // Replaces, and so deletes, a pending command that nobody has taken.
    m_pendingCopy = std::move(command);
}

bool CanvasClipboard::importMaterialFiles(const QList<QString>& ids)
{
    ResourceLibrary* library = ResourceLibrary::instance_;
    const Courseware* courseware = m_document.page() ? m_document.page()->courseware() : nullptr;
    if (!library || !courseware)
        return false;
    // Nothing to bring in counts as success. A composite that names no resources depends on this,
    // since addMaterialComposites() stops when the import returns false.
    if (ids.isEmpty())
        return true;
    // The files are stored for the step that adds their elements to refer to.
    auto* task = new ImportMaterialFilesTask(undo_cmds::outsideUndo(courseware), library, ids, &m_view);
    // Shared, for the task may end after this view has gone.
    const auto imported = std::make_shared<bool>(false);
    // The lambda holds its own reference to the flag. The flag starts as false, and this signal
    // alone turns it to true.
    QObject::connect(task, &ztcb::Task::finished, [imported] { *imported = true; });
    (new TaskProgressDialog(*task, PageGraphicsView::tr("Import material files"), &m_view))->start();
    // Read as soon as start() returns, so a task that has not reported its end by then counts as
    // not imported.
    return *imported;
}

void CanvasClipboard::addMaterialResources(const QList<MaterialFileMimeItem>& items)
{
    ResourceLibrary* library = ResourceLibrary::instance_;
    if (!canEditContent() || !library)
        return;
    // The two lists grow together: the ids are for the import, the local file names for the
    // command that adds the elements.
    QList<QString> ids;
    QStringList files;
    for (const MaterialFileMimeItem& item : items) {
        const QString local = library->resourceLocalFileName(item.id);
        // An item that the library does not hold, or that has no local file name, is left out, and
        // the remaining ones are still added.
        if (!library->contains(item.id) || local.isEmpty())
            continue;
        ids.append(item.id);
        files.append(local);
    }
    // The import has to succeed before the command is built, since its elements refer to the
    // imported files. When it fails, no element is added.
    if (files.isEmpty() || !importMaterialFiles(ids))
        return;
    yield(std::make_unique<undo_cmds::AddElementsFromFilesCommand>(undo_cmds::forCommand(*m_document.currentLayer()),
                                                                   files, Constants::kInvalidElementPos));
}

void CanvasClipboard::addMaterialComposites(const QList<MaterialCompositeMimeItem>& items, Element* parent)
{
    if (!canEditContent() || !ResourceLibrary::instance_ || items.isEmpty())
        return;
    // Resources shared by several composites are asked for once. The lists "3,5" and "5,8" give 3,
    // 5 and 8, and an empty list adds no id.
    QList<QString> ids;
    for (const MaterialCompositeMimeItem& item : items) {
        for (const QString& id : item.relatedResources.split(',', Qt::SkipEmptyParts)) {
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    // One import serves all the composites and comes before the first of them is added, so a
    // failure adds none. Each content is then turned from hex text back into the bytes of an
    // element record.
    if (!importMaterialFiles(ids))
        return;
    // Each composite is a record of its own: one after the other, as if pasted in turn.
    for (const MaterialCompositeMimeItem& item : items)
        addElements(ElementMimeData(QByteArray::fromHex(item.content.toLatin1())), parent);
}

bool CanvasClipboard::viewportDragEnterEvent(QDragEnterEvent* event)
{
    // The source is null when the drag comes from another application, hence the test before its
    // name is read.
    if (event->source() && event->source()->objectName() == QLatin1String(ztcb::WidgetView::kWidgetWebViewName)) {
        event->ignore();
        return true;
    }
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kUriListType)) {
        // The list is cut at its first zero byte, so that a terminator and whatever follows it are
        // not read as part of a path.
        QByteArray list = data->data(kUriListType);
        if (const int end = list.indexOf('\0'); end >= 0)
            list.truncate(end);
        // A list without any path, such as one that holds just web addresses, is turned down while
        // the drag enters, before a drop can happen.
        if (util::extractPaths(QString::fromLatin1(list)).isEmpty()) {
            event->ignore();
            return false;
        }
        event->acceptProposedAction();
        return true;
    }
    // Elements, resource lists, and the files and composites that the shared resource library drags.
    if (data->hasFormat(kResourceListType) || data->hasFormat(ElementMimeData::kType)
        || data->hasFormat(MaterialFileMimeData::kType) || data->hasFormat(MaterialCompositeMimeData::kType)) {
        event->acceptProposedAction();
        return true;
    }
    event->ignore();
    return false;
}

// The editor's own records are tried before the file list, so a drag that carries both is taken as
// elements or material.
bool CanvasClipboard::viewportDropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(ElementMimeData::kType)) {
        addElements(ElementMimeData(data->data(ElementMimeData::kType)), nullptr);
    } else if (data->hasFormat(MaterialFileMimeData::kType)) {
        addMaterialResources(materialFiles(*data));
    } else if (data->hasFormat(MaterialCompositeMimeData::kType)) {
        addMaterialComposites(materialComposites(*data), nullptr);
    } else if (data->hasFormat(kUriListType)) {
        // Files are the one kind of drop that uses the pointer: its place in the viewport is
        // mapped to the scene and rounded to whole units.
        const QStringList paths = pathsOf(data->data(kUriListType));
        if (!paths.isEmpty())
            emit m_view.addFilesRequested(paths, m_view.mapToScene(event->pos()).toPoint());
    } else {
        event->ignore();
        return false;
    }
    // Says that the format was recognised. The call above may still have added nothing, for
    // instance when the page cannot be edited.
    event->acceptProposedAction();
    return true;
}

// Moving the pointer out leaves the member null, so the same copies cannot join two steps: a
// second call returns null.
std::unique_ptr<QUndoCommand> CanvasClipboard::takePendingCopy()
{
    return std::move(m_pendingCopy);
}

// Ownership goes over with release(), so the command must not be used here afterwards. Null is
// skipped, which lets callers pass on what they were given without a test.
void CanvasClipboard::yield(std::unique_ptr<QUndoCommand> command)
{
    if (command)
        undo_stack::yield(&m_view, &PageGraphicsView::undoCommandYielded, command.release());
}
