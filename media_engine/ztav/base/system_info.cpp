#include "media_engine/ztav/base/system_info.h"

#include "media_engine/ztav/base/log_line.h"

#include <algorithm>
#include <fstream>

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace ztav {
namespace {

int DetectNumberOfCores()
{
    auto cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    if (cores < 1) {
        LogLine(__FILE__, __LINE__, LogSeverity::Error).stream() << "Failed to get number of cores";
        cores = 1;
    }
    LogLine(__FILE__, __LINE__, LogSeverity::Info).stream() << "Available number of cores: " << cores;
    return cores;
}

} // namespace

int SystemInfo::NumberOfCores()
{
    static const int cores = DetectNumberOfCores();
    return cores;
}

int SystemInfo::CpuCount()
{
    return std::max(static_cast<int>(sysconf(_SC_NPROCESSORS_CONF)), 1);
}

int64_t SystemInfo::MemorySize()
{
    const int64_t pages = sysconf(_SC_PHYS_PAGES);
    return pages > 0 ? pages * sysconf(_SC_PAGESIZE) : -1;
}

std::string SystemInfo::CpuVendor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned highestLeaf = 0;
    unsigned text[3] = {};
    // The name runs through EBX, EDX and ECX.
    if (__get_cpuid(0, &highestLeaf, &text[0], &text[2], &text[1]))
        return {reinterpret_cast<const char*>(text), sizeof text};
#endif
    return {};
}

std::string SystemInfo::MachineModel()
{
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string model;
    std::getline(file, model);
    return model;
}

} // namespace ztav
