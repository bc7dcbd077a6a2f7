#pragma once

#include "base/widgets/popup_widget.h"
#include "editor/document/resources/media_resource.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "editor/widgets/views/frame.h"
#include "player/view/media/video_widget.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class Courseware;
class ImportFilesTask;
class InsertionCursor;
class MediaResourceListViewItem;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace ztcm {
class MediaPlayer;
struct VideoFrame;
} // namespace ztcm

/// The courseware's media library as a strip under the timeline: an import button, then one item per entry in
/// library order, which previews its resource in place (a video in a small pop-up above it). The list changes the
/// document only through undo commands on the one stack and follows the library's signals. It imports files,
/// saves an entry's cut under a new name, copies, pastes, renames and deletes entries, reorders them by drag, takes
/// clips dragged from a page's track and media files dropped from the desktop, and lets its entries be dragged onto
/// a track. The courseware is borrowed and outlives the view. GUI thread only.
class MediaResourceListView : public Frame
{
    Q_OBJECT

public:
    /// Files above this size are refused by the import button.
    static constexpr qint64 kImportSizeLimit = qint64(1) << 30;
    /// Videos of a higher frame rate or bit rate are refused by the import button.
    static constexpr int kMaxFrameRate = 30;
    static constexpr int kMaxVideoBitRate = 1572864;

    MediaResourceListView(Courseware* courseware, const TimeCalculator& calculator, QWidget* parent = nullptr);
    ~MediaResourceListView() override;

    const QList<MediaResourceListViewItem*>& items() const { return m_items; }
    int currentIndex() const { return m_current; }
    /// Selects without a signal.
    void setCurrentIndex(int index);
    void clearSelection();
    /// Ascending.
    QList<int> selection() const;
    /// `point` is in the content panel's coordinates.
    MediaResourceListViewItem* itemAt(const QPoint& point) const;
    QPushButton* importButton() const { return m_import; }
    QScrollArea* scrollArea() const { return m_area; }
    ztcb::PopupWidget* videoPopup() const { return m_popup; }
    InsertionCursor* insertionCursor() const { return m_insertionCursor; }

    void resetSnapshot(int index);
    void stopPreview();
    void showVideoWidget(int index);
    void updateVideoWidgetGeometry();

    /// Imports the files chosen for the import button once each has passed its checks; the first that fails is
    /// reported and nothing is imported.
    void importFiles(const QStringList& files);
    /// Imports the files as they are, without the import button's checks.
    void insertResources(const QStringList& files);
    /// Imports the media files named in the text; false when it names none.
    bool insertResources(const QString& text);
    void saveAs(MediaResourceListViewItem* item);
    /// Asks for a file and writes the cut `start` to `end` of the source into it, showing the progress in a dialog
    /// titled `title` that reports a failure with `failureMessage`. Times in milliseconds.
    static void saveAsMediaResource(const QString& sourceFile, bool isVideo, qint64 fullDuration, qint64 start,
                                    qint64 end, const QString& title, const QString& failureMessage, QWidget* parent);

    void copy();
    void paste();
    void del();
    void showItemMenu(MediaResourceListViewItem* item);
    void rename(MediaResourceListViewItem* item);

    void createInsertionCursor();
    void destroyInsertionCursor();
    /// `point` is in the content panel's coordinates.
    void moveInsertionCursor(const QPoint& point);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void itemClicked(int index);

public slots:
    void onImportClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onResourceInserted(int index, const MediaResource& resource);
    /// Without laying the panel out.
    void insertItem(int index, const MediaResource& resource);
    void onResourceChanged(int index);
    void onResourceMoved(int from, int to);
    void onResourceRemoved(int index);
    void onCoursewareAboutToBeCleared();
    void onCoursewareReset();
    /// Imports and drops need a courseware with an id.
    void updateTakesMedia();
    void onPlayToggled(bool checked);
    void onFrameProduced(const ztcm::VideoFrame& frame);
    void onSnapshotWanted();
    void onImportFinished(const ImportFilesTask& task, const QStringList& files);
    void onItemMenuRequested();

    /// Unselects the current item and selects the one at `index`, or none for -1, after stopping a preview.
    void select(int index);
    MediaResource entryAt(int index) const;
    QString localFileOf(const MediaResource& entry) const;
    bool checkImportFiles(const QStringList& files);

    Courseware* m_courseware;
    TimeCalculator m_calculator;
    QPointer<ztcb::PopupWidget> m_popup;
    ztcm::MediaPlayer* m_player;
    /// Grabs the items' pictures, so that a playing preview is left alone.
    ztcm::MediaPlayer* m_snapshotPlayer = nullptr;
    QHBoxLayout* m_panelLayout;
    QPushButton* m_import;
    QScrollArea* m_area;
    QWidget* m_panel;
    QList<MediaResourceListViewItem*> m_items;
    int m_current = -1;
    InsertionCursor* m_insertionCursor = nullptr;
    QPointer<ztcp::VideoWidget> m_videoWidget;
};
