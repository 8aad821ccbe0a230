#pragma once
// The books of the items on the management screens' world: where every item lies (the store,
// lent out, a town, a person's equipment slot, a ship's figurehead), and a scripted round of the
// item card's commands over the hero's fleet (equip, replace one of three full equipment slots,
// take off, mount, mount over the figurehead that cannot be stored, use) that the item, cargo
// and save tests of both editions share.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "screens/item_information_view.h"
#include "screens/screen_world_fixture.h"
#include "screens/scripted_screens.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/save/game_image.h"
#include "world/ship/ship_element.h"

namespace nv7::test {

// The places holding the item: its store, lent and town marks, every person's equipment slot
// that names it and every ship in use whose figurehead it is. One for an item somebody holds,
// none for an item lying in the world or lost.
inline int CountItemPlaces(int item) {
    const CItem& record = GetItemTable().GetItem(item);
    int places = (record.IsInStore() ? 1 : 0) + (record.IsLent() ? 1 : 0) +
                 (record.GetTown() != edition::kTownNone ? 1 : 0);
    for (int n = 0; n < edition::kPersonCount; ++n) {
        const CPerson* person = GetPersonTable().GetPersonRecord(n);
        if (person == nullptr) continue;
        for (int slot = 0; slot < kEquipmentSlots; ++slot)
            places += person->GetEquipment(slot) == item ? 1 : 0;
    }
    for (int s = 0; s < edition::kShipCount; ++s) {
        const CShip& ship = GetShipTable().GetShip(s);
        places += ship.IsShipPresent() && ship.GetFigureheadItem() == item ? 1 : 0;
    }
    return places;
}

inline void ExpectEveryItemInOnePlaceAtMost(const std::string& step) {
    for (int item = 0; item < edition::kItemCount; ++item)
        EXPECT_LE(CountItemPlaces(item), 1) << "item " << item << " after " << step;
}

class ItemBooksFixture : public ScreenWorldTest {
protected:
    // Items of the authored world, the same in both editions.
    static constexpr int kSword = 30;
    static constexpr int kArmour = 50;
    static constexpr std::array<int, 4> kKits{65, 66, 67, 68};
    static constexpr int kFigurehead = 114;
    static constexpr int kSecondFigurehead = 115;
    // The figurehead that is lost, never stored, when it is taken off.
    static constexpr int kLostFigurehead = 121;
    static constexpr int kUsable = 20;
    // A member of the hero's force who captains the second ship.
    static constexpr int kOfficer = 20;
    static constexpr int kSecondShip = 20;

    using Card = CItemInformationView;

    void SetUp() override {
        ScreenWorldTest::SetUp();
        ASSERT_TRUE(GetPersonTable().GetPerson(kOfficer).SetForce(0));
        AddShip(1, kSecondShip, 3).SetCaptain(kOfficer);
        for (const int item : {kSword, kArmour, kKits[0], kKits[1], kKits[2], kKits[3], kFigurehead,
                               kSecondFigurehead, kLostFigurehead, kUsable})
            ASSERT_EQ(Item(item).MoveToOwner(SItemOwner(SItemOwner::Store, 0)), 1) << item;
        ASSERT_EQ(Item(kLostFigurehead).MoveToOwner(SItemOwner(SItemOwner::Ship, kSecondShip)), 1);
    }

    static CItem& Item(int n) { return GetItemTable().GetItem(n); }
    static SItemOwner Owner(int n) { return Item(n).GetOwner(); }
    static SItemOwner Store() { return SItemOwner(SItemOwner::Store, 0); }
    static SItemOwner OnShip(int ship) { return SItemOwner(SItemOwner::Ship, ship); }
    static SItemOwner HeldBy(int person) { return SItemOwner(SItemOwner::Person, person); }

    // One command of the card showing the item; the answers go to the questions and menus.
    void Command(int item, int id, std::initializer_list<int> answers = {}) {
        presenter_.answers.assign(answers.begin(), answers.end());
        const int items[] = {item};
        Card card;
        ASSERT_EQ(card.Create(items, 0, 400, nullptr, true), 1);
        card.ActivateView();
        card.OnChildCommand(nullptr, id, STriggerState{});
        lastResult_ = card.GetModalResult();
        card.DeactivateView();
        card.Release();
        EXPECT_TRUE(presenter_.answers.empty())
            << "item " << item << ": an answer was not asked for";
        ExpectEveryItemInOnePlaceAtMost("command " + std::to_string(id) + " on item " +
                                        std::to_string(item));
    }
    void Equip(int item, int person, std::initializer_list<int> answers = {}) {
        screens.person = person;
        Command(item, Card::kEquipId, answers);
    }
    void Mount(int item, int ship, std::initializer_list<int> answers = {}) {
        screens.ship = ship;
        Command(item, Card::kEquipId, answers);
    }

