#pragma once

#include "model/sequence.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ztc {

/// An ordered list that owns its items and lends them as plain pointers, which stay valid while the list changes:
/// `for (Layer* layer : list)`. Copies are deep, through `Clone()` where the item is polymorphic.
///
/// A list with rules of its own derives from it privately and republishes what it allows.
template <class T>
class OwningList
{
    using Items = std::vector<std::unique_ptr<T>>;

public:
    class Iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(typename Items::const_iterator position)
            : m_position(position)
        {}

        T* operator*() const { return m_position->get(); }
        Iterator& operator++() { return *this = Iterator(m_position + 1); }
        Iterator& operator--() { return *this = Iterator(m_position - 1); }
        Iterator operator++(int) { return Iterator(m_position++); }
        Iterator operator--(int) { return Iterator(m_position--); }
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }
        bool operator!=(const Iterator& other) const { return m_position != other.m_position; }

    private:
        typename Items::const_iterator m_position;
    };

    OwningList() = default;
    OwningList(const OwningList& other)
    {
        m_items.reserve(other.m_items.size());
        for (const T* item : other)
            m_items.push_back(Copy(*item));
    }
    OwningList(OwningList&&) noexcept = default;
    OwningList& operator=(const OwningList& other)
    {
        if (this != &other)
            *this = OwningList(other);
        return *this;
    }
    OwningList& operator=(OwningList&&) noexcept = default;
    ~OwningList() = default;

    Iterator begin() const { return Iterator(m_items.begin()); }
    Iterator end() const { return Iterator(m_items.end()); }

    bool IsEmpty() const { return m_items.empty(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

    /// Null when the index is out of range.
    T* GetAt(int index) const { return sequence::HasIndex(m_items, index) ? m_items[index].get() : nullptr; }

    /// The index of that very object, or -1.
    int IndexOf(const T* item) const
    {
        return FindIndex([item](const T& candidate) { return &candidate == item; });
    }

    /// The index of the first item for which `matches(const T&)` holds, or -1.
    template <class Predicate>
    int FindIndex(Predicate matches) const
    {
        return sequence::FindIndex(*this, [&matches](const T* item) { return matches(*item); });
    }

    /// The first item for which `matches(const T&)` holds, or null.
    template <class Predicate>
    T* Find(Predicate matches) const
    {
        return GetAt(FindIndex(matches));
    }

    /// Appends the item and returns it; null is ignored.
    T* Add(std::unique_ptr<T> item) { return Insert(GetCount(), std::move(item)); }

    /// Inserts before the item at `index`, or appends when there is none; null is ignored.
    T* Insert(int index, std::unique_ptr<T> item)
    {
        return item ? sequence::Insert(m_items, index, std::move(item)).get() : nullptr;
    }

    /// Hands the item back to the caller; null when it is not in the list.
    std::unique_ptr<T> Take(const T* item) { return TakeAt(IndexOf(item)); }
    std::unique_ptr<T> TakeAt(int index)
    {
        if (!sequence::HasIndex(m_items, index))
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        return item;
    }

    /// Deletes the item; false when it is not in the list.
    bool Remove(const T* item) { return Take(item) != nullptr; }
    bool RemoveAt(int index) { return TakeAt(index) != nullptr; }

    /// Deletes every item for which `matches(T&)` holds. The items are asked once each, in order.
    template <class Predicate>
    void RemoveIf(Predicate matches)
    {
        const auto removed = std::remove_if(m_items.begin(), m_items.end(),
                                            [&matches](const std::unique_ptr<T>& item) { return matches(*item); });
        m_items.erase(removed, m_items.end());
    }

    void Clear() { Items().swap(m_items); }

    /// See sequence::Move().
    bool Move(int from, int to) { return sequence::Move(m_items, from, to); }

    /// Exchanges two items; false when an index is out of range.
    bool Swap(int a, int b)
    {
        if (!sequence::HasIndex(m_items, a) || !sequence::HasIndex(m_items, b))
            return false;
        m_items[a].swap(m_items[b]);
        return true;
    }

    /// A stable sort by `less(const T&, const T&)`.
    template <class Less>
    void SortBy(Less less)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&less](const auto& a, const auto& b) { return less(*a, *b); });
    }

private:
    static std::unique_ptr<T> Copy(const T& item)
    {
        if constexpr (std::is_polymorphic_v<T> && !std::is_final_v<T>)
            return item.Clone();
        else
            return std::make_unique<T>(item);
    }

    Items m_items;
};

} // namespace ztc
