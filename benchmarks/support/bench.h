#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

/// One run of something; answers what it cost, in any unit.
using Measurement = std::function<double()>;

double wallSeconds(const std::function<void()>& work);

/// Processor time of all threads of this process.
double cpuSeconds(const std::function<void()>& work);

double residentBytes();

double median(const Measurement& measure, int runs = 5);

/// Runs the two in turn, so that a busy machine slows both alike, and answers the median of `measured` / `baseline`.
double medianRatio(const Measurement& measured, const Measurement& baseline, int runs = 5);

/// Goes over memory of its own, more than the processor's caches hold, so that what they held is gone, as it is when
/// the product meets data that it last used long before.
class OtherWork
{
public:
    void run();

private:
    std::vector<unsigned char> m_bytes = std::vector<unsigned char>(std::size_t(64) << 20);
};

/// Prints a benchmark's figures and remembers whether all kept their limits.
class Report
{
public:
    void add(const std::string& figure, double measured, double limit);
    int exitCode() const { return m_over ? 1 : 0; }

private:
    bool m_over = false;
};

} // namespace bench
