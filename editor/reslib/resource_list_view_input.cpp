// What the library grid does with the mouse, the keys, drops from other programs and the files that users add.

#include "base/util.h"
#include "base/widgets/toast_label.h"
#include "editor/document/resources/resource_library.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/packaging/library/library_rights.h"
#include "editor/reslib/material_limits.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/files.h"
#include "editor/services/util/system.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "model/libraries/resource_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <map>
#include <set>

namespace {

constexpr int kToastMsecs = 2000;
/// How far a Ctrl-click may move and still count as a click.
constexpr int kClickSlack = 3;
constexpr QSize kImportDialogSize(400, 150);
const QString kUriListType = QStringLiteral("text/uri-list");

} // namespace

// Mouse

ResourceListViewItem* ResourceListView::itemAtGlobal(const QPoint& globalPos) const
{
    // Item geometry is relative to the panel, so mapping into the panel's coordinates allows for
    // how far the grid is scrolled.
    const QPoint pos = m_panel->mapFromGlobal(globalPos);
    for (ResourceListViewItem* item : m_items) {
        if (!item->isHidden() && item->geometry().contains(pos))
            return item;
    }
    return nullptr;
}

// The press decides what the following moves and the release mean: on an item it may become a drag
// or a Ctrl-click, beside the items it opens a selection band.
void ResourceListView::mousePressEvent(QMouseEvent* event)
{
    if (!m_dir || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        QFrame::mousePressEvent(event);
        return;
    }
    ResourceListViewItem* item = itemAtGlobal(event->globalPos());
    const bool adds = event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier;
    // A press on an item already selected keeps the whole selection, so that several entries can
    // be dragged together. With A and B selected, a plain press on B keeps both, while one on C
    // leaves only C. The modifiers must be exactly Ctrl for the press to add.
    if (!adds && (!item || !item->isSelected()))
        clearSelection();
    m_pressPos = event->pos();
    if (item) {
        m_pressState = PressState::ItemPressed;
        m_pressGlobalPos = event->globalPos();
        // Must be read before the item is selected below: the release needs it to tell a
        // Ctrl-click that takes the item out from one that has just added it.
        m_pressedWasSelected = item->isSelected();
        m_pressedItem = item;
        item->setSelected(true);
    } else {
        m_pressState = PressState::Band;
    }
    event->accept();
}

void ResourceListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressState == PressState::Band) {
        const int dx = std::abs(event->pos().x() - m_pressPos.x());
        const int dy = std::abs(event->pos().y() - m_pressPos.y());
        // A band without width or height covers nothing, so a move straight along one axis empties
        // the selection.
        if (dx == 0 || dy == 0) {
            m_selectBox->hide();
            clearSelection();
            return;
        }
        // The band may be drawn in any direction. Pressed at (120, 80) and moved to (50, 200), it
        // starts at (50, 80) and measures 70 by 120.
        const QRect box(std::min(m_pressPos.x(), event->pos().x()), std::min(m_pressPos.y(), event->pos().y()), dx, dy);
        m_selectBox->setGeometry(box);
        m_selectBox->show();
        m_selectBox->raise();
        // Each move sets every item anew, so the selection is exactly what the band touches now,
        // and items hidden by a search are left out. Both rectangles must be in this widget's
        // coordinates, hence mapTo() rather than geometry().
        for (ResourceListViewItem* item : qAsConst(m_items)) {
            const QRect rect(item->mapTo(this, QPoint(0, 0)), item->size());
            item->setSelected(!item->isHidden() && rect.intersects(box));
        }
        return;
    }
    // The distance is the sum of both axes: 6 across and 5 down count as 11. Global positions keep
    // it independent of where the widget stands.
    if (m_pressState == PressState::ItemPressed
        && (event->globalPos() - m_pressGlobalPos).manhattanLength() >= QApplication::startDragDistance()) {
        startDrag();
        event->accept();
    }
}

void ResourceListView::startDrag()
{
    QMimeData* data = genSelectionMimeData();
    // There is nothing to drag without a selection, and the pressed item, a guarded pointer, is
    // null once the item has been deleted.
    if (!data || !m_pressedItem)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(m_pressedItem->grab());
    drag->setHotSpot(m_pressedItem->mapFromGlobal(QCursor::pos()));
    // What the target made of it changes nothing here.
    drag->exec(Qt::MoveAction);
    // exec() returns when the drag is over, and the release that ended it does not arrive here as
    // a mouse event. Without this reset the next move would start another drag.
    m_pressState = PressState::Idle;
    m_pressedItem.clear();
}

// Ends a band, or completes a Ctrl-click on an item that was selected before the press by
// deselecting it. A Ctrl-click on an unselected item needs nothing more, as the press has selected
// it.
void ResourceListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressState == PressState::Band) {
        m_selectBox->hide();
    } else if (m_pressState == PressState::ItemPressed && m_pressedWasSelected && event->button() == Qt::LeftButton
               && (event->globalPos() - m_pressGlobalPos).manhattanLength() <= kClickSlack
               && event->modifiers() == Qt::ControlModifier) {
        if (ResourceListViewItem* item = itemAtGlobal(event->globalPos()))
            item->setSelected(false);
    }
    m_pressState = PressState::Idle;
    m_pressedItem.clear();
    event->accept();
}

