/*
 * Gives a person a number for the chosen sort key and orders a list of person numbers by it,
 * greatest first. SortPersonsByKey asks GetPersonSortValue for both persons at each comparison,
 * and that function hands the post key on to GetPostSortValue. The menu's entry numbers are the
 * sort keys themselves, so a choice can be used as a key unchanged.
 */
#include "screens/person_sort.h"

#include <string>
#include <utility>

#include "platform/window.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kNoCabin = 24;

}  // namespace

int GetPostSortValue(int person) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return 0;
    if (record->IsPlayer()) return 1000;
    if (!record->IsInPlayerForce()) return 0;
    if (!record->IsFreeForPlayer()) return 10;
    const int kind = GetFleetTable().GetPlayerFleetData().GetCabinKindOfPerson(person);
    if (kind == kNoCabin) return 20;
    const int post = CabinKindToShipPost(kind);
    // Post 0 gives 56 and post 15 gives 41, so a ship post stays above the 30 of a cabin without
    // one.
    return post == kNoShipPost ? 30 : 56 - post;
}

int GetPersonSortValue(int person, int key) {
    if (key == kSortByPost) return GetPostSortValue(person);
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return 0;
    if (key == kSortByLevel) return record->GetLevel();
    if (key >= 2 && key < kSortKeyCount) return record->GetSkill(key - 2);
    return 0;
}

void SortPersonsByKey(std::span<int> persons, int key) {
    const std::size_t n = persons.size();
    // With an empty list n - 1 would wrap round, as n is unsigned; i + 1 < n ends the loop at
    // once.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            if (GetPersonSortValue(persons[i], key) < GetPersonSortValue(persons[j], key))
                std::swap(persons[i], persons[j]);
}

const char* CPersonSortMenuData::GetText(int i) {
    if (i == 0) return "擔任";
    if (i == 1) return "等級";
    if (i >= 2 && i < kCancelEntry) return GetSkillName(i - 2).data();
    return i == kCancelEntry ? "取消" : nullptr;
}

SPoint CPersonSortMenuData::GetItemPosition(int k, int /*shown*/, SSize size) {
    const int w = size.cx;
    const int h = size.cy;
    // Entries 2 and 3 share row 2, entries 10 and 11 row 6, and cancel takes row 7. Eight rows and
    // seven gaps of 2 make the 8 * h + 14 centred below.
    const int row = k <= 1 ? k : k < kCancelEntry ? 2 + (k - 2) / 2 : 7;
    const int y = (platform::kClientHeight - 8 * h - 14) / 2 + row * (h + 2);
    int x = (platform::kClientWidth - w) / 2;
    if (k >= 2 && k < kCancelEntry) x += (k % 2 == 0) ? -(w / 2 + 2) : w / 2 + 2;
    return {x, y};
}

int RunPersonSortMenu() {
    CPersonSortMenuData menu;
    const int choice = RunMenu(menu);
    return choice >= 0 && choice < CPersonSortMenuData::kCancelEntry ? choice : -1;
}

}  // namespace nv7
