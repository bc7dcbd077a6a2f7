#pragma once

#include "editor/canvas/page_view/snapshot_file.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class Courseware;
class Page;
class PageView;
class QTimer;
class SnapshotEncoder;

/// Makes the missing thumbnails of pages that are not on screen, one page every 100 ms, on a page view kept off the
/// screen. Pages are queued by id; the last asked for is served first. A page that holds a web widget is left to the
/// canvas. A page with an item that readies what it shows first (a video its first frame: ElementItem::isLoading())
/// stays on the view until they are ready and the view's grabs have stopped for kQuietMs, or for kLoadingPatienceMs at
/// most.
/// The pass keeps out of the user's way: a page is shown, built in slices of kSliceMs, grabbed in bands drawn within
/// such slices, taken down in such slices and left in turns of the event loop of their own, so that input waits for one
/// of them at most, and the next turn waits until no key, button or wheel has been used for kInputQuietMs. The
/// thumbnails are written as files on a thread of their own, and stored as each comes back. A page changed while it is
/// on the view is taken off before the view's items hear of the change, and waits for another turn: items answer a
/// change by writing into the element what they show, which only the canvas's own items may do, within the change's
/// undo step. So does a page changed while its thumbnail is written, whose thumbnail is dropped as it comes back.
/// While a save runs the pass pictures no page, and its queue waits for the save's end (Courseware::isSaving()).
class PageSnapshotGrab : public QObject
{
    Q_OBJECT

public:
    /// The pause between two pages, in which the event loop runs.
    static constexpr int kStepMs = 100;
    /// The longest wait for a page whose items ready what they show; a page still loading then keeps no thumbnail.
    static constexpr int kLoadingPatienceMs = 20000;
    /// How long a page whose items readied what they show stays after the view's last grab of it: an item that paints
    /// late, as on a busy machine, changes the scene again and the view grabs it anew.
    static constexpr int kQuietMs = 1500;
    /// How long after the user's last input the next page waits, so that a page's work never holds up a nudge or
    /// a key of a series.
    static constexpr int kInputQuietMs = 400;
    /// How long one turn of building a page's items, or of taking them down, lasts at most, past its last element.
    static constexpr int kSliceMs = 1;
    /// How often a page changed while it is shown gets another turn; then the canvas pictures it as it shows it.
    static constexpr int kMostTurnsOfAChangingPage = 3;
    /// The most rows that a turn draws as one band after its first, three of PageView::kSnapshotBandRows: a turn runs
    /// past its slice by that band at most.
    static const int kMostBandRows;

    /// The rows that a turn draws next as one band, `nsLeft` before its slice ends, after a band of `lastBandRows` rows
    /// that took `lastBandNs`: those that would end in time at that cost a row, kMostBandRows at most, and none when
    /// they make less than a band of PageView::kSnapshotBandRows.
    static int rowsOfNextBand(qint64 nsLeft, qint64 lastBandNs, int lastBandRows);

    /// When `parent` is a widget, its window owns the off-screen view, a window of its own, and may delete it first.
    PageSnapshotGrab(Courseware* courseware, QObject* parent = nullptr);
    ~PageSnapshotGrab() override;

    /// Puts the page before those queued.
    void grab(int pageId);
    /// Puts the pages before those queued, the first of the list first.
    void grab(const QList<int>& pageIds);
    /// Drops the queue and the off-screen view, as when the courseware closes.
    void stop();

    /// Also while a thumbnail taken is still being written.
    bool isRunning() const { return m_running || !m_writing.isEmpty(); }
    const QList<int>& queue() const { return m_queue; }
    /// Null while idle.
    PageView* offscreenView() const;

signals:
    void goon();

protected:
    /// Notes the user's input to the application.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startNext();
    void makeView();
    /// Ends the wait for a page whose items ready what they show, once.
    void endWait();
    /// Takes the page off the view on the next turn and goes on with the next page after the pause.
    void finishPage();
    /// Builds items of the page shown for one slice; the grab follows once it has them all.
    void buildShownPage();
    /// Grabs the page shown on the view, or waits for the items that ready what they show.
    void grabShownPage();
    /// Draws the next band of the picture of the page shown, and after it in the same turn the bands of
    /// rowsOfNextBand(): a band of the page's background alone takes a fraction of kSliceMs. The picture once it is
    /// whole; null before, and where the view takes none.
    QImage drawBands();
    /// Stores a thumbnail written for the page of the ticket, unless the page or the run has gone meanwhile, and gives
    /// the view its picture back to draw the next one into.
    void onWritten(int ticket, const std::optional<snapshot_file::Written>& written, QImage picture);
    /// Does what the run does next: build the page shown, grab it, leave it, or go on with the next.
    void step();
    bool isBeingWritten(const Page& page) const;
    /// Connects `changed` to every change of what the page's picture shows (Courseware::pageContentChanged()).
    QList<QMetaObject::Connection> watch(Page& page, const std::function<void()>& changed);
    /// Takes the page off the view, unless the run itself changed it, and queues it again.
    void onShownPageChanged();
    /// Drops the thumbnail being written of a page changed since it was pictured, and queues the page again.
    void onWrittenPageChanged(int ticket);
    /// Queues a page changed since it was shown again, unless it has had its turns; whether it did.
    bool queueChangedPage(int id);
    void forgetWriting(int ticket);
    /// Takes the items of the page shown down for one slice, and the page off the view once they are gone.
    void takeDownShownPage();
    /// Takes the page shown off the view; what the items do meanwhile is the run's own work.
    void leaveShownPage();
    /// Milliseconds that the user's last input asks the next page to wait; 0 when none.
    int inputWaitMs() const;

    QPointer<Courseware> m_courseware;
    QList<int> m_queue;
    // Owned by the host's window when there is one, which deletes it with its other children.
    QPointer<PageView> m_view;
    /// The page last shown on the view, which the next turn grabs.
    QPointer<Page> m_shown;
    QList<QMetaObject::Connection> m_watching;
    /// While the run shows, builds, grabs or leaves a page: the changes that its items make are no edits.
    bool m_inOwnStep = false;
    /// The turns that each page changed while shown has had, by id.
    QHash<int, int> m_turnsOfChangingPages;
    bool m_running = false;
    /// While a page whose items ready what they show waits for its thumbnail: the page's notice of each grab, the
    /// deadline, and the quiet after the last grab.
    QMetaObject::Connection m_grabbed;
    QTimer* m_patience;
    QTimer* m_quiet;
    /// The one pending step of the run, so that a stop and a new run never leave two going.
    QTimer* m_step;
    enum class Next { Page, Build, Grab, Leave };
    Next m_next = Next::Page;
    QElapsedTimer m_sinceInput;
    /// The pages whose thumbnails are being written, by ticket, each with its changes followed.
    struct Writing
    {
        QPointer<Page> page;
        QList<QMetaObject::Connection> watching;
    };
    QHash<int, Writing> m_writing;
    int m_lastTicket = 0;
    // Made with the first thumbnail; it hands its results to this, so it goes with this.
    std::unique_ptr<SnapshotEncoder> m_encoder;
};