// Keys

void ResourceListView::keyPressEvent(QKeyEvent* event)
{
    // Without a folder no shortcut applies, and the key is left to the base class.
    if (!m_dir) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The rights are part of the conditions for pasting and deleting, so for a user who may not
    // edit, those keys reach the last branch and go to the base class.
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Paste) && library_rights::mayEdit()) {
        if (!paste()) {
            QFrame::keyPressEvent(event);
            return;
        }
    } else if (event->matches(QKeySequence::Delete) && library_rights::mayEdit()) {
        del();
    } else {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Drops from other programs

void ResourceListView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // A list that yields no path is refused on entering already, so the user sees that it cannot
    // be dropped here.
    if (m_dir && isFileDir() && data->hasFormat(kUriListType)
        && !util::extractPaths(QString::fromUtf8(data->data(kUriListType))).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ResourceListView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The folder's kind was checked when the drag entered, since Qt delivers no drop after a
    // refused entry.
    if (!m_dir || !library_rights::mayEdit() || !data->hasFormat(kUriListType))
        return;
    const QStringList paths = util::extractPaths(QString::fromUtf8(data->data(kUriListType)));
    if (!paths.isEmpty())
        addFiles(paths);
}

// Context menu

void ResourceListView::showContextMenu(const QPoint& /*pos*/)
{
    if (!m_dir)
        return;
    const QList<ResourceListViewItem*> selected = selectedItems();
    const bool editor = library_rights::mayEdit();
    QMenu menu(this);
    // value(0) gives null for an empty selection, where first() would be invalid. The action is
    // created before it is known whether it can be used.
    QAction* open = menu.addAction(tr("Open file location"), this, [item = selected.value(0)] {
        if (item)
            util::showFileInFolder(QFileInfo(item->filePath()).absoluteFilePath());
    });
    // The size is tested first, because first() needs a list that is not empty.
    open->setEnabled(selected.size() == 1 && m_dir->IsFile(selected.first()->id().toStdString()));
    menu.addSeparator();
    menu.addAction(tr("Add Files..."), this, &ResourceListView::onAddFiles)->setEnabled(editor && isFileDir());
    menu.addSeparator();
    menu.addAction(tr("Copy"), this, &ResourceListView::copy)->setEnabled(!selected.isEmpty());
    const QMimeData* clipboard = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Which format counts depends on the folder: one that takes composites ignores file addresses,
    // and the other way round. The clipboard may have no data at all, hence the null test in
    // front.
    const bool canPaste =
        clipboard
        && clipboard->hasFormat(pastesComposites(*clipboard) ? MaterialCompositeMimeData::kType : kUriListType);
    menu.addAction(tr("Paste"), this, &ResourceListView::paste)->setEnabled(editor && canPaste);
    menu.addAction(tr("Del"), this, &ResourceListView::del)->setEnabled(editor && !selected.isEmpty());
    menu.exec(QCursor::pos());
}

// Adding and deleting entries

void ResourceListView::onAddFiles()
{
    // QFileDialog expects the patterns separated by spaces within one pair of parentheses. A
    // single filter shows pictures, audio and video together.
    const QString filter = tr("Files (") + ztcb::util::imageSuffixJoinString() + QLatin1Char(' ')
                           + ztcb::util::audioSuffixJoinString() + QLatin1Char(' ')
                           + ztcb::util::videoSuffixJoinString() + QLatin1Char(')');
    UserSettings& settings = *UserSettings::instance();
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Add Files"), settings.previousDir, filter);
    // Cancelling returns no files and leaves the remembered folder as it was.
    if (files.isEmpty())
        return;
    settings.previousDir = QFileInfo(files.first()).absolutePath();
    addFiles(files);
}

void ResourceListView::addFiles(const QStringList& paths)
{
    using material_limits::Kind;
    const std::map<Kind, QString> tooLarge{{Kind::Gif, tr("Too large gif is ignored.")},
                                           {Kind::Image, tr("Too large image is ignored.")},
                                           {Kind::Audio, tr("Too large audio is ignored.")},
                                           {Kind::Video, tr("Too large video is ignored.")}};
    // Each kind is reported once per call: three images and one video over their limits give two
    // messages, not four.
    std::set<Kind> told;
    QList<QString> accepted;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        const Kind kind = material_limits::kindOf(file.suffix());
        // Files of other kinds are passed over without a message.
        if (kind == Kind::Other)
            continue;
        // A file of exactly the limit is still taken.
        if (file.size() > material_limits::limitOf(kind)) {
            if (told.count(kind) == 0)
                ztcb::ToastLabel::showMessage(tooLarge.at(kind), this, kToastMsecs);
            told.insert(kind);
            continue;
        }
        accepted.append(path);
    }
    if (accepted.isEmpty() || !m_dir)
        return;
    auto* task = new ImportFilesTask(accepted, true, this);
    // Connected before start(), so that a task that ends at once is not missed.
    connect(task, &ztcb::Task::finished, this,
            [this, task] { onImportFilesFinished(task->newFileNames(), task->snapshots()); });
    TaskTimeDialog dialog(task, tr("Failed to add files."), this);
    dialog.setWindowTitle(tr("Add Files"));
    dialog.setFixedSize(kImportDialogSize);
    task->start();
    // The task may already be over when start() returns; the modal dialog runs only while there is
    // something to wait for.
    if (task->isRunning())
        dialog.exec();
}

