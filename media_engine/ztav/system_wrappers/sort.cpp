#include "media_engine/ztav/system_wrappers/sort.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <numeric>
#include <type_traits>
#include <vector>

namespace ztav {
namespace {

/// Unlike operator<, a strict weak order for every value; std::sort may leave the array without one.
template <typename Number>
bool Precedes(Number a, Number b)
{
    if constexpr (std::is_floating_point_v<Number>)
        return a < b || (!std::isnan(a) && std::isnan(b));
    else
        return a < b;
}

/// Calls `action` with a value of the C++ type; false for an unknown type.
template <typename Action>
bool WithType(SortType type, Action action)
{
    switch (type) {
    case SortType::Int8:
        return action(int8_t{});
    case SortType::UInt8:
        return action(uint8_t{});
    case SortType::Int16:
        return action(int16_t{});
    case SortType::UInt16:
        return action(uint16_t{});
    case SortType::Int32:
        return action(int32_t{});
    case SortType::UInt32:
        return action(uint32_t{});
    case SortType::Int64:
        return action(int64_t{});
    case SortType::UInt64:
        return action(uint64_t{});
    case SortType::Float:
        return action(float{});
    case SortType::Double:
        return action(double{});
    }
    return false;
}

template <typename Number>
void SortNumbers(Number* numbers, uint32_t count)
{
    std::sort(numbers, numbers + count, [](Number a, Number b) { return Precedes(a, b); });
}

template <typename Key>
void SortRecords(std::byte* records, const Key* keys, uint32_t count, size_t recordSize)
{
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [keys](uint32_t a, uint32_t b) { return Precedes(keys[a], keys[b]); });

    const std::vector<std::byte> unsorted(records, records + count * recordSize);
    for (const uint32_t index : order)
        records = std::copy_n(unsorted.data() + index * recordSize, recordSize, records);
}

} // namespace

int32_t Sort(void* data, uint32_t count, SortType type)
{
    const auto sort = [=](auto number) {
        SortNumbers(static_cast<decltype(number)*>(data), count);
        return true;
    };
    return data && WithType(type, sort) ? 0 : -1;
}

int32_t SortKey(void* records, const void* keys, uint32_t count, uint32_t recordSize, SortType keyType)
{
    if (!records || !keys || uint64_t{count} * recordSize > UINT32_MAX)
        return -1;
    const auto sort = [=](auto key) {
        try {
            SortRecords(static_cast<std::byte*>(records), static_cast<const decltype(key)*>(keys), count, recordSize);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    return WithType(keyType, sort) ? 0 : -1;
}

} // namespace ztav
