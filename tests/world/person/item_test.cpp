/*
 * Checks how items change hands, what finding and lending them yields, and how the item table is
 * filled, saved and loaded. A move goes from CItem through the bound CItemLinks, which answers for
 * persons, ships and the hero's force. The fixture binds a recording fake there, so a test first
 * fills the fake's maps, then moves items, and last compares the item's owner with what the fake
 * holds. That binding is shared state and is put back when the fixture ends. The save tests work
 * on whole byte images and damage single bytes of them.
 */
#include "world/person/item.h"

#include <gtest/gtest.h>

#include <map>

#include "edition/edition.h"
#include "world/force/force_element.h"
#include "world/person/fixed_items.h"
#include "world/person/item_element.h"
#include "world/person/item_links.h"
#include "world/save/system_data.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

// The last tick of January, when lent items pay.
SCalendar MonthEnd() {
    return SCalendar(31 * kTicksPerDay - 1);
}

// Persons with five equipment slots, ships with a figurehead code, and the hero's force.
class FakeItemLinks : public CItemLinks {
public:
    // A person missing from this map has no slots at all, and ChooseSlot answers for him as for a
    // person whose slots are full.
    std::map<int, std::array<int, 5>> slots;  // person -> items (kItemNone empty)
    std::map<int, int> figureheads;           // ship -> code
    int hero = 0;
    int powerRoom = 1000;  // how much the force's area power may still rise
    std::map<int, int> power;
    long long money = 0;
    std::vector<int> eventFlags;

    int FindEquippingPerson(int item) override {
        for (const auto& [person, s] : slots)
            for (const int held : s)
                if (held == item) return person;
        return -1;
    }
    void RemoveFromPerson(int person, int item) override {
        for (int& held : slots[person])
            if (held == item) held = edition::kItemNone;
    }
    // Returns the first empty slot, 0 to 4. The value 6 lies outside that range and stands for no
    // slot, which is how a test makes a move to a person fail.
    int ChooseSlot(int person, int item, bool replace) override {
        (void)item;
        (void)replace;
        auto it = slots.find(person);
        if (it == slots.end()) return 6;
        for (int s = 0; s < 5; ++s)
            if (it->second[static_cast<std::size_t>(s)] == edition::kItemNone) return s;
        return 6;
    }
    void PutInSlot(int person, int slot, int item) override {
        slots[person][static_cast<std::size_t>(slot)] = item;
    }
    int FindShipWithFigurehead(int code) override {
        for (const auto& [ship, c] : figureheads)
            if (c == code) return ship;
        return -1;
    }
    void RemoveFigurehead(int ship) override { figureheads[ship] = edition::kFigureheadNone; }
    void SetFigurehead(int ship, int code) override { figureheads[ship] = code; }
    int GetHero() override { return hero; }
    // Reports the rise that really took place, which is less than the amount once powerRoom is
    // smaller. The call does not lower powerRoom, and it leaves an entry in power even for a rise
    // of zero, so an empty map proves that no call was made.
    int AddHeroAreaPower(int area, int amount) override {
        const int rose = std::min(amount, powerRoom);
        power[area] += rose;
        return rose;
    }
    void AddHeroMoney(long long amount) override { money += amount; }
    void SetEventFlag(int flag) override { eventFlags.push_back(flag); }
};

class ItemTest : public test::WorldTest {
protected:
    // The links bound before are kept so that they can be restored, and so that a test can bind
    // them again itself.
    ItemTest() { previous_ = BindItemLinks(&links_); }
    // Restoring comes before links_ is destroyed, or the items would be left with a pointer to a
    // dead fake.
    ~ItemTest() override { BindItemLinks(previous_); }

