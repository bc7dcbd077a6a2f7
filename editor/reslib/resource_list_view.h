#pragma once

#include "editor/reslib/resource_list_view_item.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class EmptyNote;
class LineEdit;
class QMimeData;
class QScrollArea;
class ResourceLibrary;

namespace ztc {
class ResourceDir;
struct Resource;
struct ResourceFile;
} // namespace ztc

/// The right pane of the resource library's window: the entries of one library folder as a grid of pictures, icons
/// and names, with a search field above. Everybody searches, selects, copies and drags from it; editors of the shared
/// libraries also add files (by the file dialog, by pasting file addresses or by dropping files), paste element
/// composites and delete entries, which marks the library changed.
///
/// A folder holds files or composites, never both. The folder and the library are borrowed; the host tells the grid
/// which folder to show and refreshes it when the folder's files have arrived.
class ResourceListView : public QFrame
{
    Q_OBJECT

public:
    explicit ResourceListView(ResourceLibrary* library, QWidget* parent = nullptr);
    ~ResourceListView() override;

    ztc::ResourceDir* dir() const { return m_dir; }
    /// Null shows nothing and takes no drops.
    void setDir(ztc::ResourceDir* dir);
    void clear();

    const QList<ResourceListViewItem*>& items() const { return m_items; }
    QList<ResourceListViewItem*> selectedItems() const;
    LineEdit* searchEdit() const { return m_search; }

    /// Adds the item of one entry, unselected; the caller lays out.
    ResourceListViewItem* addResourceFile(const ztc::ResourceFile& file);
    void layoutItems();
    /// Says what is missing while no item is shown, and how to add some.
    void updateEmptyNote();
    /// Reads every picture again, as after a download.
    void refresh();
    /// Shows the items whose resource's name holds the text, ignoring case; all for an empty text.
    void searchFiles(const QString& text);
    /// Selects the items shown: what a search hides stays out of what a following Del removes.
    void selectAll();
    void clearSelection();

    /// The entries of the selection in the folder's format; null when nothing is selected. The caller owns it.
    QMimeData* genSelectionMimeData() const;
    void copy();
    /// Adds what the clipboard holds; true only when it handed file paths to addFiles().
    bool paste();
    /// Takes the pictures, audio and video within their limits and brings them into the folder.
    void addFiles(const QStringList& paths);
    void del();

    void onAddFiles();
    void showContextMenu(const QPoint& pos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class PressState { Idle, ItemPressed, Band };

    bool isCompositeDir() const;
    bool isFileDir() const;
    /// Whether a paste into this folder would take composites rather than file addresses.
    bool pastesComposites(const QMimeData& data) const;
    ResourceListViewItem* addImageItem(const ztc::Resource* resource, const ztc::ResourceFile& file);
    ResourceListViewItem* addAudioItem(const ztc::Resource& resource, const ztc::ResourceFile& file);
    ResourceListViewItem* addVideoItem(const ztc::Resource& resource, const ztc::ResourceFile& file);
    ResourceListViewItem* appendItem(ResourceListViewItem* item);
    QString localFileOf(const ztc::Resource* resource) const;
    /// The first item shown under the point of the screen.
    ResourceListViewItem* itemAtGlobal(const QPoint& globalPos) const;
    void pasteComposites(const QMimeData& data);
    void onImportFilesFinished(const QHash<QString, QString>& newFileNames, const QHash<QString, QString>& snapshots);
    /// Stores one imported file and gives its entry; false when it was not stored.
    bool recordImportedFile(const QString& source, const QString& stored, const QHash<QString, QString>& snapshots);
    void onResourceFileAdded(const ztc::ResourceDir& dir, const ztc::ResourceFile& file);
    void startDrag();

    ResourceLibrary* m_library;
    ztc::ResourceDir* m_dir = nullptr;
    LineEdit* m_search;
    QString m_searchedText; ///< What the items shown were last filtered by.
    QScrollArea* m_area;
    QFrame* m_panel;
    EmptyNote* m_emptyNote = nullptr;
    QFrame* m_selectBox;
    QList<ResourceListViewItem*> m_items;

    PressState m_pressState = PressState::Idle;
    QPoint m_pressPos;
    QPoint m_pressGlobalPos;
    bool m_pressedWasSelected = false;
    QPointer<ResourceListViewItem> m_pressedItem;
};
