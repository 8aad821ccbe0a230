/*
 * Checks the fixed tables that tie cabin kinds to their records, to the ship's officer posts and
 * to the question of staffing. Kinds and posts are numbered separately, so the same number means
 * different things in each.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "edition/edition.h"
#include "world/ship/cabin_kind.h"

namespace nv7 {
namespace {

TEST(CabinKinds, RecordsExistForKindsZeroToTwentyTwoOnly) {
    ASSERT_NE(GetCabinKind(22), nullptr);
    EXPECT_EQ(GetCabinKind(22)->name, edition::kIsBase ? "追加2" : "追加２");
    EXPECT_EQ(GetCabinKind(21)->name, edition::kIsBase ? "追加1" : "追加１");
    // Numbers outside the table answer null, so a caller must check before reading a record.
    for (const int kind : {23, 24, -1, 255})
        EXPECT_EQ(GetCabinKind(kind), nullptr) << kind;
    const SCabinKind* mast = GetCabinKind(0);
    EXPECT_EQ(mast->name, "桅杆");
    EXPECT_EQ(mast->skill, 2);
    EXPECT_EQ(mast->requiredValue, 80);
    EXPECT_EQ(GetCabinKind(18)->requiredValue, 160);
    // Kinds without a skill need nothing.
    for (const int kind : {9, 10, 11, 12, 16, 21, 22}) {
        EXPECT_EQ(GetCabinKind(kind)->skill, kCabinNoSkill) << kind;
        EXPECT_EQ(GetCabinKind(kind)->requiredValue, 0) << kind;
    }
}

TEST(CabinKinds, PostsAndKindsMapBothWays) {
    // Going from post to kind and back must return the same post, so no two posts may share a
    // kind.
    for (int post = 0; post < kShipPostCount; ++post) {
        const int kind = ShipPostToCabinKind(post);
        EXPECT_EQ(CabinKindToShipPost(kind), post) << post;
        ASSERT_NE(GetCabinKind(kind), nullptr);
        EXPECT_NE(GetCabinKind(kind)->skill, kCabinNoSkill) << post;
        EXPECT_NE(GetShipPostName(post), nullptr);
    }
    // 24 is the answer for a post out of range, and it has neither a record nor a post.
    EXPECT_EQ(ShipPostToCabinKind(16), 24);
    EXPECT_EQ(ShipPostToCabinKind(17), 24);
    EXPECT_EQ(ShipPostToCabinKind(-1), 24);
    for (const int kind : {9, 10, 11, 12, 16, 21, 22, 23, 24, -1})
        EXPECT_EQ(CabinKindToShipPost(kind), kNoShipPost) << kind;
    EXPECT_EQ(std::string_view(GetShipPostName(0)), "艦長");
    EXPECT_EQ(std::string_view(GetShipPostName(15)), "甲板要員");
    EXPECT_EQ(GetShipPostName(16), nullptr);
}

TEST(CabinKinds, StaffedKinds) {
    // Staffing does not follow from having a post: 12, 16 and 23 have none and are still staffed.
    for (const int kind : {12, 16, 23, 0, 5})
        EXPECT_EQ(IsStaffedCabinKind(kind), 1) << kind;
    for (const int kind : {9, 10, 11, 21, 22, 24})
        EXPECT_EQ(IsStaffedCabinKind(kind), 0) << kind;
}

}  // namespace
}  // namespace nv7
