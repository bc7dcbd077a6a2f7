/*
 * Shows the entries of one library folder as a grid of items and exchanges them with the
 * clipboard. setDir drops the old items and makes new ones through addResourceFile, which picks
 * the item's type by the entry's kind and the resource's suffix. layoutItems then places those
 * that are not hidden, so whatever adds, hides or shows items must call it afterwards; it also
 * brings the note for an empty grid up to date. Copy and paste treat composites and plain files as
 * two separate formats.
 */
#include "editor/reslib/resource_list_view.h"

#include "base/util.h"
#include "base/widgets/toast_label.h"
#include "editor/document/resources/resource_library.h"
#include "editor/packaging/library/library_rights.h"
#include "editor/reslib/material_limits.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/files.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/empty_note.h"
#include "model/libraries/resource_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSpacing = 4;
constexpr int kGap = 10;
constexpr int kLeft = 4;

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// For ids, extensions and other plain ASCII fields; names, which may hold any character, go
// through fromStd, which reads UTF-8.
QString latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

} // namespace

ResourceListView::ResourceListView(ResourceLibrary* library, QWidget* parent)
    : QFrame(parent)
    , m_library(library)
    , m_search(new LineEdit(this))
    , m_area(new QScrollArea(this))
    , m_panel(new QFrame)
    , m_selectBox(new QFrame(this))
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ResourceListView::showContextMenu);

    m_search->setObjectName(QStringLiteral("search_edit"));
    m_search->setPlaceholderText(tr("Search files"));
    // The field reports the end of editing at every loss of focus: only a new text searches, since a search clears
    // the selection.
    connect(m_search, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_search->text().trimmed();
        if (text != m_searchedText)
            searchFiles(text);
    });

    m_area->setObjectName(QStringLiteral("area"));
    m_panel->setObjectName(QStringLiteral("panel"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's size is set by layoutItems, so the scroll area must not stretch it.
    m_area->setWidgetResizable(false);
    // The panel was made without a parent; the scroll area takes ownership of it here.
    m_area->setWidget(m_panel);
    // A child of the viewport and not of the panel, since the panel has no height when there is
    // nothing to show.
    m_emptyNote = new EmptyNote(m_area->viewport());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_search, 0);
    layout->addWidget(m_area, 1);

    m_selectBox->setObjectName(QStringLiteral("select_box"));
    m_selectBox->hide();
    setFocusPolicy(Qt::ClickFocus);
    if (m_library)
        connect(m_library, &ResourceLibrary::addedFile, this, &ResourceListView::onResourceFileAdded);
}

ResourceListView::~ResourceListView()
{
    // The search field finishes editing when it loses the focus, which it does while the widgets go.
    m_search->disconnect(this);
}

bool ResourceListView::isCompositeDir() const
{
    return m_dir && m_dir->AreSameFiles(ztc::ResourceFileKind::Composite);
}

bool ResourceListView::isFileDir() const
{
    return m_dir && m_dir->AreSameFiles(ztc::ResourceFileKind::File);
}

// The items

void ResourceListView::setDir(ztc::ResourceDir* dir)
{
    // A call with the folder already on show does nothing. To read its entries afresh, pass null
    // first and then the folder.
    if (dir == m_dir)
        return;
    clear();
    m_dir = dir;
    // A folder shows all its items.
    m_searchedText.clear();
    if (!dir) {
        // Without a folder there is nowhere for dropped files to go.
        setAcceptDrops(false);
        updateEmptyNote();
        return;
    }
    for (const ztc::ResourceFile& file : dir->GetFiles())
        addResourceFile(file);
    layoutItems();
    // Asked anew for each folder, so a change of rights takes effect with the next one shown.
    setAcceptDrops(library_rights::mayEdit());
}

