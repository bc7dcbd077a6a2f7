/*
 * Holds the clocks, the statistics and the report that benchmarks share. Work is timed by
 * wallSeconds or cpuSeconds, repeated through median or medianRatio, and the result goes to
 * Report::add, which prints it and remembers a missed limit for the exit code.
 */
#include "benchmarks/support/bench.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <vector>

#include <unistd.h>

namespace bench {

double wallSeconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Threads that run side by side add up, so the answer may exceed the wall time; child processes
// are not in it.
double cpuSeconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Both fields count pages; if the file cannot be read, the answer is 0.
double residentBytes()
{
    double totalPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Needs at least one run. An even number takes the upper of the two middle values: index 2 of 4.
double median(const Measurement& measure, int runs)
{
    std::vector<double> values(runs);
    std::generate(values.begin(), values.end(), measure);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianRatio(const Measurement& measured, const Measurement& baseline, int runs)
{
    return median(
        [&] {
            const double base = baseline();
            return measured() / base;
        },
        runs);
}

// One write in every 64 bytes touches each cache line of that size, and volatile keeps the
// compiler from dropping the writes.
void OtherWork::run()
{
    volatile unsigned char* const bytes = m_bytes.data();
    for (std::size_t at = 0; at < m_bytes.size(); at += 64)
        bytes[at] = static_cast<unsigned char>(bytes[at] + 1);
}

// A figure equal to its limit passes, and one that is not a number counts as over.
void Report::add(const std::string& figure, double measured, double limit)
{
    const bool ok = measured <= limit;
    m_over = m_over || !ok;
    std::cout << figure << ' ' << std::fixed << std::setprecision(2) << measured << ' ' << limit
              << (ok ? " ok" : " over") << std::endl;
}

} // namespace bench
