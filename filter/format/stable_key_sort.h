// Sorting the entries of an index by an unsigned integer key, stably: the
// entries of one key keep their order. The streams an index is built from
// are mostly in key order already, or in a few ascending runs (keys of 16
// bits wrap after 65,535 entities), so the sort first checks for order and
// otherwise sorts by each byte of the key in turn, from the lowest, passing
// over the bytes that all keys share: linear in the entries, where a
// comparison sort costs their logarithm in every one.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mpp {

template <class T, class KeyOf>
void StableSortByKey(std::vector<T> &items, KeyOf keyOf) {
    using Key = decltype(keyOf(items.front()));
    static_assert(std::unsigned_integral<Key>);
    const auto byKey = [&](const T &a, const T &b) { return keyOf(a) < keyOf(b); };
    if (std::is_sorted(items.begin(), items.end(), byKey)) return;

    Key all = 0, none = static_cast<Key>(~Key{0});  // bits set in every key / in none
    for (const T &item : items) {
        all |= keyOf(item);
        none &= keyOf(item);
    }
    const Key varying = all & static_cast<Key>(~none);
    std::vector<T> other(items.size());
    for (unsigned shift = 0; shift < 8 * sizeof(Key); shift += 8) {
        if (((varying >> shift) & 0xFF) == 0) continue;  // one byte for all: this pass moves nothing
        std::array<std::size_t, 257> start{};
        for (const T &item : items) ++start[((keyOf(item) >> shift) & 0xFF) + 1];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const T &item : items) other[start[(keyOf(item) >> shift) & 0xFF]++] = item;
        items.swap(other);
    }
}

}  // namespace mpp