    // Item n made into a plain record of the given kind, value and sea area, held by nobody.
    CItem& MakeItem(int n, int kind, std::uint32_t value, int seaArea = 0) {
        // Overwrites item n of the world's own table, so the reference stays tied to that table.
        // Calling it again for the same n starts the item afresh, found state included, which lets
        // one test reuse a number for several cases.
        SFixedItemRecord r;
        r.name = "測試";
        r.kind = static_cast<std::uint8_t>(kind);
        r.value = value;
        r.seaArea = static_cast<std::uint8_t>(seaArea);
        r.town = static_cast<std::uint8_t>(edition::kTownNone);
        r.flags = CItem::kInWorld;
        CItem& item = GetWorld().GetItem(n);
        item.SetFromFixed(r);
        return item;
    }
    // Counts over all presenter calls so far, so a test that expects no new message must compare
    // with an earlier count.
    int Messages(int id) const {
        int n = 0;
        for (const auto& call : presenter_.CallsOf(PresenterCall::Kind::MessageId))
            n += call.id == id;
        return n;
    }

    FakeItemLinks links_;
    CItemLinks* previous_ = nullptr;
};

TEST_F(ItemTest, OwnerFollowsEveryMove) {
    constexpr int kNone = edition::kItemNone;
    links_.slots[5] = {kNone, kNone, kNone, kNone, kNone};
    links_.figureheads[3] = edition::kFigureheadNone;
    CItem& sword = MakeItem(30, 2, 1000);
    CItem& figure = MakeItem(114, 5, 8000);

    EXPECT_EQ(sword.GetOwner(), SItemOwner(SItemOwner::World, 0));
    struct Step {
        CItem* item;
        SItemOwner to;
        SItemOwner owner;
    };
    // The steps form a chain: each move starts from the owner the step before left. The sword goes
    // through store, lending, town and person to nowhere, so a mark that one move fails to clear
    // shows up in a later GetOwner.
    const Step steps[] = {
        {&sword, {SItemOwner::Store, 0}, {SItemOwner::Store, 0}},
        {&sword, {SItemOwner::Lent, 0}, {SItemOwner::Lent, 0}},
        {&sword, {SItemOwner::Town, 12}, {SItemOwner::Town, 12}},
        {&sword, {SItemOwner::Person, 5}, {SItemOwner::Person, 5}},
        {&sword, {SItemOwner::Nowhere, 0}, {SItemOwner::Nowhere, 0}},
        {&figure, {SItemOwner::Ship, 3}, {SItemOwner::Ship, 3}},
        {&figure, {SItemOwner::Store, 0}, {SItemOwner::Store, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.to.kind);
        EXPECT_EQ(step.item->MoveToOwner(step.to), 1);
        EXPECT_EQ(step.item->GetOwner(), step.owner);
    }
    // Every move detached the item from where it was.
    EXPECT_EQ(links_.FindEquippingPerson(30), -1);
    // The fake holds the ship's side of the move, so this proves that storing the figurehead also
    // took it off ship 3 and did not merely change the item.
    EXPECT_EQ(links_.figureheads[3], edition::kFigureheadNone);
    EXPECT_FALSE(sword.IsLent());
    EXPECT_EQ(sword.GetTown(), edition::kTownNone);
    EXPECT_TRUE(GetSystemData().HasItem(114));
}

TEST_F(ItemTest, RefusedMoveLeavesTheItemWithItsOwner) {
    constexpr int kNone = edition::kItemNone;
    links_.slots[7] = {1, 2, 3, 4, 5};  // no free slot
    CItem& sword = MakeItem(30, 2, 1000);
    ASSERT_EQ(sword.MoveToOwner({SItemOwner::Town, 12}), 1);

    // One target per reason to refuse: a person with full slots, a ship for an item of kind 2, and
    // two owner kinds given as the bare numbers 9 and -1. The town must survive each refusal, so a
    // target has to be checked before the item is detached.
    const SItemOwner refused[] = {{SItemOwner::Person, 7}, {SItemOwner::Ship, 3}, {9, 0}, {-1, 0}};
    for (const SItemOwner& to : refused) {
        SCOPED_TRACE(to.kind);
        EXPECT_EQ(sword.MoveToOwner(to), 0);
        EXPECT_EQ(sword.GetOwner(), SItemOwner(SItemOwner::Town, 12));
    }
    // Both SetFigurehead and RemoveFigurehead would have added an entry for the ship, so an empty
    // map shows that neither was reached.
    EXPECT_TRUE(links_.figureheads.empty());
    (void)kNone;
}

TEST_F(ItemTest, StoringAProductSetsItsEventFlag) {
    MakeItem(1, 0, 100).MoveToOwner({SItemOwner::Store, 0});
    MakeItem(2, 7, 100).MoveToOwner({SItemOwner::Store, 0});
    // Two items are stored but just one flag is recorded: kind 0 raises flag 29 and kind 7 raises
    // none.
    EXPECT_EQ(links_.eventFlags, std::vector<int>{29});
}

TEST_F(ItemTest, FirstFindGivesPowerInItsSeaArea) {
    struct Case {
        std::uint32_t value;
        int hero;
        int seaArea;
        int power;
    };
    // A value of 4000 gives hero 1 a power of 2; heroes 0 and 5 get 4, or 2 in the base edition.
    // 1999 is too little for any power, and sea area 8 yields none even at 40000.
    const Case cases[] = {
        {1999, 0, 3, 0},
        {4000, 1, 3, 2},
        {4000, 0, 3, edition::kIsBase ? 2 : 4},
        {4000, 5, 3, edition::kIsBase ? 2 : 4},
        {40000, 1, 8, 0},  // no sea area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value * 10 + static_cast<std::uint32_t>(c.hero));
        links_.power.clear();
        links_.hero = c.hero;
        // Item 3 is rebuilt for each case, because only a first find counts and Discover marks the
        // item as found.
        CItem& item = MakeItem(3, 0, c.value, c.seaArea);
        item.Discover();
        EXPECT_TRUE(item.IsFound());
        EXPECT_FALSE(item.IsInWorld());
        EXPECT_TRUE(item.IsInStore());
        // Indexing the map inserts a zero for an area never reported, so the cases with no power
        // pass without a call having been made.
        EXPECT_EQ(links_.power[c.seaArea], c.power);
    }
    // A second find gives nothing; a force at its limit is told nothing.
    links_.power.clear();
    GetWorld().GetItem(3).Discover();
    EXPECT_TRUE(links_.power.empty());
    const int told = Messages(298);
    // With no room left the fake reports a rise of 0, and the message must depend on that result,
    // not on the amount asked for.
    links_.powerRoom = 0;
    MakeItem(4, 0, 40000, 2).Discover();
    EXPECT_EQ(Messages(298), told);
}

TEST_F(ItemTest, LentItemsPayAFiftiethOfTheirValueEachMonth) {
    // Lending is cleared on every item first, as one already lent would add to the sum.
    for (int n = 0; n < edition::kItemCount; ++n)
        GetWorld().GetItem(n).SetLent(false);
    // Each item's share is rounded down by itself: 49 / 50 = 0, 120 / 50 = 2 and 300 / 50 = 6,
    // together 8. Dividing the total of 469 would give 9 instead.
    MakeItem(10, 0, 49).SetLent(true);
    MakeItem(11, 0, 120).SetLent(true);
    MakeItem(12, 0, 300).SetLent(true);
    // The qualified call runs the item part of the world's update alone, so no other part of the
    // world can change the money or the messages.
    GetWorld().CItemElement::Update(MonthEnd());
    EXPECT_EQ(links_.money, 8);
    EXPECT_EQ(Messages(91), 1);

    for (const int n : {10, 11, 12})
        GetWorld().GetItem(n).SetLent(false);
    GetWorld().CItemElement::Update(MonthEnd());
    EXPECT_EQ(links_.money, 8);
    EXPECT_EQ(Messages(91), 1);  // no message for no income
}

// Without links of a test's own the items reach the world's persons, ships and hero's force.
TEST_F(ItemTest, TheWorldsOwnLinksEquipPersonsAndPayTheHerosForce) {
    // Puts back the links that were bound before the fixture's fake, so the moves below reach the
    // real person table.
    BindItemLinks(previous_);
    CItem& sword = MakeItem(30, 2, 1000);
    CPerson& holder = GetPersonTable().GetPerson(20);
    ASSERT_EQ(sword.MoveToOwner({SItemOwner::Person, 20}), 1);
    EXPECT_EQ(holder.GetEquipment(0), 30);
    EXPECT_EQ(GetPersonTable().FindEquipper(30), 20);
    ASSERT_EQ(sword.MoveToOwner({SItemOwner::Store, 0}), 1);
    EXPECT_EQ(holder.GetEquipment(0), edition::kItemNone) << "taken off when it moved on";

    // A person whose state a save does not keep cannot hold it.
    if constexpr (edition::kPersonFullSaveLimit < edition::kPersonCount) {
        // The limit is itself the number of the first person kept in part. Where it equals the
        // person count there is no such person, hence the condition around this.
        EXPECT_EQ(sword.MoveToOwner({SItemOwner::Person, edition::kPersonFullSaveLimit}), 0);
        EXPECT_EQ(sword.GetOwner(), SItemOwner(SItemOwner::Store, 0));
    }

    CForce& hero = GetForceTable().GetForce(HeroForceIndex());
    hero.SetHomeTown(0);
    for (int n = 0; n < edition::kItemCount; ++n)
        GetWorld().GetItem(n).SetLent(false);
    MakeItem(12, 0, 300).SetLent(true);
    const auto before = hero.GetMoney();
    GetWorld().CItemElement::Update(MonthEnd());
    // The one lent item is worth 300, so the force receives 300 / 50 = 6.
    EXPECT_EQ(hero.GetMoney(), before + 6);
    BindItemLinks(&links_);
}

TEST(ItemTable, KindNamesAndFigureheadCodes) {
    EXPECT_EQ(GetItemKindName(0), "原產物");
    EXPECT_EQ(GetItemKindName(5), "船首像");
    EXPECT_EQ(GetItemKindName(edition::kItemKindCount), "");
    EXPECT_EQ(GetItemKindName(-1), "");
    struct Pair {
        int item;
        int code;
    };
    // The two ends of a run in which the code is the item number less 114. Items from 199 on do
    // not follow it, and their codes differ by edition.
    const Pair pairs[] = {{114, 0}, {123, 9}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(FigureheadOfItem(p.item), p.code);
        EXPECT_EQ(ItemOfFigurehead(p.code), p.item);
    }
    if constexpr (edition::kIsBase) {
        EXPECT_EQ(FigureheadOfItem(199), 11);
        EXPECT_EQ(ItemOfFigurehead(10), edition::kItemNone);
    } else {
        EXPECT_EQ(FigureheadOfItem(199), 10);
        EXPECT_EQ(ItemOfFigurehead(11), 200);
    }
    EXPECT_EQ(FigureheadOfItem(113), edition::kFigureheadNone);
    EXPECT_EQ(ItemOfFigurehead(12), edition::kItemNone);
    EXPECT_EQ(ItemOfFigurehead(edition::kFigureheadNone), edition::kItemNone);
}

TEST(ItemTable, NamesAreCutToFitWithoutSplittingACharacter) {
    // Eight bytes leave room for seven and the terminator. The first text is 2 + 3 x 2 = 8 bytes
    // long; seven would split the last character, so the copy stops at six.
    std::array<char, 8> name{};
    CopyBig5Name(name.data(), name.size(), "ab\xA4\xA4\xA4\xE5\xA6\x72");  // 'ab' + three
    EXPECT_STREQ(name.data(), "ab\xA4\xA4\xA4\xE5");                       // 6 bytes, 2 + 2 chars
    CopyBig5Name(name.data(), name.size(), "abcdefghij");
    EXPECT_STREQ(name.data(), "abcdefg");
    CopyBig5Name(name.data(), name.size(), "a\xA4");  // a lone lead byte at the end is dropped
    EXPECT_STREQ(name.data(), "a");
}

TEST_F(ItemTest, NewGamePlacesTheProofsAndALoadPlacesThemAgain) {
    CItemElement& items = GetWorld();
    for (int k = 0; k < CItemElement::kProofCount; ++k) {
        const auto place = GetProofPlace(k, items.GetProofPlacement(k));
        const SWorldPoint at = items.GetItem(148 + k).GetPosition();
        EXPECT_EQ(at.x, place[0]);
        EXPECT_EQ(at.y, place[1]);
    }
    // The loop above compares the items with the same function that is tested here, so two fixed
    // pairs tie it to known coordinates.
    EXPECT_EQ(GetProofPlace(0, 0), (std::array<std::int32_t, 2>{20936, 2920}));
    EXPECT_EQ(GetProofPlace(6, 2), (std::array<std::int32_t, 2>{12984, 7992}));
}

TEST_F(ItemTest, SaveAndLoadAreByteIdentical) {
    CItemElement& items = GetWorld();
    items.GetItem(5).MoveToOwner({SItemOwner::Town, 3});
    items.GetItem(6).MoveToOwner({SItemOwner::Lent, 0});
    items.GetItem(7).Discover();
    const auto first = SaveBody([&](CSaveDataFile& f) { items.CItemElement::Save(f); });

    // A second world with a game of its own receives the image, so the state checked below must
    // come from the load and not from the moves made above.
    CWorld other;
    other.NewGame(SGameSeed(1));
    ASSERT_TRUE(LoadBody(first, [&](CSaveDataFile& f) { other.CItemElement::Load(f); }));
    EXPECT_EQ(other.GetItem(5).GetOwner(), SItemOwner(SItemOwner::Town, 3));
    EXPECT_TRUE(other.GetItem(6).IsLent());
    EXPECT_TRUE(other.GetItem(7).IsFound());
    const auto second = SaveBody([&](CSaveDataFile& f) { other.CItemElement::Save(f); });
    EXPECT_EQ(first, second);
    // The proofs' positions must match too, although the second world was started with its own
    // seed before the load.
    for (int k = 0; k < CItemElement::kProofCount; ++k)
        EXPECT_EQ(other.GetItem(148 + k).GetPosition().x, items.GetItem(148 + k).GetPosition().x);
}

TEST_F(ItemTest, LoadRefusesATownOrPlacementOutOfRange) {
    CItemElement& items = GetWorld();
    auto bytes = SaveBody([&](CSaveDataFile& f) { items.CItemElement::Save(f); });
    // The body starts after the 256-byte header: item 0's town byte, then its flags.
    EXPECT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { items.CItemElement::Load(f); }));
    // The unchanged image has just loaded, so a refusal of either copy can only come from its one
    // altered byte.
    auto badTown = bytes;
    badTown[256] = 200;
    EXPECT_FALSE(LoadBody(badTown, [&](CSaveDataFile& f) { items.CItemElement::Load(f); }));
    auto badPlace = bytes;
    // Each item takes two bytes, town and flags, so the placements begin after 2 x kItemCount
    // bytes of the body.
    badPlace[256 + 2 * edition::kItemCount] = 9;  // the first placement byte
    EXPECT_FALSE(LoadBody(badPlace, [&](CSaveDataFile& f) { items.CItemElement::Load(f); }));
}

