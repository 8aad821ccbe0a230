/*
 * Holds the fixed tables of cabin kinds and ship posts and answers lookups between them. A post
 * leads to its cabin kind and a kind back to its post, so the two mapping tables must stay inverse
 * to each other. Numbers out of range give a null pointer or a marker value instead of reading
 * past a table.
 */
#include "world/ship/cabin_kind.h"

#include <array>

#include "edition/edition.h"

namespace nv7 {

namespace {

// The record of kind 23 ("無") is kept for the table's shape but never handed out.
constexpr std::array<SCabinKind, 24> kCabinKinds{{
    {"桅杆", 2, 80},
    {"瞭望臺", 9, 70},
    {"甲板", 0, 30},
    {"測量", 3, 120},
    {"舵輪", 2, 60},
    {"艦長室", 1, 30},
    {"副官室", 7, 100},
    {"水兵室", 5, 90},
    {"武裝砲台", 6, 90},
    {"物資倉庫", kCabinNoSkill, 0},
    {"貨物倉庫", kCabinNoSkill, 0},
    {"划槳手室", kCabinNoSkill, 0},
    {"單人房", kCabinNoSkill, 0},
    {"木材室", 3, 130},
    {"醫務室", 9, 150},
    {"廚房", 6, 70},
    {"娛樂室", kCabinNoSkill, 0},
    {"飼養室", 0, 130},
    {"禮拜室", 7, 160},
    {"參謀室", 8, 120},
    {"主計室", 4, 100},
    // The base edition writes the two extras with half-width digits.
    {edition::kIsBase ? "追加1" : "追加１", kCabinNoSkill, 0},
    {edition::kIsBase ? "追加2" : "追加２", kCabinNoSkill, 0},
    {"無", kCabinNoSkill, 0},
}};

// Indexed by post: post 2 works in kind 19, and entry 19 of the table below leads back to post 2.
constexpr std::array<std::uint8_t, kShipPostCount> kPostCabinKinds{5, 6, 19, 20, 3,  0,  4,  1,
                                                                   7, 8, 18, 14, 15, 13, 17, 2};

// Indexed by cabin kind; 17 fills the kinds that no post maps to: 9 to 12 and 16.
constexpr std::array<std::uint8_t, 21> kCabinKindPosts{5,  7,  15, 4,  6,  0,  1,  8,  9, 17, 17,
                                                       17, 17, 13, 11, 12, 17, 14, 10, 2, 3};

constexpr std::array<const char*, kShipPostCount> kShipPostNames{
    "艦長",     "副官",   "參謀",   "主計長", "測量員", "操帆手", "操舵手", "瞭望手",
    "衝鋒隊長", "砲擊手", "傳教士", "船醫",   "大廚",   "船木工", "飼養員", "甲板要員"};

}  // namespace

// The limit is 22, not the table's end, which keeps record 23 inside. The 24 that
// ShipPostToCabinKind returns for a bad post therefore gives null here.
const SCabinKind* GetCabinKind(int kind) {
    if (kind < 0 || kind > 22) return nullptr;
    return &kCabinKinds[static_cast<std::size_t>(kind)];
}

int ShipPostToCabinKind(int post) {
    if (post < 0 || post >= kShipPostCount) return 24;
    return kPostCabinKinds[static_cast<std::size_t>(post)];
}

int CabinKindToShipPost(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kCabinKindPosts.size())) return kNoShipPost;
    return kCabinKindPosts[static_cast<std::size_t>(kind)];
}

// Lists the exceptions only, among them the 24 of a bad post. Kinds 12 and 16 count as staffed
// although no post belongs to them.
int IsStaffedCabinKind(int kind) {
    switch (kind) {
        case 9:
        case 10:
        case 11:
        case 21:
        case 22:
        case 24:
            return 0;
        default:
            return 1;
    }
}

const char* GetShipPostName(int post) {
    if (post < 0 || post >= kShipPostCount) return nullptr;
    return kShipPostNames[static_cast<std::size_t>(post)];
}

}  // namespace nv7
