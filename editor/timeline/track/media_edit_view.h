#pragma once

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/effects/chooser/effect_time_setting_widget.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "editor/timeline/track/timer_setting_widget.h"
#include "editor/widgets/views/frame.h"
#include "media/engine_backend/audio_level_reader.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class EffectGroup;
class InsertionCursor;
class MediaEditViewItem;
class MediaResource;
class QDrag;
class QHBoxLayout;
class QUndoCommand;
class TimePointItem;
class TrackPoints;

namespace undo_cmds {
class ChangeMediaCommand;
}
namespace ztc {
struct Timer;
}

/// The track of a page's primary media under the timeline's ruler: one item per slice, laid end to end at the ruler's
/// scale, with a point for each page timer and for each placed effect group of the shown layer. It changes nothing
/// itself: every edit leaves through undoCommandYielded(), whose receiver pushes it at once, and the track follows
/// the document's signals. Times are milliseconds on the page's time line. GUI thread only.
class MediaEditView : public Frame
{
    Q_OBJECT

public:
    /// A clip is never stretched shorter than this.
    static constexpr qint64 kMinimumStretchDuration = 1000;
    /// A new timer keeps this distance from the other timers of its slice.
    static constexpr int kTimerTolerance = 1000;
    static constexpr qint64 kNewTimerDuration = 5000;

    explicit MediaEditView(const TimeCalculator& calculator, QWidget* parent = nullptr);
    ~MediaEditView() override;

    const Page* page() const { return m_page; }
    void setPage(Page* page);
    const Layer* layer() const { return m_layer; }
    void setLayer(const Layer* layer);

    /// Sizes the items and places the points at the ruler's current scale.
    void updateSize();
    /// In the track's coordinates; (0, 0, -1, -1) for an index out of range.
    QRect itemRect(int index) const;
    int interaction() const { return m_interaction; }

    /// Ascending.
    QList<int> selection() const;
    /// Exactly that clip; an index out of range selects none.
    void select(int index);
    /// Clips and effect points; timer points keep their state.
    void clearSelection();
    void setEffectSelection(const QSet<const EffectGroup*>& groups);

    const QList<MediaEditViewItem*>& items() const { return m_items; }
    const QList<TimePointItem*>& timerPoints() const;
    const QList<TimePointItem*>& effectPoints() const;

    // Editing

    /// The selected clips to the clipboard, in clip order.
    void copy();
    /// Pastes after the last selected clip; false without a selection or clips on the clipboard.
    bool paste();
    /// Asks, then removes the selected clips.
    void del();
    bool canNewTimer(qint64 time) const;
    /// Adds a timer and opens its pop-up.
    void newTimer(qint64 time);
    bool canSplit(qint64 time) const;
    void split(qint64 time);

    // The clip menu's actions
    void showMediaItemMenu(MediaEditViewItem* item);
    void saveAsMediaResource(MediaEditViewItem* item);
    void replaceMediaResource(MediaEditViewItem* item);
    void replaceMediaResourceFully(MediaEditViewItem* item);

    /// The open pop-ups, or null.
    TimerSettingWidget* timerPopup() const { return m_timerPopup; }
    EffectTimeSettingWidget* effectPopup() const { return m_effectPopup; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Centres `popup` above `anchor` (global), within the active window, then shows and focuses it.
    static void placePopup(QWidget* popup, const QRect& anchor);

signals:
    /// After any change of the clip row.
    void contentChanged();
    /// Asks for the clip at `index` to be scrolled into view.
    void ensureVisible(int index);
    void undoCommandYielded(QUndoCommand* command);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Structure (media_edit_view.cpp)
    void clear();
    void insertMedia(int index, const MediaResource& clip);
    ztcm::AudioLevel levelOf(const MediaResource& clip) const;
    int itemIndexAt(const QPoint& pos) const;
    void onMediaInserted(int index, const MediaResource& clip);
    void onMediaMoved(int from, int to);
    void onMediaChanged(int index);
    void onMediaResourceIdChanged(int index);
    void onMediaAboutToBeRemoved(int index);
    void onAudioLevelReadFinished(const ztcm::AudioLevel& level);
    void updateRightBorders();
    void yield(QUndoCommand* command);

    // Editing (media_edit_view_editing.cpp)
    void startDragMedia(const QPoint& pos);
    void onMediaItemStretched(bool front, qint64* offset);
    void onMediaItemStretchFinished(bool front);
    void udpateMediaItemTooltips(int index, bool limited, bool front);
    void onDoubleClickedMedia(int index);
    // The insertion cursor shows where a drop lands between the clips; it lives while a drag is over the track.
    void beginInsertion(int sourceIndex, const QSize& size);
    void moveInsertion(const QPoint& pos);
    void hideInsertion();
    void finishInsertion();
    int insertionIndex() const;

    // Pop-ups (media_edit_view_menu.cpp)
    void onTimerItemClicked(bool checked);
    void onEffectPointItemClicked(bool checked);
    /// Stores the file in the courseware and hands `done` its new record's id and the stored copy.
    void importReplacement(const QString& file, const QString& title, const QString& failure,
                           const std::function<void(const QString& id, const QString& stored)>& done);

    QPointer<Page> m_page;
    QPointer<const Layer> m_layer;
    TimeCalculator m_calculator;
    QHBoxLayout* m_row;
    QList<MediaEditViewItem*> m_items;
    // Reads the calculator and the items, and goes before them.
    std::unique_ptr<TrackPoints> m_points;
    QList<QMetaObject::Connection> m_pageConnections;

    QFrame* m_stretchMarker = nullptr;
    undo_cmds::ChangeMediaCommand* m_pendingChange = nullptr;
    QPointer<InsertionCursor> m_insertionCursor;
    QPointer<TimerSettingWidget> m_timerPopup;
    QPointer<EffectTimeSettingWidget> m_effectPopup;
};
