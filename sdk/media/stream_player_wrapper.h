#pragma once

#include "sdk/engine/dozerovez_engine.h"

namespace ztcm {

/// Holds the media layer's reference to the engine, and writes the engine's errors to the log. GUI thread.
class StreamPlayerWrapper final : public DOZErovezEngineObserver
{
public:
    static StreamPlayerWrapper* instance();

    /// An engine whose audio device failed is kept: it still shows pictures.
    bool init();
    void uninit();
    /// Null outside `init` and `uninit`.
    DOZErovezEngine* engine() const { return m_engine; }

    bool onPrintLog(DOZErovezLogLeveltag level, const char* text) override;

private:
    StreamPlayerWrapper() = default;
    ~StreamPlayerWrapper() override;

    DOZErovezEngine* m_engine = nullptr;
};

} // namespace ztcm
