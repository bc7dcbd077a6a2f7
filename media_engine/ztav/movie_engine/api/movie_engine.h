#pragma once

#include "media_engine/ztav/movie_engine/api/mve_interfaces.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// One source with its player and its converter, reached through the interfaces of mve_interfaces.h.
class MovieEngine
{
public:
    static std::unique_ptr<MovieEngine> Create() { return std::make_unique<MovieEngine>(); }
    /// Answers false, and leaves the engine alive, while one of its interfaces is held.
    static bool Delete(std::unique_ptr<MovieEngine>& engine);

    /// These act on the trace of the whole media engine.
    static int SetTraceFile(const char* fileName, bool addFileCounter);
    static int SetTraceFilter(std::uint32_t filter);
    static void SetTraceCallback(TraceCallback* callback);

private:
    friend class MvEBase;
    friend class MvEConvert;
    friend class MvEEditor;
    friend class MvEPlayer;

    MovieEngineContext m_context;
    MvEBase m_base{m_context};
    MvEConvert m_convert{m_context};
    MvEEditor m_editor{m_context};
    MvEPlayer m_player{m_context};
};

} // namespace ztav
