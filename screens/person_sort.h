#pragma once
// The orders of the person lists: by post in the hero's flagship, by level or by one of the ten
// skills, always falling, and the menu that picks one. Both editions' lists sort this way.

#include <span>

#include "ui/views/menu.h"

namespace nv7 {

inline constexpr int kSortByPost = 0;
inline constexpr int kSortByLevel = 1;
inline constexpr int kSortKeyCount = 12;

// The player 1000, then the flagship's posts (56 for the captain down to 41), 30 for a post
// without a ship post, 20 without a post, 10 for one commanding another fleet, 0 outside the
// hero's force or without a record.
int GetPostSortValue(int person);
// Key 0 the post, 1 the level, 2-11 skills 0-9; 0 for any other key.
int GetPersonSortValue(int person, int key);
// Falling values by exchanges: each place from the first is compared with every later place in
// turn and the two are exchanged when the later value is greater. Equal values are not kept
// in their order.
void SortPersonsByKey(std::span<int> persons, int key);

// The sort keys and a cancel entry: post and level in the middle, the skills in two columns,
// cancel below.
class CPersonSortMenuData final : public CMenuData {
public:
    static constexpr int kCancelEntry = 12;
    int GetCount() override { return 13; }
    const char* GetText(int i) override;
    SPoint GetItemPosition(int k, int shown, SSize size) override;
};

// The chosen key, or -1 when the menu was cancelled.
int RunPersonSortMenu();

}  // namespace nv7
