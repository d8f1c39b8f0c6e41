// Finding the run of elements that share a key in a range sorted by key,
// for readers that ask for keys mostly in ascending order: the place where
// the last run ended is tried first, and taken only where the search
// would have stopped too, so the answer is the search's in any order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace mpp {

// The elements of [begin, end) whose key (`keyOf(element)`) is `key`.
// `next` is where the last run ended, and is set to where this one ends.
template <class It, class Key, class KeyOf>
std::pair<It, It> RunOfKey(It begin, It end, std::size_t &next, const Key &key, KeyOf keyOf) {
    const auto size = static_cast<std::size_t>(end - begin);
    It first = begin + static_cast<std::ptrdiff_t>(std::min(next, size));
    const bool atBound = (first == end || !(keyOf(*first) < key)) &&
                         (first == begin || keyOf(*std::prev(first)) < key);
    if (!atBound)
        first = std::lower_bound(begin, end, key,
                                 [&](const auto &element, const Key &k) { return keyOf(element) < k; });
    It last = first;
    while (last != end && keyOf(*last) == key) ++last;
    next = static_cast<std::size_t>(last - begin);
    return {first, last};
}

}  // namespace mpp
