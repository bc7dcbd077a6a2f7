#pragma once

#include <atomic>
#include <cstdint>

namespace ztav {

/// A counter whose every operation is a full barrier. The operators answer the new value.
class Atomic32
{
public:
    explicit Atomic32(int32_t value = 0)
        : m_value(value)
    {}

    int32_t operator++() { return ++m_value; }
    int32_t operator--() { return --m_value; }
    int32_t operator+=(int32_t value) { return m_value += value; }
    int32_t operator-=(int32_t value) { return m_value -= value; }

    int32_t Value() const { return m_value; }
    /// Stores `newValue` if the value is `expected`, and answers whether it did.
    bool CompareExchange(int32_t newValue, int32_t expected)
    {
        return m_value.compare_exchange_strong(expected, newValue);
    }

private:
    std::atomic<int32_t> m_value;
};

} // namespace ztav
