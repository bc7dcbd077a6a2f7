/*
 * Limits how many large bodies are in memory at once through a semaphore, with a bounded queue of
 * waiting threads, and makes the temporary files that hold them.
 */
#include "local_platform/http/large_bodies.h"

#include "local_platform/refusal.h"

#include <QDir>

#include <cerrno>

#include <malloc.h>

namespace platform {

LargeBodies::LargeBodies(int atOnce, int waitingAtMost, std::chrono::milliseconds patience)
    : m_turns(atOnce)
    , m_waitingAtMost(waitingAtMost)
    , m_patience(patience)
    , m_folder(QDir::tempPath())
{}

std::unique_ptr<QTemporaryFile> LargeBodies::makeFile() const
{
    auto file = std::make_unique<QTemporaryFile>(QDir(m_folder).filePath("body.XXXXXX"));
    if (!file->open())
        throwWriteFailure(file->fileTemplate(), file->errorString(), errno);
    return file;
}

std::unique_ptr<LargeBodies::Turn> LargeBodies::takeTurn()
{
    const auto busy = [] {
        return Refusal(Status::Busy, "The platform is busy with other large requests; try again in a moment.");
    };
    if (m_turns.tryAcquire())
        return std::make_unique<Turn>(m_turns);
    // Each that waits holds a thread.
    if (++m_waiting > m_waitingAtMost) {
        // Counting before comparing keeps two threads from sharing the last place: with a limit of
        // 2, a third one counts 3, takes itself off and is refused.
        --m_waiting;
        throw busy();
    }
    const bool taken = m_turns.tryAcquire(1, static_cast<int>(m_patience.count()));
    --m_waiting;
    if (!taken)
        throw busy();
    return std::make_unique<Turn>(m_turns);
}

LargeBodies::Turn::~Turn()
{
    // Gives back the place that takeTurn() acquired; each Turn stands for exactly one.
    m_turns.release();
    malloc_trim(0);
}

} // namespace platform
