#include "media_engine/ztav/system_wrappers/cpu_info.h"

namespace ztav {
namespace {

int HasFeature([[maybe_unused]] CpuFeature feature)
{
#if defined(__x86_64__) || defined(__i386__)
    switch (feature) {
    case CpuFeature::Sse2:
        return __builtin_cpu_supports("sse2");
    case CpuFeature::Sse3:
        return __builtin_cpu_supports("sse3");
    }
#endif
    return 0;
}

} // namespace

CpuFeatureTest GetCpuFeature = HasFeature;
CpuFeatureTest GetCpuFeatureNone = [](CpuFeature) { return 0; };

} // namespace ztav
