/*
 * Joins the engine's interfaces into one reference-counted object. The core is built first and
 * passed to the capture, editor and wave-form bases, which work on its shared state. Interfaces
 * obtained from the getters are views of this same object, so each has to be given back before the
 * engine can go.
 */
#pragma once

#include "media_engine/ztav/facade/media_capture_impl.h"
#include "media_engine/ztav/facade/media_combine_impl.h"
#include "media_engine/ztav/facade/media_editor_impl.h"
#include "media_engine/ztav/facade/media_engine_core.h"
#include "media_engine/ztav/facade/media_recording_impl.h"
#include "media_engine/ztav/facade/media_wave_form_impl.h"
#include "media_engine/ztav/include/media_engine.h"
#include "media_engine/ztav/system_wrappers/atomic32.h"

#include <atomic>

namespace ztav {

/// The engine's own Terminate(), kept apart from the capture interface's, which has the same signature.
class MediaEngineFacade : public MediaEngine
{
public:
    int Terminate() override { return TerminateEngine(); }
};

/// The engine object, which is all of its interfaces at once. The core is its first base so that it outlives the
/// others.
class MediaEngineImpl final : private MediaEngineCore,
                              public MediaEngineFacade,
                              public MediaCaptureImpl,
                              public MediaEditorImpl,
                              public MediaCombineImpl,
                              public MediaWaveFormImpl,
                              public MediaRecordingImpl,
                              private TraceCallback
{
public:
    MediaEngineImpl();

    int AddRef() { return ++m_refCount; }
    // Answers the references left; at 0 the object has deleted itself and must not be touched
    // again.
    int Release() override;

    int GetCapture(MediaCapture** capture) override { return HandOut(capture); }
    int GetEditor(MediaEditor** editor) override { return HandOut(editor); }
    int GetCombine(MediaCombine** combine) override { return HandOut(combine); }
    int GetWaveForm(MediaWaveForm** waveForm) override { return HandOut(waveForm); }
    int GetRecording(MediaRecording** recording) override { return HandOut(recording); }

    int SetTraceFile(const char* fileName) override;
    void SetTraceCallback(ZtAVTraceCallback* callback) override;
    void SetTraceConsole(bool on) override;
    int SetTraceFilter(int levels) override;
    int GetVersion() override;

private:
    // Private, so that the object can live only on the heap and end only through Release().
    ~MediaEngineImpl() override;

    // The assignment converts this to the matching base, whose address may differ from the
    // object's own. The out pointer is written unchecked and must not be null. Each call adds a
    // reference, even for an interface handed out before.
    template <typename Interface>
    int HandOut(Interface** interface)
    {
        *interface = this;
        AddRef();
        return 0;
    }

    void Print(ZtTraceLevel level, const char* text, int length) override;

    Atomic32 m_refCount;
    // Guards m_traceCallback, both when it is set and while it is being called.
    CriticalSection m_traceLock;
    // Borrowed: it must stay valid until another callback or null replaces it.
    ZtAVTraceCallback* m_traceCallback = nullptr;
    // Atomic because Print() reads it outside the trace lock.
    std::atomic<bool> m_console{false};
};

} // namespace ztav
