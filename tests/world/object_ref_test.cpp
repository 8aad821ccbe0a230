/*
 * Checks the packed references that name world records by kind and index, and the way back from a
 * reference to its record. The Make functions check the index against its kind and give the "none"
 * value when it is out of range, while the Encode functions pack without that check. The resolvers
 * therefore have to reject bad indices themselves, and the tests feed them encoded references to
 * prove it.
 */
#include "world/object_ref.h"

#include <gtest/gtest.h>

#include "edition/edition.h"
#include "world/locator.h"
#include "world/routes/junction.h"
#include "world/world.h"
#include "world_test_fixture.h"

namespace nv7 {
namespace {

TEST(ObjectRefs, RangesOfEachKind) {
    const bool base = edition::kIsBase;
    struct Case {
        int kind, index;
        bool valid;
    };
    // Most kinds are tried at the last valid index and the first one past it, so an off-by-one
    // limit shows. Kinds 0, 2, 21 and 255 accept the indices tried here, however large.
    const Case cases[] = {
        {3, base ? 174 : 208, false},
        {3, base ? 173 : 207, true},
        {20, 70, false},
        {20, 69, !base},  // the base edition has no requests
        {18, 4, true},
        {18, 5, false},
        {1, base ? 204 : 235, false},
        {2, 9999, true},
        {0, 77, true},
        {14, 19, true},
        {14, 20, false},
        {17, base ? 99 : 104, true},
        {17, base ? 100 : 105, false},
        {9, -1, false},
        {21, 5, true},
        {255, 0x123456, true},
    };
    for (const Case& c : cases) {
        const ObjectRef ref = MakeObjectRef(c.kind, c.index);
        if (c.valid) {
            EXPECT_EQ(ref, EncodeRef(c.kind, c.index)) << c.kind << "/" << c.index;
            EXPECT_EQ(RefKind(ref), c.kind);
        } else {
            EXPECT_EQ(ref, kNoObjectRef) << c.kind << "/" << c.index;
        }
    }
    // The "none" value carries kind 255, the same kind that the last case above encodes with an
    // index.
    EXPECT_EQ(RefKind(kNoObjectRef), 255);
}

TEST(ShipRefs, RangesOfEachKind) {
    const int ships = edition::kIsBase ? 203 : 207;
    EXPECT_EQ(MakeShipRef(0, ships), kNoShipRef);
    EXPECT_EQ(MakeShipRef(0, ships - 1), ships - 1);
    EXPECT_EQ(MakeShipRef(1, 20), kNoShipRef);
    // The kind sits from bit 24 upwards and the index below it: kind 1 with index 19 gives
    // 16777216 + 19 = 16777235. Kind 0 leaves the bare index, as the check before this one shows.
    EXPECT_EQ(MakeShipRef(1, 19), (1 << 24) | 19);
    EXPECT_EQ(MakeShipRef(2, 500), (2 << 24) | 500);
}

using References = test::WorldTest;

TEST_F(References, ResolveToTheNamedRecord) {
    EXPECT_EQ(ResolveObjectRef(kNoObjectRef), nullptr);
    // MakeObjectRef would already turn index 25 of kind 14 into kNoObjectRef, so EncodeRef is used
    // to get the bad index as far as the resolver.
    EXPECT_EQ(ResolveObjectRef(EncodeRef(14, 25)), nullptr);
    EXPECT_EQ(ResolveObjectRef(EncodeRef(21, 0)), nullptr);
    EXPECT_EQ(ResolveObjectRef(MakeObjectRef(0, 0)), &static_cast<CWorldData&>(GetWorld()));

    // Records built from their class code and index resolve back to themselves.
    const CObject* records[] = {
        &GetItemTable().GetItem(3),
        &GetTownTable().GetTown(edition::kTownCount - 1),
        &GetFleetTable().GetFleet(8),
        &GetShipTable().GetShip(edition::kShipCount - 1),
        GetMobileShipTable().GetMobileShip(19),
        &GetTradingItemTable().GetTradingItem(4),
        &GetForceTable().GetBattleResult(4),
        &GetVillageTable().GetVillage(23),
        &GetPersonTable().GetPerson(100),
        &GetCultureTable().GetCulture(20),
    };
    for (const CObject* r : records) {
        // The round trip needs each record's class code to equal the reference kind and its index
        // to lie in that kind's range; otherwise the resolver returns another record or null.
        const ObjectRef ref =
            MakeObjectRef(static_cast<int>(r->GetClassCode()), r->GetObjectIndex());
        EXPECT_EQ(ResolveObjectRef(ref), r) << static_cast<int>(r->GetClassCode());
    }
}

TEST_F(References, PersonOfThePlayersNumberIsThePlayersOwnRecord) {
    // The hero's number must be set first, because person 2 resolves to the player's own record
    // only while the context names 2 as hero. Kind 2 gives that record whatever its index, 77
    // here.
    context_.hero = 2;
    const CObject* player = &GetPersonTable().GetPlayerPerson();
    EXPECT_EQ(ResolveObjectRef(MakeObjectRef(1, 2)), player);
    EXPECT_EQ(ResolveObjectRef(MakeObjectRef(1, 3)), &GetPersonTable().GetPerson(3));
    EXPECT_EQ(ResolveObjectRef(MakeObjectRef(2, 77)), player);
}

TEST_F(References, ShipRefsAndLocatorHandlesResolve) {
    EXPECT_EQ(ResolveShipRef(MakeShipRef(0, 5)), &GetShipTable().GetShip(5));
    EXPECT_EQ(ResolveShipRef(MakeShipRef(1, 7)), GetMobileShipTable().GetMobileShip(7));
    EXPECT_EQ(ResolveShipRef(MakeShipRef(2, 5)), nullptr);
    EXPECT_EQ(ResolveShipRef(EncodeRef(0, edition::kShipCount)), nullptr);
    EXPECT_EQ(ResolveShipRef(kNoShipRef), nullptr);

    CMobileShip* unit = GetMobileShipTable().GetMobileShip(7);
    EXPECT_EQ(ResolveLocatorHandle(unit->GetLocatorHandle()), unit);
    // Index 20 is one past the last mobile ship, 19, and again the unchecked encoder carries it to
    // the resolver.
    EXPECT_EQ(ResolveLocatorHandle(EncodeLocatorHandle(3, 20)), nullptr);
    EXPECT_EQ(ResolveLocatorHandle(EncodeLocatorHandle(0, edition::kTownCount)), nullptr);
    EXPECT_EQ(ResolveLocatorHandle(MakeLocatorHandle(4, 9)), GetJunction(9));
}

}  // namespace
}  // namespace nv7
