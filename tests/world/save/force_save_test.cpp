// The force table's saved form: a save read back writes the same bytes, and a saved value out of
// its range marks the load damaged.

#include <string>
#include <vector>

#include "world/force/force_test_fixture.h"
#include "world/save/save_header.h"

namespace nv7 {
namespace {

constexpr int kForces = edition::kForceCount;
// Bytes of force 0's fields, and where some of them lie.
constexpr std::size_t kMoneyAt = 1;
// Area powers take two bytes each from here to the head force at 19, which makes seven of them.
constexpr std::size_t kPowerAt = 5;
constexpr std::size_t kHeadAt = 19;
constexpr std::size_t kPairsAt = 20;
// Force 0 stores a relation and a goodwill byte for each of the other forces, so its alliance
// target follows 2 * (kForces - 1) bytes of pairs.
constexpr std::size_t kAllianceAt = kPairsAt + 2 * (kForces - 1);
// The failures and the battle results close the table.
constexpr std::size_t kResultsFromEnd = 5 * 5;
// Counted back from the end: 25 bytes of results and 28 bytes of failures, so the first failure
// begins 53 bytes before the end.
constexpr std::size_t kFailuresFromEnd = kResultsFromEnd + 7 * 4;

// One above the none value, because the none value itself is stored in free records and must load.
constexpr auto kBadTown = static_cast<std::uint8_t>(edition::kTownNone + 1);
constexpr auto kBadForce = static_cast<std::uint8_t>(edition::kForceNone + 1);

class ForceSave : public test::ForceTest {
protected:
    static std::vector<std::uint8_t> SaveForces() {
        // The qualified name calls CForceElement's own Save and bypasses virtual dispatch.
        return SaveBody([](CSaveDataFile& f) { GetForceTable().CForceElement::Save(f); });
    }
    static bool LoadForces(const std::vector<std::uint8_t>& bytes) {
        return LoadBody(bytes, [](CSaveDataFile& f) { GetForceTable().CForceElement::Load(f); });
    }
};

TEST_F(ForceSave, AReadBackTableWritesTheSameBytes) {
    const int hero = HeroForceIndex();
    InUse(2, 10).AddMoney(123456);
    Force(2).AddAreaPower(3, 777);
    InUse(5, 11).SetRelation(hero, kRelationAllied, 7);
    Force(5).AddGoodwill(hero, 66);
    Force(7).SetRelation(kForces - 1, kRelationWar, edition::kForceNone);
    Force(7).SetHeadForce(2);
    Force(7).SetStrategyCampaign(3);
    CForceElement& forces = GetForceTable();
    forces.GetForceFailure(4).Set(5, 1, 11, 3);
    // The clock is set before the battle results are recorded, since they take their month from
    // it.
    GetWorld().SetTickCount(kTicksPerDay * 200);
    forces.GetBattleResult(2).SetSiege(5, 11, 2, true);
    forces.GetBattleResult(3).SetRaid(7, 12, false);

    const auto bytes = SaveForces();
    // Each pair of forces is saved once, by the lower-numbered one, so later forces write fewer
    // pairs. With four forces that is 3 + 2 + 1 + 0 = 6 pairs of two bytes, or 4 * 3 = 12 bytes.
    // The offsets above therefore fit force 0 only.
    EXPECT_EQ(bytes.size(), kSaveHeaderSize + kResultsFromEnd + kFailuresFromEnd - kResultsFromEnd +
                                static_cast<std::size_t>(kForces) * (kPairsAt + 3) +
                                static_cast<std::size_t>(kForces * (kForces - 1)));
    // The new game wipes the values set above, so whatever the checks find afterwards must come
    // from the bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadForces(bytes));
    EXPECT_EQ(SaveForces(), bytes);
    EXPECT_EQ(Force(2).GetMoney(), 123456u);
    // The relation was set from force 5's side and is read from the hero's, so the load must
    // restore both directions from the one saved pair.
    EXPECT_EQ(Force(hero).GetRelation(5), kRelationAllied);
    EXPECT_EQ(Force(5).GetAllianceTarget(), 7);
    EXPECT_EQ(Force(kForces - 1).GetRelation(7), kRelationWar);
    EXPECT_EQ(Force(7).GetStrategyTarget(), 3);
    EXPECT_EQ(forces.GetForceFailure(4).GetTownIndex(), 11);
    EXPECT_EQ(forces.GetBattleResult(2).GetKind(), BattleResultKind::Siege);
    EXPECT_EQ(forces.GetBattleResult(2).GetMonth(), GetMonthOfDay(200));
    EXPECT_EQ(forces.GetBattleResult(3).GetKind(), BattleResultKind::Raid);
}

TEST_F(ForceSave, ASavedValueOutOfItsRangeMarksTheLoadDamaged) {
    struct Patch {
        std::string what;
        std::size_t at;  // from the body's start, or from its end when fromEnd is set
        bool fromEnd;
        std::vector<std::uint8_t> bytes;
    };
    // Numbers are stored low byte first: 00 e1 f5 05 is 0x05f5e100, or 100000000, one above the
    // money limit, and 10 27 is 0x2710, or 10000.
    const std::vector<Patch> patches = {
        {"a home town outside the table", 0, false, {kBadTown}},
        {"money above 99999999", kMoneyAt, false, {0x00, 0xe1, 0xf5, 0x05}},
        {"an area power of 10000", kPowerAt + 4, false, {0x10, 0x27}},
        {"a head force outside the table", kHeadAt, false, {kBadForce}},
        {"relation 3", kPairsAt, false, {3}},
        {"goodwill 101", kPairsAt + 1, false, {101}},
        {"an alliance target outside the table", kAllianceAt, false, {kBadForce}},
        {"strategy 5", kAllianceAt + 1, false, {5}},
        {"a strategy target outside the table", kAllianceAt + 2, false, {kBadForce}},
        {"a failure's force", kFailuresFromEnd, true, {kBadForce}},
        {"a failure's town", kFailuresFromEnd - 2, true, {kBadTown}},
        {"a failure's good", kFailuresFromEnd - 3, true, {0xff}},
        {"a result's first force", kResultsFromEnd, true, {kBadForce}},
        {"a result's second force", kResultsFromEnd - 1, true, {kBadForce}},
        {"a result's town", kResultsFromEnd - 2, true, {kBadTown}},
        {"a result's month", kResultsFromEnd - 4, true, {13}},
    };
    const auto sound = SaveForces();
    // The unpatched bytes must load first; otherwise the damage found below could have another
    // cause than the patch.
    ASSERT_TRUE(LoadForces(sound));
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.what);
        auto bytes = sound;
        // Offsets from the start skip the file header, while those from the end need no knowledge
        // of the table's length: a result's month lies 21 bytes before the end.
        const std::size_t at = patch.fromEnd ? bytes.size() - patch.at : kSaveHeaderSize + patch.at;
        for (std::size_t i = 0; i < patch.bytes.size(); ++i)
            bytes[at + i] = patch.bytes[i];
        CSaveDataFile reader;
        // Opening must still succeed with the patched value, so that the damage is found by the
        // load and not by the opening of the file.
        ASSERT_TRUE(reader.OpenReadBytes(bytes));
        GetForceTable().CForceElement::Load(reader);
        EXPECT_TRUE(reader.IsDamaged());
    }
}

