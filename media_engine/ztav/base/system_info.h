#pragma once

#include <cstdint>
#include <string>

namespace ztav {

class SystemInfo
{
public:
    /// The cores that were online at the first call; at least 1.
    static int NumberOfCores();
    /// The cores that the machine has; at least 1.
    static int CpuCount();
    /// 1 stands for x86-64, the architecture that the engine is built for.
    static int ArchitectureCode() { return 1; }
    /// In bytes, or -1.
    static int64_t MemorySize();

    /// Both are empty when the machine does not tell.
    static std::string CpuVendor();
    static std::string MachineModel();
};

} // namespace ztav