    // The scripted round: the officer gets a sword, armour and three kits, a fourth kit replaces
    // the second one (the first offer of the choice is cancelled), the sword comes off again;
    // the flagship mounts two figureheads in turn, and a third goes over the figurehead that
    // cannot be stored (refused once, then taken); an item is used. Answers where each item
    // ends.
    void RunItemRound() {
        for (const int item : {kSword, kArmour, kKits[0], kKits[1], kKits[2]}) {
            Equip(item, kOfficer);
            ASSERT_EQ(Owner(item), HeldBy(kOfficer)) << item;
        }
        // Slots 2-4 are full: the menu names their three items; its last entry cancels.
        Equip(kKits[3], kOfficer, {3});
        EXPECT_EQ(Owner(kKits[3]), Store());
        const auto menus = presenter_.CallsOf(PresenterCall::Kind::Menu);
        ASSERT_EQ(menus.size(), 1U);
        EXPECT_EQ(menus[0].text, Item(kKits[0]).GetName() + "|" + Item(kKits[1]).GetName() + "|" +
                                     Item(kKits[2]).GetName() + "|取消");
        presenter_.calls.clear();
        Equip(kKits[3], kOfficer, {1});
        EXPECT_EQ(Owner(kKits[3]), HeldBy(kOfficer));
        EXPECT_EQ(GetPersonTable().GetPerson(kOfficer).GetEquipment(3), kKits[3]);
        EXPECT_EQ(Owner(kKits[1]), Store()) << "the replaced kit goes back to the store";
        Command(kSword, Card::kTakeOffId);
        EXPECT_EQ(Owner(kSword), Store());

        Mount(kFigurehead, 0);
        EXPECT_EQ(Owner(kFigurehead), OnShip(0));
        Mount(kSecondFigurehead, 0);
        EXPECT_EQ(Owner(kSecondFigurehead), OnShip(0));
        EXPECT_EQ(Owner(kFigurehead), Store()) << "the exchanged figurehead is stored";
        // Over the figurehead that cannot be stored: "no" keeps both where they were.
        Mount(kFigurehead, kSecondShip, {0});
        EXPECT_EQ(Owner(kFigurehead), Store());
        EXPECT_EQ(Owner(kLostFigurehead), OnShip(kSecondShip));
        EXPECT_NE(lastResult_, Card::kCloseId);
        Mount(kFigurehead, kSecondShip, {1});
        EXPECT_EQ(Owner(kFigurehead), OnShip(kSecondShip));
        EXPECT_EQ(Owner(kLostFigurehead).kind, SItemOwner::Nowhere);
        EXPECT_EQ(CountItemPlaces(kLostFigurehead), 0);
        EXPECT_EQ(lastResult_, Card::kCloseId) << "a lost figurehead closes the card";

        Command(kUsable, Card::kUseId);
        EXPECT_EQ(Owner(kUsable), Store()) << "using an item keeps it";
    }

    // Where the round leaves each of its items.
    static std::vector<std::pair<int, SItemOwner>> RoundOwners() {
        return {{kSword, Store()},
                {kArmour, HeldBy(kOfficer)},
                {kKits[0], HeldBy(kOfficer)},
                {kKits[1], Store()},
                {kKits[2], HeldBy(kOfficer)},
                {kKits[3], HeldBy(kOfficer)},
                {kFigurehead, OnShip(kSecondShip)},
                {kSecondFigurehead, OnShip(0)},
                {kLostFigurehead, SItemOwner(SItemOwner::Nowhere, 0)},
                {kUsable, Store()}};
    }
    static void ExpectRoundOwners(const char* when) {
        for (const auto& [item, owner] : RoundOwners()) {
            EXPECT_EQ(Owner(item).kind, owner.kind) << "item " << item << " " << when;
            EXPECT_EQ(Owner(item).index, owner.index) << "item " << item << " " << when;
        }
    }

    ScriptedScreens screens;
    int lastResult_ = -1;
};

}  // namespace nv7::test