void ResourceListView::clear()
{
    for (ResourceListViewItem* item : qAsConst(m_items)) {
        // Hidden at once because deleteLater waits for the event loop, and the old items would
        // otherwise stay on screen over the new ones until then.
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_pressedItem.clear();
}

ResourceListViewItem* ResourceListView::addResourceFile(const ztc::ResourceFile& file)
{
    if (!m_library)
        return nullptr;
    // An entry that is not a file has no resource of its own: its snapshot is the picture. It gets
    // an item even if that resource is unknown, whereas a file entry without its resource gets
    // none.
    if (file.kind != ztc::ResourceFileKind::File)
        return addImageItem(m_library->resourceById(fromStd(file.snapshot)), file);
    const ztc::Resource* resource = m_library->resourceById(fromStd(file.res));
    if (!resource)
        return nullptr;
    const QString suffix = latin1(resource->extension);
    // The suffix alone decides; the size limits apply when files are brought in, not when they are
    // shown.
    switch (material_limits::kindOf(suffix)) {
    case material_limits::Kind::Audio:
        return addAudioItem(*resource, file);
    case material_limits::Kind::Video:
        return addVideoItem(*resource, file);
    case material_limits::Kind::Image:
    case material_limits::Kind::Gif:
        return addImageItem(resource, file);
    case material_limits::Kind::Other:
        break;
    }
    return nullptr;
}

QString ResourceListView::localFileOf(const ztc::Resource* resource) const
{
    // Empty for an id or extension that would name a file outside the library's folder: it shows no picture.
    return resource ? m_library->resourceLocalFileName(latin1(resource->id), latin1(resource->extension)) : QString();
}

namespace {

QString fileName(const ztc::Resource& resource)
{
    return QString::fromStdString(resource.name) + QLatin1Char('.') + latin1(resource.extension);
}

} // namespace

ResourceListViewItem* ResourceListView::addImageItem(const ztc::Resource* resource, const ztc::ResourceFile& file)
{
    // The entry's own name comes first; only without one does the resource's name with its
    // extension serve, such as cat.png.
    QString name = fromStd(file.name);
    if (name.isEmpty() && resource)
        name = fileName(*resource);
    return appendItem(new ResourceListViewImageItem(fromStd(file.res), name, localFileOf(resource), m_panel));
}

ResourceListViewItem* ResourceListView::addAudioItem(const ztc::Resource& resource, const ztc::ResourceFile& file)
{
    return appendItem(
        new ResourceListViewAudioItem(fromStd(file.res), fileName(resource), localFileOf(&resource), m_panel));
}

ResourceListViewItem* ResourceListView::addVideoItem(const ztc::Resource& resource, const ztc::ResourceFile& file)
{
    // Without a snapshot the path stays empty, and the library is not asked for an empty id.
    const QString snapshot =
        file.snapshot.empty() ? QString() : m_library->resourceLocalFileName(fromStd(file.snapshot));
    return appendItem(new ResourceListViewVideoItem(fromStd(file.res), fileName(resource), localFileOf(&resource),
                                                    snapshot, m_panel));
}

ResourceListViewItem* ResourceListView::appendItem(ResourceListViewItem* item)
{
    // Sized before it joins the list, since layoutItems works out the columns from item widths.
    item->adjustSize();
    m_items.append(item);
    item->refresh();
    // A new child widget starts out hidden, and layoutItems would skip it.
    item->show();
    return item;
}

void ResourceListView::layoutItems()
{
    const int width = this->width();
    int count = 1;
    // The first item's width stands for all. With items 150 wide in a view of 640, (640 + 2) / 160
    // gives 4 columns, at x = 4, 164, 324 and 484. A view narrower than one item still gets one
    // column.
    if (!m_items.isEmpty())
        count = std::max(1, (width + 2) / (m_items.first()->width() + kGap));
    int k = 0;
    int rowY = 0;
    int rowHeight = 0;
    for (ResourceListViewItem* item : qAsConst(m_items)) {
        if (item->isHidden())
            continue;
        // k counts only the items placed, so a search leaves no holes. With 4 columns the fifth
        // item has k = 4 and column 0: it opens a new row, one gap below the tallest item of the
        // row before.
        const int column = k % count;
        if (column == 0 && k > 0) {
            rowY += rowHeight + kGap;
            rowHeight = 0;
        }
        item->move(kLeft + column * (item->width() + kGap), rowY);
        rowHeight = std::max(rowHeight, item->height());
        ++k;
    }
    const int height = k == 0 ? 0 : rowY + rowHeight;
    // When the rows are taller than the view and have to scroll, the panel is made narrower by one
    // gap.
    m_panel->resize(height > this->height() ? width - kGap : width, height);
    updateEmptyNote();
}

void ResourceListView::updateEmptyNote()
{
    // isHidden tells whether the item itself was hidden, by a search for instance. isVisible would
    // also be false while the window is not on screen, and the note would then appear over a full
    // folder.
    const bool shown =
        std::any_of(m_items.cbegin(), m_items.cend(), [](const QWidget* item) { return !item->isHidden(); });
    // The order of the cases matters: items that exist but are all hidden mean a search without a
    // match, and only a folder without items is told apart by its sub-folders and by the right to
    // edit.
    QString text;
    if (!m_dir || shown)
        text.clear();
    else if (!m_items.isEmpty())
        text = tr("Nothing in this folder matches the search.");
    else if (m_dir->GetSubCount() > 0)
        text = tr("This folder holds only folders. Open it on the left to see them.");
    else if (library_rights::mayEdit())
        text = tr("This folder is empty. Drop pictures, sounds or videos here, or right-click and choose Add Files.");
    else
        text = tr("This folder is empty.");
    m_emptyNote->say(text);
}

void ResourceListView::refresh()
{
    for (ResourceListViewItem* item : qAsConst(m_items))
        item->refresh();
}

void ResourceListView::searchFiles(const QString& text)
{
    // Remembered so that leaving the field with the same text does not search again and lose the
    // selection.
    m_searchedText = text;
    clearSelection();
    for (ResourceListViewItem* item : qAsConst(m_items)) {
        if (text.isEmpty()) {
            item->show();
            continue;
        }
        // A composite is found by its snapshot's resource, a file by its own.
        const ztc::Resource* resource =
            m_library ? m_library->resourceById(QFileInfo(item->filePath()).completeBaseName()) : nullptr;
        // An item whose resource is not known has an empty name here and is hidden by any search
        // text.
        const QString name = resource ? fromStd(resource->name) : QString();
        item->setVisible(name.contains(text, Qt::CaseInsensitive));
    }
    layoutItems();
}

QList<ResourceListViewItem*> ResourceListView::selectedItems() const
{
    QList<ResourceListViewItem*> selected;
    for (ResourceListViewItem* item : m_items) {
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

void ResourceListView::selectAll()
{
    // Items hidden by a search are deselected, so that a copy does not take along what the user
    // cannot see.
    for (ResourceListViewItem* item : qAsConst(m_items))
        item->setSelected(!item->isHidden());
}

void ResourceListView::clearSelection()
{
    for (ResourceListViewItem* item : qAsConst(m_items))
        item->setSelected(false);
}

void ResourceListView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The number of columns depends on the width, so each resize places the items anew.
    layoutItems();
}

// Clipboard

QMimeData* ResourceListView::genSelectionMimeData() const
{
    // Null when there is nothing to copy from, which copy takes as a sign to leave the clipboard
    // alone. The caller owns the data otherwise.
    const QList<ResourceListViewItem*> selected = selectedItems();
    if (selected.isEmpty() || !m_dir || !m_library)
        return nullptr;
    // A folder of composites gives their contents, read from the folder's entries; any other gives
    // ids and names of resources, read from the library.
    if (isCompositeDir()) {
        QList<MaterialCompositeMimeItem> entries;
        for (const ResourceListViewItem* item : selected) {
            const ztc::ResourceFile file = m_dir->GetFile(item->id().toStdString());
            if (file.res.empty() || file.kind != ztc::ResourceFileKind::Composite)
                continue;
            entries.append({fromStd(file.name), latin1(file.content), latin1(file.related), latin1(file.snapshot)});
        }
        return MaterialCompositeMimeData::toQMimeData(entries);
    }
    QList<MaterialFileMimeItem> entries;
    for (const ResourceListViewItem* item : selected) {
        const ztc::Resource* resource = m_library->resourceById(item->id());
        // Only what the platform has can reach a courseware.
        if (!resource || resource->id.empty() || resource->url.empty())
            continue;
        entries.append({latin1(resource->id), fromStd(resource->name)});
    }
    return MaterialFileMimeData::toQMimeData(entries);
}

void ResourceListView::copy()
{
    if (!m_dir)
        return;
    // The clipboard takes ownership of the data.
    if (QMimeData* data = genSelectionMimeData())
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// A folder that holds something decides by its own entries, whatever the clipboard offers; an
// empty one takes composites if the clipboard has them. Needs a folder, which paste makes sure of.
bool ResourceListView::pastesComposites(const QMimeData& data) const
{
    if (m_dir->GetSubCount() > 0 || m_dir->GetFileCount() > 0)
        return isCompositeDir();
    return data.hasFormat(MaterialCompositeMimeData::kType);
}

// True only when file paths were handed to addFiles. A paste of composites is complete on return
// and answers false, as does a clipboard with nothing usable.
bool ResourceListView::paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!m_dir || !data)
        return false;
    if (pastesComposites(*data)) {
        pasteComposites(*data);
        return false;
    }
    const QStringList paths = util::extractPaths(QString::fromUtf8(data->data(QStringLiteral("text/uri-list"))));
    if (paths.isEmpty())
        return false;
    addFiles(paths);
    return true;
}

void ResourceListView::pasteComposites(const QMimeData& data)
{
    // The selection moves to the pasted entries, which are selected one by one below.
    clearSelection();
    QList<MaterialCompositeMimeItem> entries;
    MaterialCompositeMimeData::extractFromMimeData(data, entries);
    for (const MaterialCompositeMimeItem& entry : qAsConst(entries)) {
        ztc::ResourceFile file;
        file.kind = ztc::ResourceFileKind::Composite;
        // A fresh id for each entry, so that pasting the same composite twice gives two entries
        // and not a clash.
        file.res = ztcb::util::generateUuidString().toStdString();
        file.name = entry.name.toStdString();
        file.content = entry.content.toStdString();
        file.related = entry.relatedResources.toLatin1().toStdString();
        file.snapshot = entry.snapshot.toLatin1().toStdString();
        // An entry the folder refuses gets no item, which keeps the grid in step with the folder.
        if (!m_dir->AddFile(file))
            continue;
        if (ResourceListViewItem* item = addImageItem(m_library->resourceById(entry.snapshot), file))
            item->setSelected(true);
    }
    // Nothing could be read from the data, so the library is not marked as modified.
    if (entries.isEmpty())
        return;
    layoutItems();
    m_library->modified = true;
}
