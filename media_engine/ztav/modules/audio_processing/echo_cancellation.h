#pragma once

#include "media_engine/ztav/modules/audio_processing/audio_processing_types.h"

namespace ztav {

/// The echo canceller's switches. The engine records without a loudspeaker near it, so no echo is taken out: the
/// canceller is never enabled, and its settings are only kept.
class EchoCancellation
{
public:
    int enable_drift_compensation(bool enable)
    {
        m_driftCompensation = enable;
        return kApmNoError;
    }
    bool is_drift_compensation_enabled() const { return m_driftCompensation; }
    bool is_enabled() const { return false; }

private:
    bool m_driftCompensation = false;
};

} // namespace ztav
