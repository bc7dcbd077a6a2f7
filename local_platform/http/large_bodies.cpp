#include "local_platform/http/large_bodies.h"

#include "local_platform/refusal.h"

#include <QDir>

#include <cerrno>

#include <malloc.h>

namespace platform {

LargeBodies::LargeBodies(int atOnce, std::chrono::milliseconds patience)
    : m_turns(atOnce)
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
    if (!m_turns.tryAcquire(1, static_cast<int>(m_patience.count())))
        throw Refusal(Status::Busy, "The platform is busy with other large requests; try again in a moment.");
    return std::make_unique<Turn>(m_turns);
}

LargeBodies::Turn::~Turn()
{
    m_turns.release();
    malloc_trim(0);
}

} // namespace platform
