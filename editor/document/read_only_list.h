#pragma once

#include <QList>

#include <iterator>

/// The const face of a document object's list of its parts: it reads as the list does, and hands each part out as
/// const, so that whoever holds the owner through const reaches no part to change. It borrows the list, which must
/// outlive it.
template <class T>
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

        explicit const_iterator(typename QList<T*>::const_iterator at)
            : m_at(at)
        {}

        const T* operator*() const { return *m_at; }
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
        typename QList<T*>::const_iterator m_at;
    };

    explicit ReadOnlyList(const QList<T*>& list)
        : m_list(list)
    {}

    const_iterator begin() const { return const_iterator(m_list.cbegin()); }
    const_iterator end() const { return const_iterator(m_list.cend()); }
    int size() const { return m_list.size(); }
    int count() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const T* at(int index) const { return m_list.at(index); }
    const T* operator[](int index) const { return m_list.at(index); }
    /// Null out of range.
    const T* value(int index) const { return m_list.value(index); }
    const T* first() const { return m_list.first(); }
    const T* last() const { return m_list.last(); }
    bool contains(const T* part) const { return m_list.contains(const_cast<T*>(part)); }
    int indexOf(const T* part) const { return m_list.indexOf(const_cast<T*>(part)); }
    QList<const T*> toList() const { return {m_list.cbegin(), m_list.cend()}; }

private:
    const QList<T*>& m_list;
};