void ResourceListView::onImportFilesFinished(const QHash<QString, QString>& newFileNames,
                                             const QHash<QString, QString>& snapshots)
{
    // Afterwards the selection consists of what this import brought, including files the folder
    // already had.
    clearSelection();
    bool added = false;
    bool missed = false;
    for (auto it = newFileNames.cbegin(); it != newFileNames.cend(); ++it) {
        // The keys are the chosen files and the values their stored copies, empty on failure. The
        // |= calls recordImportedFile() for every stored file; a short-circuiting || would stop
        // recording after the first success.
        if (!it.value().isEmpty())
            added |= recordImportedFile(it.key(), it.value(), snapshots);
        else
            missed = true;
    }
    layoutItems();
    // An import that only met files already in the folder does not mark the library changed.
    if (added)
        m_library->modified = true;
    // A file that could not be stored, on a full disk for instance, is not in the library, and the user must know.
    if (missed)
        ztcb::ToastLabel::showMessage(tr("Failed to add files."), this, kToastMsecs);
}

bool ResourceListView::recordImportedFile(const QString& source, const QString& stored,
                                          const QHash<QString, QString>& snapshots)
{
    if (!m_dir || !m_library)
        return false;
    // The id comes from the stored file and the visible name from the chosen one: "trip.day1.png"
    // stored as "ab12.png" gets the id "ab12" and the name "trip.day1".
    const QString id = QFileInfo(stored).completeBaseName();
    const Resource resource =
        m_library->add(id, QFileInfo(source).completeBaseName(), stored, ztc::ResourceLocation::Local);
    if (!resource)
        return false;
    const ztc::Resource& record = *resource.model();
    if (m_dir->ContainsFile(id.toStdString())) {
        // Already here: shown and selected instead of added twice.
        const QString ending = id + QLatin1Char('.') + QString::fromStdString(record.extension);
        // The item is found by the end of its path, such as "ab12.png", whatever the case of the
        // suffix. A search may have hidden it, so it is shown again.
        for (ResourceListViewItem* item : qAsConst(m_items)) {
            if (item->filePath().endsWith(ending, Qt::CaseInsensitive)) {
                item->show();
                item->setSelected(true);
                break;
            }
        }
        return false;
    }
    ztc::ResourceFile file(id.toStdString(), std::string(), std::string());
    const material_limits::Kind kind = material_limits::kindOf(QFileInfo(stored).suffix());
    if (kind == material_limits::Kind::Video) {
        // Posters are keyed by the chosen file, not by the stored one.
        const QString poster = snapshots.value(source);
        if (!poster.isEmpty()) {
            const QString posterId = QFileInfo(poster).completeBaseName();
            // The entry refers to the poster only once the library has accepted it. A video
            // without a poster is added all the same.
            if (m_library->add(posterId, posterId, poster, ztc::ResourceLocation::Local))
                file.snapshot = posterId.toStdString();
        }
    }
    m_dir->AddFile(file);
    // Gifs and still images share the picture item.
    ResourceListViewItem* item = kind == material_limits::Kind::Audio   ? addAudioItem(record, file)
                                 : kind == material_limits::Kind::Video ? addVideoItem(record, file)
                                                                        : addImageItem(&record, file);
    item->setSelected(true);
    return true;
}

void ResourceListView::del()
{
    // This list is a copy, so m_items can shrink during the loop.
    const QList<ResourceListViewItem*> selected = selectedItems();
    if (!m_dir || selected.isEmpty())
        return;
    for (ResourceListViewItem* item : selected) {
        m_dir->RemoveFile(item->id().toStdString());
        // Taken out of m_items first, so that the layout below no longer places it. Deletion waits
        // for the event loop, and hiding makes the item vanish at once.
        m_items.removeOne(item);
        item->hide();
        item->deleteLater();
    }
    layoutItems();
    if (m_library)
        m_library->modified = true;
}

void ResourceListView::onResourceFileAdded(const ztc::ResourceDir& dir, const ztc::ResourceFile& file)
{
    // Folders are compared by address, so entries added to another folder do not appear in this
    // grid.
    if (&dir != m_dir)
        return;
    addResourceFile(file);
    layoutItems();
}
