#pragma once

#include "editor/canvas/page_view/snapshot_file.h"
#include "media/mailbox.h"

#include <QImage>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/// Scales pictures of pages to thumbnails and writes them on a thread of its own, one after the other, so that a pass
/// over many pages holds the event loop only while it draws each page; what is written comes back on the receiver's
/// thread, in order, with the ticket that the picture was given and the picture itself, which this holds no longer.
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

    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    ztcm::Mailbox<Result> m_results;
    // Last, so that it starts once the rest is made.
    std::thread m_thread;
};
