#pragma once

#include <atomic>

namespace ztc {

/// A thread-safe source of rising ids.
class IdCounter
{
public:
    /// Starts at the clock, in seconds since 1970.
    IdCounter();
    explicit IdCounter(int seed);

    int Next();

    /// Makes sure that `id`, read from a stored document, is never handed out again. Ids so high that the counter
    /// could overflow behind them are ignored.
    void Reserve(int id);

private:
    std::atomic<int> m_last;
};

} // namespace ztc
