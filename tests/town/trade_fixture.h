#pragma once
// A deal's world: the hero's fleet of up to five ships with chosen cargo holds, in a town with
// special products, a share of the hero's force and a purser when a test seats one.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "town/exchange/trade.h"
#include "world/force/force_element.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/ship/ship_element.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"

namespace nv7::test {

class TradeTest : public HeroFleetTest {
protected:
    static constexpr int kTown = 20;
    static constexpr int kCargoHold = 10;
    static constexpr int kPurserCabinSlot = 8;  // the flagship's cabin of kind 20
    static constexpr int kPurserPerson = 5;
    // Goods of the town's product slots 0-2; all tradable at the start.
    static constexpr int kGoods[] = {0, 1, 2};

    struct Product {
        int good;
        int baseQuantity;  // the restock at development 0
        int stock;
        int bought = 0;
        int price = 1000;
    };

    TradeTest() {
        upCalls_.currentTown = kTown;
        SetHolds(0, 3);
        GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
        SetTown(50, {{0, 10, 10}, {1, 4, 8}, {2, 20, 20}});
    }

    // The town with the hero's share and products in slots 0.., at development 0 (grade 5).
    static CTown& SetTown(int share, std::initializer_list<Product> products) {
        STownFixedRecord r;
        r.flags = CTown::kInUse;
        r.culture = 0;
        r.degrees = {0, 0};
        for (auto& p : r.products)
            p.good = edition::kTradeGoodNone;
        std::size_t i = 0;
        for (const Product& p : products) {
            r.products[i] = {p.good, 0, p.baseQuantity};
            r.slots[i].price = static_cast<std::uint16_t>(p.price);
            r.slots[i].stock = static_cast<std::uint8_t>(p.stock);
            r.slots[i].bought = static_cast<std::uint8_t>(p.bought);
            ++i;
        }
        if (share > 0)
            r.influence[0] = {static_cast<std::uint8_t>(kHeroForce),
                              static_cast<std::uint8_t>(share)};
        r.wanted = {};
        CTown& town = GetTownTable().GetTown(kTown);
        town.SetupFromFixed(r);
        return town;
    }
    static CTown& Town() { return GetTownTable().GetTown(kTown); }

    // Ship `place` of the fleet (a new ship for places 1-4) gets `holds` cargo holds.
    static CShip& SetHolds(int place, int holds) {
        CShip* ship = CTrade::GetDealShip(place);
        if (ship == nullptr) ship = &AddShip(place, 10 + place, edition::kPersonNone);
        for (int p = 0; p < kPostSlotCount; ++p)
            if (ship->GetCabinKind(p) == kCargoHold) ship->SetCabinKind(p, 24);
        for (int p = 0; p < holds; ++p)
            ship->SetCabinKind(kPostSlotCount - 1 - p, kCargoHold);
        return *ship;
    }

    // A purser in the purser's cabin; experienced, his accounting is enough to negotiate.
    static void SeatPurser(bool experienced) {
        CPerson& purser = Officer(kPurserPerson);
        if (experienced) purser.GainExperience(100000, 100000, false);
        Seat(kPurserCabinSlot, kPurserPerson);
    }

    static std::int64_t Money() { return GetForceTable().GetForce(kHeroForce).GetMoney(); }

    CTrade trade;
};

// The town scene's part in a visit, recorded; the investment pad answers padAnswer.
class RecordingHost : public CTradeHost {
public:
    bool TownRefusesVisit() override { return refuses; }
    void PassDays(int days) override { passed += days; }
    void RefreshTownHeader() override { ++headers; }
    void RunTradingWindow(CTrade&) override { ++windows; }
    void ShowPriceMap(CTrade&) override { ++priceMaps; }
    int RunInvestmentPad(int step, int maximum) override {
        padStep = step;
        padMaximum = maximum;
        return padAnswer;
    }
    bool refuses = false;
    int passed = 0, headers = 0, windows = 0, priceMaps = 0;
    int padStep = 0, padMaximum = 0, padAnswer = 0;
};

// A visit's town scene that records what the exchange asks of it.
class TradeVisitTest : public TradeTest {
protected:
    std::vector<int> Lines() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.calls)
            if (call.id >= 0 && call.kind != PresenterCall::Kind::Effect) ids.push_back(call.id);
        return ids;
    }
    // Runs a visit with the menu answers given, then "離開交易所".
    void Visit(std::vector<int> commands) {
        presenter_.calls.clear();
        presenter_.answers.assign(commands.begin(), commands.end());
        presenter_.answers.push_back(3);
        trade.Run(&host);
    }
    RecordingHost host;
};

}  // namespace nv7::test
