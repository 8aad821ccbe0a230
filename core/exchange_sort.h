#pragma once
// The exchange sort the game orders its short lists with: for each place in turn, every later
// entry that comes before the one in that place is exchanged into it. It is not stable: entries
// that compare equal can change places (a later one is swapped past them), and the lists the
// player sees keep that order, so a stable sort would not do in its stead.

#include <cstddef>
#include <span>
#include <utility>

namespace nv7 {

template <class T, class Before>
void ExchangeSort(std::span<T> items, Before before) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (before(items[j], items[i])) std::swap(items[i], items[j]);
        }
    }
}

}  // namespace nv7
