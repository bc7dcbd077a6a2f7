#pragma once

#include <QSemaphore>
#include <QString>
#include <QTemporaryFile>

#include <atomic>
#include <chrono>
#include <memory>

namespace platform {

/// Bodies too large to hold while they arrive: each goes to a file as it comes, and only so many are read into memory
/// at once, whatever the number of threads. Any thread.
class LargeBodies
{
public:
    /// A body of more than this, or of a length not given, is large.
    static constexpr qint64 kThresholdBytes = 4 << 20;

    /// A body that has arrived waits for its turn for at most `patience`, and is refused at once when `waitingAtMost`
    /// others wait already.
    LargeBodies(int atOnce, int waitingAtMost, std::chrono::milliseconds patience);

    /// Where the files go; by default the system's temporary folder.
    void setFolder(const QString& folder) { m_folder = folder; }
    /// An open, empty file there, which goes with the object.
    std::unique_ptr<QTemporaryFile> makeFile() const;

    /// A turn to hold a large body in memory. As it ends, the memory that the process has freed goes back to the
    /// system: the allocator would keep it for the next large body, and an idle platform would stay at its peak.
    class Turn
    {
    public:
        explicit Turn(QSemaphore& turns)
            : m_turns(turns)
        {}
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        QSemaphore& m_turns;
    };

    /// Waits for a turn to read a body into memory, which lasts as long as the answer. Refuses as busy when none
    /// comes within the patience.
    std::unique_ptr<Turn> takeTurn();

private:
    QSemaphore m_turns;
    const int m_waitingAtMost;
    std::atomic<int> m_waiting = 0;
    const std::chrono::milliseconds m_patience;
    QString m_folder;
};

} // namespace platform
