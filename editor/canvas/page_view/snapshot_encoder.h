#pragma once

#include "editor/canvas/page_view/snapshot_file.h"
#include "media/mailbox.h"

#include <QImage>
#include <QRunnable>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

/// Scales pictures of pages to thumbnails and writes them on a thread of Qt's global pool, one after the other, so that
/// a pass over many pages holds the event loop only while it draws each page; what is written comes back on the
/// receiver's thread, in order, with the ticket that the picture was given and the picture itself, which this holds no
/// longer. On a thread of that pool Qt scales a picture in one piece, where from any other thread it splits the picture
/// over the pool's threads, and the pieces cost as much again as the scaling: the same thumbnail for half the
/// processor time.
class SnapshotEncoder
{
public:
    using Done = std::function<void(int ticket, const std::optional<snapshot_file::Written>& written, QImage picture)>;

    /// `done` runs on the thread of `receiver`, never after `receiver` is gone.
    SnapshotEncoder(QObject* receiver, Done done);
    /// Lets the picture under way be written and removed, drops those that wait, and removes the files of those written
    /// but not yet handed to the receiver.
    ~SnapshotEncoder();

    /// Takes the picture of a page at its own size, which the caller no longer changes, and the thumbnail's size.
    void encode(int ticket, QImage picture, const QSize& size);

private:
    struct Job
    {
        int ticket;
        QImage picture;
        QSize size;
        snapshot_file::Names names;
    };
    struct Result
    {
        int ticket;
        std::optional<snapshot_file::Written> written;
        QImage picture;
    };

    /// Writes the jobs on a thread of the pool until none is left.
    void drain();

    /// The drain as the pool runs it; the pool never owns it.
    class Drain : public QRunnable
    {
    public:
        explicit Drain(SnapshotEncoder& encoder)
            : m_encoder(encoder)
        {
            setAutoDelete(false);
        }
        void run() override;

    private:
        SnapshotEncoder& m_encoder;
    };

    std::mutex m_mutex;
    std::condition_variable m_drained;
    std::deque<Job> m_jobs;
    /// Whether a drain runs on the pool, or waits there for a thread.
    bool m_draining = false;
    bool m_stopping = false;
    ztcm::Mailbox<Result> m_results;
    Drain m_drain{*this};
};
