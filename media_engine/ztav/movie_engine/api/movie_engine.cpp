/*
 * Ends the life of an engine and adjusts the trace that all engines share. Delete() frees an
 * engine only after looking at the reference counts of its four interfaces; the other functions
 * log the request and hand it to Trace.
 */
#include "media_engine/ztav/movie_engine/api/movie_engine.h"

#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <utility>

namespace ztav {

// The pointer is taken by reference: after success the caller's pointer is null, after a refusal
// it still owns the engine. A null engine counts as a refusal.
bool MovieEngine::Delete(std::unique_ptr<MovieEngine>& engine)
{
    if (!engine)
        return false;
    ZTAV_LOG(Info) << __func__ << ": ";
    const std::pair<const char*, int> counts[] = {{"MvEBase", engine->m_base.RefCount()},
                                                  {"MvEBase", engine->m_convert.RefCount()},
                                                  {"MvEPage", engine->m_editor.RefCount()},
                                                  {"MvEFile", engine->m_player.RefCount()}};
    for (const auto& [name, count] : counts) {
        if (count > 0) {
            ZTAV_LOG(Error) << name << " ref count > 0: " << count;
            return false;
        }
    }
    engine.reset();
    return true;
}

int MovieEngine::SetTraceFile(const char* fileName, bool addFileCounter)
{
    if (!fileName || Trace::SetTraceFile(fileName, addFileCounter) == -1)
        return -1;
    // Reached only once the file has been switched.
    ZTAV_LOG(Info) << __func__ << ": filename: " << fileName
                   << " add_file_counter: " << (addFileCounter ? "yes" : "no");
    return 0;
}

// A filter other than 0 is set before the log line, which is thus written under the new filter;
// for 0 the line is written under the old one. The second call then changes something only for 0.
int MovieEngine::SetTraceFilter(std::uint32_t filter)
{
    // Going quiet is recorded while it still can be.
    if (filter != 0)
        Trace::SetLevelFilter(filter);
    ZTAV_LOG(Info) << __func__ << ": filter: " << filter;
    Trace::SetLevelFilter(filter);
    return 0;
}

void MovieEngine::SetTraceCallback(TraceCallback* callback)
{
    ZTAV_LOG(Info) << __func__ << ": ";
    Trace::SetTraceCallback(callback);
}

} // namespace ztav