TEST_F(ForceSave, RecordsThatCouldNotBeSavedAreRefused) {
    CForceFailure& failure = GetForceTable().GetForceFailure(0);
    EXPECT_FALSE(failure.Set(kBadForce, 1, 3, 4));
    EXPECT_FALSE(failure.Set(3, 1, kBadTown, 4));
    EXPECT_FALSE(failure.Set(3, 1, 3, edition::kTradeGoodNone + 1));
    // The three refused calls must leave the record free, with nothing half written.
    EXPECT_FALSE(failure.IsInUse());
    EXPECT_TRUE(failure.Set(3, 1, 3, 4));
    EXPECT_EQ(failure.GetFlag(), 1);
    // A target outside the table is stored as kForceNone, so the save below still loads.
    Force(3).SetAllianceTarget(HeroForceIndex(), kBadForce);
    EXPECT_EQ(Force(3).GetAllianceTarget(), edition::kForceNone);
    EXPECT_TRUE(LoadForces(SaveForces()));

    // A new game leaves nothing of the last one in the free records.
    GetWorld().SetTickCount(kTicksPerDay * 100);
    GetForceTable().GetBattleResult(0).SetRaid(3, 12, true);
    GetWorld().NewGame(SGameSeed(0));
    // The reference taken before the new game is still used here, so the reset has to clear the
    // records in place.
    EXPECT_EQ(failure.GetTownIndex(), edition::kTownNone);
    EXPECT_EQ(GetForceTable().GetBattleResult(0).GetTownIndex(), edition::kTownNone);
    EXPECT_EQ(GetForceTable().GetBattleResult(0).GetMonth(), 0);
}

}  // namespace
}  // namespace nv7
