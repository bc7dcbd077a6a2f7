/*
 * Hands each finished log line to one process-wide handler. A stream is given a copy of the
 * installed handler, then holds streamMutex until its destructor has run the callback, so lines
 * are built and delivered one at a time.
 */
#include "base/log_stream.h"

#include <utility>

namespace ztcb {

namespace {

std::mutex streamMutex;
std::mutex handlerMutex;

LogHandler& installedHandler()
{
    static LogHandler handler;
    return handler;
}

LogHandler copyOfInstalledHandler()
{
    const std::lock_guard lock(handlerMutex);
    return installedHandler();
}

} // namespace

LogStream::LogStream(int level, LogHandler handler)
    : m_lock(streamMutex)
    , m_level(level)
    , m_handler(std::move(handler))
{}

LogStream::~LogStream()
{
    // A moved-from stream no longer owns the lock, so only the stream it moved into sends the
    // line.
    const bool wasMoved = !m_lock.owns_lock();
    const bool contextIsGone = m_handler.hasContext && !m_handler.context;
    if (!wasMoved && !contextIsGone && m_handler.callback)
        m_handler.callback(m_level, m_text);
}

void installLogHandler(LogHandler handler)
{
    const std::lock_guard lock(handlerMutex);
    // The old handler ends up in the parameter, which is destroyed after the lock is released.
    std::swap(installedHandler(), handler);
}

LogStream logStream(int level)
{
    return LogStream(level, copyOfInstalledHandler());
}

LogStream logStream(LogLevel level)
{
    return logStream(static_cast<int>(level));
}

} // namespace ztcb
