#pragma once
// A fresh world whose towns are set up in code: records built field by field, forces given
// home towns, fleets and relations, and every share change the forces are told of recorded.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/random.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/town/town_element.h"
#include "world/world_test_fixture.h"

namespace nv7::test {

inline constexpr const char* kTownsAlwaysInUse =
    "the base edition's towns are always in use: no town can be taken out of play";

struct ShareReport {
    int force;
    int town;
    int change;
    int newShare;
    int gainer;
    friend bool operator==(const ShareReport&, const ShareReport&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ShareReport& r) {
    return os << "{force " << r.force << ", town " << r.town << ", change " << r.change
              << ", share " << r.newShare << ", gainer " << r.gainer << "}";
}

class TownTest : public WorldTest {
protected:
    static constexpr int kNone = edition::kForceNone;

    TownTest() {
        SetRandomState(20240601);
        reports().clear();
        STownHooks hooks;
        hooks.shareChanged = [](int force, int town, int change, int share, int gainer) {
            reports().push_back({force, town, change, share, gainer});
        };
        previousHooks_ = SetTownHooks(hooks);
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }
    ~TownTest() override { SetTownHooks(previousHooks_); }

    static std::vector<ShareReport>& reports() {
        static std::vector<ShareReport> list;
        return list;
    }

    // A town in use of the culture, without facilities, products, influence or wants, at the
    // given development, normal.
    static STownFixedRecord Record(int culture = 0, int development = 1000) {
        STownFixedRecord r;
        r.flags = CTown::kInUse;
        r.culture = culture;
        r.degrees = {static_cast<std::uint16_t>(development), 0};
        for (auto& product : r.products)
            product.good = edition::kTradeGoodNone;
        r.wanted = {};
        return r;
    }

    static CTown& Setup(int number, const STownFixedRecord& record) {
        CTown& town = GetTownTable().GetTown(number);
        town.SetupFromFixed(record);
        return town;
    }

    // A town held by the given {force, share} slots, in the order given.
    static CTown& Held(int number, std::initializer_list<SInfluenceSlot> slots,
                       STownFixedRecord record = Record()) {
        record.influence = {};
        std::size_t i = 0;
        for (const SInfluenceSlot& slot : slots)
            record.influence[i++] = slot;
        return Setup(number, record);
    }

    static std::vector<std::pair<int, int>> SlotsOf(const CTown& town) {
        std::vector<std::pair<int, int>> slots;
        for (int i = 0; i < kInfluenceSlots; ++i) {
            if (const SInfluenceSlot* s = town.GetInfluenceEntry(i))
                slots.emplace_back(s->force, s->share);
        }
        return slots;
    }

    // Takes every other town out of play. The base edition's towns are always in use, so tests
    // that single towns out this way run in the enhanced edition only (kTownsAlwaysInUse).
    static void OnlyTownsInUse(std::initializer_list<int> towns) {
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetInUse(false);
        for (int t : towns)
            GetTownTable().GetTown(t).SetInUse(true);
    }

    static void SetWar(int a, int b) {
        GetForceTable().GetForce(a).SetRelationByte(b, kRelationWar);
    }

    // Gives the force `count` fleets in use based in the town (its home town).
    static void GiveHomeFleets(int force, int town, int count, int firstFleet, int firstPerson) {
        GetForceTable().GetForce(force).SetHomeTown(town);
        for (int i = 0; i < count; ++i) {
            CPerson& commander = GetPersonTable().GetPerson(firstPerson + i);
            ASSERT_TRUE(commander.SetForce(force));
            CFleet& fleet = GetFleetTable().GetFleet(firstFleet + i);
            fleet.SetInUse(true);
            fleet.SetCommander(firstPerson + i);
        }
    }

    std::vector<int> MessageIds() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::MessageId))
            ids.push_back(call.id);
        return ids;
    }

private:
    STownHooks previousHooks_;
};

}  // namespace nv7::test
