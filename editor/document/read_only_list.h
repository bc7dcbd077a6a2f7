#pragma once

#include <QList>

#include <algorithm>
#include <iterator>

namespace read_only_list {
template <class T>
T* pointerOf(T* part)
{
    return part;
}
/// A counted handle, as a story holds its pages.
template <class Handle>
auto pointerOf(const Handle& handle) -> decltype(handle.Get())
{
    return handle.Get();
}
} // namespace read_only_list

/// The const face of a document object's list of its parts: it reads as the list does, and hands each part out as
/// const, so that whoever holds the owner through const reaches no part to change. It borrows the list, which must
/// outlive it. `Handle` is how the list holds a part: a pointer, or a counted handle.
template <class T, class Handle = T*>
class ReadOnlyList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const T*;
        using difference_type = qptrdiff;
        using pointer = const value_type*;
        using reference = value_type;

        explicit const_iterator(typename QList<Handle>::const_iterator at)
            : m_at(at)
        {}

        const T* operator*() const { return read_only_list::pointerOf(*m_at); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator& operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator+(difference_type offset) const { return const_iterator(m_at + offset); }
        const_iterator operator-(difference_type offset) const { return const_iterator(m_at - offset); }
        difference_type operator-(const_iterator other) const { return m_at - other.m_at; }
        bool operator==(const_iterator other) const { return m_at == other.m_at; }
        bool operator!=(const_iterator other) const { return m_at != other.m_at; }
        bool operator<(const_iterator other) const { return m_at < other.m_at; }

    private:
        typename QList<Handle>::const_iterator m_at;
    };

    explicit ReadOnlyList(const QList<Handle>& list)
        : m_list(list)
    {}

    const_iterator begin() const { return const_iterator(m_list.cbegin()); }
    const_iterator end() const { return const_iterator(m_list.cend()); }
    int size() const { return m_list.size(); }
    int count() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const T* at(int index) const { return read_only_list::pointerOf(m_list.at(index)); }
    const T* operator[](int index) const { return at(index); }
    /// Null out of range.
    const T* value(int index) const { return index >= 0 && index < size() ? at(index) : nullptr; }
    const T* first() const { return at(0); }
    const T* last() const { return at(size() - 1); }
    bool contains(const T* part) const { return indexOf(part) >= 0; }
    int indexOf(const T* part) const
    {
        const auto found = std::find(begin(), end(), part);
        return found == end() ? -1 : int(found - begin());
    }
    QList<const T*> toList() const { return {begin(), end()}; }

private:
    const QList<Handle>& m_list;
};

/// The writable face of a list of parts that a const getter gathered, for the owner's writable overload of it.
template <class T>
QList<T*> writableParts(const QList<const T*>& parts)
{
    QList<T*> writable;
    writable.reserve(parts.size());
    for (const T* part : parts)
        writable.append(const_cast<T*>(part));
    return writable;
}

/// The const face of a list of writable parts, for a reader that takes const ones.
template <class T>
QList<const T*> constParts(const QList<T*>& parts)
{
    return QList<const T*>(parts.cbegin(), parts.cend());
}
