/*
 * Puts the hero's fleet in a port town and replaces the management screens with scripted ones, so
 * that port code runs without a player. Replies come from two places: Script loads the presenter's
 * answers, and the queues in screens feed the choice screens. What the code asked is kept in the
 * presenter's calls and in the lists of screens, and Lines, Said and Menus read the former back. A
 * test therefore fills the queues, calls Script, runs one action and then checks.
 */
#pragma once
// The hero's fleet lying in a town with a harbour, a shipyard and a dock, the management
// screens scripted, and a town scene without a screen that lets days pass and redraws nothing.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/management_screens.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7::test {

// The screens answer from queues; an empty queue answers as a cancel.
class ScriptedPortScreens : public ManagementScreens {
public:
    // The answer is a row in the offered list, not a ship number. The list is copied before
    // answering because the request belongs to the caller.
    int ChooseShip(ShipListRequest& request) override {
        shipLists.emplace_back(request.ships.begin(), request.ships.end());
        shipModes.push_back(request.priceMode);
        return Pop(shipRows, -1);
    }
    int ChoosePerson(std::span<const int> persons, int, bool, std::uint32_t) override {
        personLists.emplace_back(persons.begin(), persons.end());
        return Pop(chosenPersons, edition::kPersonNone);
    }
    int ChooseFleetShip(int, bool) override { return Pop(fleetShips, edition::kShipNone); }
    int ChooseFleet(std::span<const int>, std::uint32_t) override { return Pop(fleetRows, -1); }
    int RunChangeProxyFleetView(int, std::span<int, 5> ships, bool) override {
        // With nothing queued the caller's ships stay untouched and 0 is returned. Otherwise all
        // five places are overwritten, so a queued entry must fill its unused places with
        // kShipNone.
        if (proxyShips.empty()) return 0;
        std::copy(proxyShips.front().begin(), proxyShips.front().end(), ships.begin());
        proxyShips.pop_front();
        return 1;
    }
    void RunFleetInformationView(int fleet, bool, const SPoint*, std::uint32_t) override {
        panels.push_back(fleet);
    }
    // Stows the cells into the first free cargo slots of the fleet's ships, as a player would.
    void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour) override {
        loadViews.push_back({cells.begin(), cells.end()});
        harbourLoadViews += fromHarbour ? 1 : 0;
        std::array<CShip*, kFleetShipPlaces> ships{};
        const int n = GetHeroFleet()->GetShipRecords(ships);
        // Each cell goes whole into one slot, and the search starts again at the first ship for
        // the next cell. A cell that finds every slot taken is stowed nowhere, so a test that
        // counts cargo must leave room.
        for (const SShipLoad& cell : cells)
            for (int i = 0; i < n; ++i) {
                CShip& ship = *ships[static_cast<std::size_t>(i)];
                int slot = 0;
                // The bound is tested first, so GetLoad is not asked for a slot past the last one.
                while (slot < kShipLoadCount && !ship.GetLoad(slot).IsEmpty())
                    ++slot;
                if (slot == kShipLoadCount) continue;
                ship.SetLoadEntry(slot, cell);
                break;
            }
    }
    void RunSupplyRateView(std::uint32_t) override { ++supplyViews; }
    void RunDeckRemodelView(int ship) override { remodelled.push_back(ship); }

    std::deque<int> shipRows, chosenPersons, fleetShips, fleetRows;
    std::deque<std::array<int, 5>> proxyShips;
    std::vector<std::vector<int>> shipLists, personLists;
    std::vector<int> shipModes, panels, remodelled;
    std::vector<std::vector<SShipLoad>> loadViews;
    int harbourLoadViews = 0, supplyViews = 0;

private:
    static int Pop(std::deque<int>& q, int fallback) {
        if (q.empty()) return fallback;
        const int v = q.front();
        q.pop_front();
        return v;
    }
};

class PortTest : public HeroFleetTest {
public:
    // Public because scripted classes outside the fixture, such as a dock that gives a fleet its
    // orders, also need the town.
    static constexpr int kTown = 20;

protected:
    static constexpr int kPlayer = 0;           // hero 0's own person number
    static constexpr int kStoresPosition = 20;  // the flagship's one stores room

    PortTest() {
        upCalls_.currentTown = kTown;
        Fleet().SetTownByte(kTown);
        STownFixedRecord r;
        r.flags = CTown::kInUse | CTown::kDiscovered;
        r.culture = 0;
        r.facilities = 0xFFF;
        for (auto& p : r.products)
            p.good = edition::kTradeGoodNone;
        GetTownTable().GetTown(kTown).SetupFromFixed(r);
        SetMoney(1000000);
        Ship(0).SetSailors(Ship(0).GetMaxSailors());
        // Ship 0 sails in the fleet, and a ship may lie in a fleet or a dock but not in both.
        Ship(0).SetDockTown(edition::kTownNone);
        // The earlier binding is kept for the destructor, whose body runs before screens is
        // destroyed, so the bound pointer does not outlive its object.
        previous_ = BindManagementScreens(&screens);
    }
    ~PortTest() override { BindManagementScreens(previous_); }

    static CTown& Town() { return GetTownTable().GetTown(kTown); }
    static CShip& Ship(int n) { return GetShipTable().GetShip(n); }
    static CForce& HeroForce() { return GetForceTable().GetForce(kHeroForce); }
    static std::int64_t Money() { return HeroForce().GetMoney(); }
    // Money changes only by adding, so the difference is added: going from 300 to 1000 adds 700,
    // and a lower target adds a negative sum.
    static void SetMoney(std::int64_t m) { HeroForce().AddMoney(m - Money()); }
    // A ship of type 3 lying in the town's dock.
    static CShip& DockShip(int n) {
        CShip& s = Ship(n);
        s.BuildFromType(3, kTown);
        return s;
    }
    // Starts from a fresh record instead of editing the current one, so shares or products set up
    // earlier are not carried over. Call it before adjusting the town further.
    static void SetCulture(int culture, bool city) {
        STownFixedRecord r;
        r.flags = CTown::kInUse | CTown::kDiscovered;
        r.culture = culture;
        r.city = city;
        r.facilities = 0xFFF;
        for (auto& p : r.products)
            p.good = edition::kTradeGoodNone;
        Town().SetupFromFixed(r);
    }

    // The ids of the messages, talk lines and questions, in order.
    std::vector<int> Lines() const {
        std::vector<int> ids;
        // Effects and calls with a negative id are left out, so the list can be compared with the
        // expected line ids alone.
        for (const PresenterCall& call : presenter_.calls)
            if (call.id >= 0 && call.kind != PresenterCall::Kind::Effect) ids.push_back(call.id);
        return ids;
    }
    std::vector<std::string> Menus() const {
        std::vector<std::string> menus;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Menu))
            menus.push_back(call.text);
        return menus;
    }
    void Script(std::initializer_list<int> answers) {
        // Forgetting earlier calls makes Said and Menus speak only of the next action. Unused
        // answers are replaced too, but the queues in screens are not touched.
        presenter_.calls.clear();
        presenter_.answers.assign(answers.begin(), answers.end());
    }
    bool Said(int id) const {
        const std::vector<int> ids = Lines();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    bool SaidAnyOf(const std::set<int>& table) const {
        for (const int id : Lines())
            if (table.count(id) != 0) return true;
        return false;
    }

    ScriptedPortScreens screens;
    CTownScene scene;

private:
    ManagementScreens* previous_ = nullptr;
};

}  // namespace nv7::test
