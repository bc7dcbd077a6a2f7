#pragma once

namespace ztav::test {

/// Counts what the calling thread allocates with operator new while the count lives. The test program's operator new
/// counts for the threads that hold one; FFmpeg's and the codec libraries' own allocations are not seen.
class AllocationCount
{
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    int allocations() const { return m_allocations; }

private:
    int m_allocations = 0;
    int* m_outer;
};

} // namespace ztav::test
