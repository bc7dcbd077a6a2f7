#pragma once

#include "media_engine/ztav/include/callbacks.h"

namespace ztav {

class MediaCapture;
class MediaCombine;
class MediaEditor;
class MediaRecording;
class MediaWaveForm;

/// The way into the engine, created once per process. The engine and all its interfaces share one reference count, and
/// the last release, from any thread, deletes it.
class MediaEngine
{
public:
    /// Never null. The caller holds the first reference.
    static MediaEngine* Create();
    /// Gives that reference back and clears the pointer.
    static void Delete(MediaEngine*& engine);

    /// Each adds a reference, which the interface's Release() gives back, and answers 0.
    virtual int GetCapture(MediaCapture** capture) = 0;
    virtual int GetEditor(MediaEditor** editor) = 0;
    virtual int GetCombine(MediaCombine** combine) = 0;
    virtual int GetWaveForm(MediaWaveForm** waveForm) = 0;
    virtual int GetRecording(MediaRecording** recording) = 0;

    /// The name is in UTF-8; null closes the file.
    virtual int SetTraceFile(const char* fileName) = 0;
    /// Borrows the callback. The previous one is no longer being called when this returns.
    virtual void SetTraceCallback(ZtAVTraceCallback* callback) = 0;
    /// Echoes the trace to standard output.
    virtual void SetTraceConsole(bool on) = 0;
    /// A mask of ZtTraceLevel bits.
    virtual int SetTraceFilter(int levels) = 0;

    /// Writes the version into the trace.
    virtual int GetVersion() = 0;
    /// Stops nothing: channels are closed through their interfaces.
    virtual int Terminate() = 0;

protected:
    virtual ~MediaEngine() = default;
};

} // namespace ztav
