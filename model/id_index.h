#pragma once

#include <unordered_map>

namespace ztc {

class Object;

/// Finds the objects of one list by id in constant time, and follows them when their ids change. An object is in at
/// most one index, and leaves it when either of the two is destroyed.
class IdIndex
{
public:
    IdIndex() = default;
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;
    ~IdIndex() { Clear(); }

    void Add(Object& object);
    void Remove(Object& object);
    void Clear();
    /// Exchanges the objects of the two indexes.
    void Swap(IdIndex& other);

    /// An object of that id, or null.
    Object* Find(int id) const;

private:
    // While a caller renumbers objects one by one, two of them can have the same id.
    std::unordered_multimap<int, Object*> m_objects;
};

} // namespace ztc
