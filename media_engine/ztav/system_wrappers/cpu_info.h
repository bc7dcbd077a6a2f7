#pragma once

#include "media_engine/ztav/base/system_info.h"

namespace ztav {

class CpuInfo
{
public:
    static int NumberOfCores() { return SystemInfo::NumberOfCores(); }
};

enum class CpuFeature { Sse2 = 0, Sse3 = 1 };

/// Non-zero when the processor has the feature.
using CpuFeatureTest = int (*)(CpuFeature feature);

/// Signal-processing code chooses its routines through this pointer. Tests set it to GetCpuFeatureNone to run the
/// plain ones.
extern CpuFeatureTest GetCpuFeature;
extern CpuFeatureTest GetCpuFeatureNone;

} // namespace ztav
