#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// The index rules that all of the model's lists follow.
namespace ztc::sequence {

template <class T>
bool HasIndex(const std::vector<T>& items, int index)
{
    return index >= 0 && static_cast<size_t>(index) < items.size();
}

/// The index of the first item that satisfies `matches`, or -1.
template <class Range, class Predicate>
int FindIndex(const Range& items, Predicate matches)
{
    int index = 0;
    for (const auto& item : items) {
        if (matches(item))
            return index;
        ++index;
    }
    return -1;
}

/// Inserts before the item at `index`; appends when there is none.
template <class T>
T& Insert(std::vector<T>& items, int index, T item)
{
    return *items.insert(HasIndex(items, index) ? items.begin() + index : items.end(), std::move(item));
}

/// Moves the item at `from` in front of the one that is at `to` before the move; `to` equal to the count means the
/// end. False when the two are equal or one is out of range.
template <class T>
bool Move(std::vector<T>& items, int from, int to)
{
    if (from == to || !HasIndex(items, from) || to < 0 || static_cast<size_t>(to) > items.size())
        return false;
    const auto item = items.begin() + from;
    const auto target = items.begin() + to;
    if (from < to)
        std::rotate(item, item + 1, target);
    else
        std::rotate(target, item, item + 1);
    return true;
}

} // namespace ztc::sequence
