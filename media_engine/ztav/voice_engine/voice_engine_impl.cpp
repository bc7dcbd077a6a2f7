/*
 * Creates and destroys the engine and hands out its interfaces. Create() gives the caller the
 * first reference, each GetInterface() adds one, and Release() or Delete() gives one back;
 * whichever call drops the last reference terminates and deletes the object. The static trace
 * settings need no engine and act on the process-wide trace.
 */
#include "media_engine/ztav/voice_engine/voice_engine_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <atomic>

namespace ztav {

namespace {

/// Engines made so far, for the trace id of the static operations.
std::atomic<std::int32_t> s_engineCount{0};

// Static operations have no engine to take an id from, so the count of engines created stands in;
// it never goes down.
std::int32_t StaticTraceId()
{
    return VoeId(s_engineCount);
}

// The downcast is unchecked and holds because Create() makes each handle from a VoiceEngineImpl.
VoiceEngineImpl* Impl(VoiceEngine* engine)
{
    return static_cast<VoiceEngineImpl*>(engine);
}

template <typename Interface>
Interface* Acquire(VoiceEngine* engine)
{
    if (!engine)
        return nullptr;
    // The reference is taken before the pointer is handed out. The cast then moves to the
    // interface's own base, whose address can differ from the handle's.
    Impl(engine)->AddRef();
    return static_cast<Interface*>(Impl(engine));
}

} // namespace

// SharedData, the first base, is whole before the interfaces that keep a reference to it.
VoiceEngineImpl::VoiceEngineImpl()
    : VoiceEngineCodecImpl(static_cast<SharedData&>(*this))
    , VoiceEngineFileImpl(static_cast<SharedData&>(*this))
    , VoiceEngineHardwareImpl(static_cast<SharedData&>(*this))
    , VoiceEngineVolumeControlImpl(static_cast<SharedData&>(*this))
    , VoiceEngineExternalMediaImpl(static_cast<SharedData&>(*this))
    , VoiceEngineBaseImpl(static_cast<SharedData&>(*this))
{}

VoiceEngineImpl::~VoiceEngineImpl() = default;

int VoiceEngineImpl::Release()
{
    // Tests the result of this very decrement; reading the counter again could show another
    // thread's change.
    const int remaining = --m_references;
    if (remaining != 0)
        return remaining;
    Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Voice, -1, "VoiceEngineImpl self deleting (voiceEngine=0x%p)",
               static_cast<void*>(this));
    // Runs while the whole object still exists. After the delete no member may be touched, hence
    // the constant answer.
    VoiceEngineBaseImpl::Terminate();
    delete this;
    return 0;
}

VoiceEngine* VoiceEngine::Create()
{
    auto* engine = new VoiceEngineImpl();
    // The counter starts at 0, so this makes the caller's reference number 1.
    engine->AddRef();
    ++s_engineCount;
    return engine;
}

bool VoiceEngine::Delete(VoiceEngine*& engine)
{
    if (!engine)
        return false;
    const int remaining = Impl(engine)->Release();
    // Cleared even if the engine lives on: after Create() and one GetInterface(), Delete() leaves
    // 1 reference, warns, and the interface stays usable until its Release().
    engine = nullptr;
    if (remaining > 0)
        Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1,
                   "VoiceEngine::Delete did not release the very last reference.  %d references remain.", remaining);
    return true;
}

int VoiceEngine::SetTraceFilter(std::uint32_t filter)
{
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Voice, StaticTraceId(), "SetTraceFilter(filter=0x%x)", filter);
    // Must be read before the new filter replaces it, as the test below depends on the old value.
    const std::uint32_t old = Trace::LevelFilter();
    Trace::SetLevelFilter(filter);
    // With tracing off before, the first line was dropped: write it again now that it shows.
    if (old == 0)
        Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Voice, -1, "SetTraceFilter(filter=0x%x)", filter);
    return 0;
}

int VoiceEngine::SetTraceFile(const char* fileNameUtf8, bool addFileCounter)
{
    const int result = Trace::SetTraceFile(fileNameUtf8, addFileCounter);
    // A null name is traced as an empty string, since %s must not receive null.
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Voice, StaticTraceId(),
               "SetTraceFile(fileNameUTF8=%s, addFileCounter=%d)", fileNameUtf8 ? fileNameUtf8 : "", addFileCounter);
    return result;
}

int VoiceEngine::SetTraceCallback(TraceCallback* callback)
{
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Voice, StaticTraceId(), "SetTraceCallback(callback=0x%p)",
               static_cast<void*>(callback));
    return Trace::SetTraceCallback(callback);
}

// Null for a null engine; otherwise the caller owes one Release() for each call, as with the other
// five.
VoiceEngineBase* VoiceEngineBase::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineBaseImpl>(engine);
}

VoiceEngineCodec* VoiceEngineCodec::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineCodecImpl>(engine);
}

VoiceEngineFile* VoiceEngineFile::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineFileImpl>(engine);
}

VoiceEngineHardware* VoiceEngineHardware::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineHardwareImpl>(engine);
}

VoiceEngineVolumeControl* VoiceEngineVolumeControl::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineVolumeControlImpl>(engine);
}

VoiceEngineExternalMedia* VoiceEngineExternalMedia::GetInterface(VoiceEngine* engine)
{
    return Acquire<VoiceEngineExternalMediaImpl>(engine);
}

} // namespace ztav
