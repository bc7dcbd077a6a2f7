#pragma once

namespace ztav {

/// Results of the audio-processing layer. Warnings are negative too, but the block was processed.
enum ApmResult : int {
    kApmNoError = 0,
    kApmUnspecifiedError = -1,
    kApmNullPointerError = -5,
    kApmBadParameterError = -6,
    kApmBadSampleRateError = -7,
    kApmBadDataLengthError = -8,
    kApmBadNumberChannelsError = -9,
    kApmStreamParameterNotSetError = -11,
    kApmBadStreamParameterWarning = -13,
};

} // namespace ztav
