/*
 * Creates, counts and destroys the engine object, and routes its trace lines to the program.
 * Create() takes the first reference, each interface handed out adds one, and the Release() that
 * reaches zero deletes the object. From construction to destruction the object is registered with
 * the voice engine as trace callback, so lines arrive in Print(), which passes them to the
 * program's callback and, if switched on, to the console.
 */
#include "media_engine/ztav/facade/media_engine_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdio>
#include <utility>

namespace ztav {
namespace {

constexpr char kVersion[] = "1.0.0.1";

} // namespace

MediaEngine* MediaEngine::Create()
{
    auto* engine = new MediaEngineImpl;
    engine->AddRef();
    return engine;
}

void MediaEngine::Delete(MediaEngine*& engine)
{
    if (!engine)
        return;
    // The caller's pointer is nulled before the release, so it cannot dangle even if the engine
    // lives on. With one editor interface still held, the count comes back as 1 and the warning is
    // written.
    if (const int count = static_cast<MediaEngineImpl*>(std::exchange(engine, nullptr))->Release(); count != 0) {
        Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1,
                   "MediaEngine::Delete did not release the very last reference.  %d references remain.", count);
    }
}

MediaEngineImpl::MediaEngineImpl()
    : MediaCaptureImpl(static_cast<MediaEngineCore&>(*this))
    , MediaEditorImpl(static_cast<MediaEngineCore&>(*this))
    , MediaWaveFormImpl(static_cast<MediaEngineCore&>(*this))
{
    // Done in the body, when the bases and the members that Print() uses are already built.
    VoiceEngine::SetTraceCallback(this);
}

MediaEngineImpl::~MediaEngineImpl()
{
    AvNote("MediaEngineImpl::~MediaEngineImpl()");
    // Unregisters while the trace lock and callback field still exist; members are destroyed only
    // after this body.
    VoiceEngine::SetTraceCallback(nullptr);
}

int MediaEngineImpl::Release()
{
    // Kept in a local because the member is gone after the delete below.
    const int count = --m_refCount;
    if (count == 0) {
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Voice, -1, "MediaEngineImpl self deleting (engine=0x%p)",
                   static_cast<void*>(this));
        // Qualified because several bases have a Terminate() without arguments.
        MediaEngineFacade::Terminate();
        delete this;
    }
    return count;
}

int MediaEngineImpl::SetTraceFile(const char* fileName)
{
    AvNote("[api]SetTraceFile(%s)", fileName ? fileName : "");
    return VoiceEngine::SetTraceFile(fileName, /*addFileCounter=*/false);
}

void MediaEngineImpl::SetTraceCallback(ZtAVTraceCallback* callback)
{
    AvNote("[api]SetTraceCallback(%s)", callback ? "" : "NULL");
    // Print() calls out under this same lock, so the callback cannot be exchanged while another
    // thread is inside it.
    const CriticalSectionScope traceLock(m_traceLock);
    m_traceCallback = callback;
}

void MediaEngineImpl::SetTraceConsole(bool on)
{
    AvNote("[api]SetTraceConsole(%s)", BoolName(on));
    m_console = on;
}

int MediaEngineImpl::SetTraceFilter(int levels)
{
    VoiceEngine::SetTraceFilter(static_cast<std::uint32_t>(levels));
    return 0;
}

int MediaEngineImpl::GetVersion()
{
    // The engine is linked into its program, so the two cannot differ.
    AvNote("VERSION_COMPILE: %s,VERSION_RUNTIME: %s", kVersion, kVersion);
    return 0;
}

int TerminateEngine()
{
    AvNote("MediaEngineImpl::Terminate()");
    return 0;
}

void MediaEngineImpl::Print(ZtTraceLevel level, const char* text, int length)
{
    if (!text)
        return;
    // The lock lasts for this if statement only; the console output below runs without it.
    if (const CriticalSectionScope traceLock(m_traceLock); m_traceCallback)
        m_traceCallback->Print(text, length, level);
    if (m_console)
        std::puts(text);
}

} // namespace ztav
