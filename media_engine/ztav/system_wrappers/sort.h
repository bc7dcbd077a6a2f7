#pragma once

#include <cstdint>

namespace ztav {

enum class SortType { Int8 = 0, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double };

/// Sorts numbers into ascending order, with NaNs last. -1 for null data or an unknown type.
int32_t Sort(void* data, uint32_t count, SortType type);

/// Puts records into the ascending order of their keys, which stay as they are. -1, with nothing changed, for a null
/// array, an unknown type, 4 GiB of records or more, or too little memory.
int32_t SortKey(void* records, const void* keys, uint32_t count, uint32_t recordSize, SortType keyType);

} // namespace ztav