TEST(FixedItems, WorldsDifferOnlyInWhichProofsAreReserved) {
    for (int n = 0; n < edition::kItemCount; ++n) {
        const SFixedItemRecord a = GetFixedItemRecord(0, n);
        const SFixedItemRecord b = GetFixedItemRecord(1, n);
        SCOPED_TRACE(n);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.value, b.value);
        // These two runs of seven items are the ones whose flags may differ between the worlds, so
        // they are checked for kind 8 and left out of the flag comparison.
        if ((n >= 148 && n <= 154) || (n >= 192 && n <= 198)) {
            EXPECT_EQ(a.kind, 8);
        } else {
            EXPECT_EQ(a.flags, b.flags);
        }
    }
    if constexpr (!edition::kIsBase) {
        // Bit 0x08 changes sides: item 148 has it in world 1 but not in world 0, while item 192
        // has it in world 0.
        EXPECT_FALSE(GetFixedItemRecord(0, 148).flags & 0x08);
        EXPECT_TRUE(GetFixedItemRecord(1, 148).flags & 0x08);
        EXPECT_TRUE(GetFixedItemRecord(0, 192).flags & 0x08);
    }
    EXPECT_EQ(GetFixedItemRecord(0, edition::kItemCount).name, std::string_view(""));
}

}  // namespace
}  // namespace nv7
