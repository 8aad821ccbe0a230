#pragma once
// A guild visit's world: the hero's fleet in a town, items placed where a test wants them, a
// purser and a first mate when a test seats them, and the management screens scripted.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/management_screens.h"
#include "town/guild/guild.h"
#include "world/force/force_element.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/ship/cabin_kind.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7::test {

// The item list answers the scripted items in turn, then none; what each list offered is kept.
class ScriptedItemScreens final : public ManagementScreens {
public:
    int ChooseItem(std::span<const int> items, int& filter, int mode, std::uint32_t) override {
        offered.emplace_back(items.begin(), items.end());
        modes.push_back(mode);
        (void)filter;
        if (answers.empty()) return edition::kItemNone;
        const int item = answers.front();
        answers.pop_front();
        return item;
    }
    void ShowItemInformation(int item, std::uint32_t) override { cards.push_back(item); }
    std::deque<int> answers;
    std::vector<std::vector<int>> offered;
    std::vector<int> modes, cards;
};

// The guild with the town scene's part recorded, and the request card answering `acceptCard`.
class RecordingGuild : public CGuild {
public:
    int days = 0, moneyRedraws = 0, headerRedraws = 0, cardsShown = 0;
    int acceptCard = 1;

protected:
    void PassDays(int n) override { days += n; }
    void RedrawMoney() override { ++moneyRedraws; }
    void RedrawHeader() override { ++headerRedraws; }
    int ShowOffer(const CRequest&) override {
        ++cardsShown;
        return acceptCard;
    }
};

class GuildTest : public HeroFleetTest {
protected:
    static constexpr int kTown = 20;
    static constexpr int kPurserSlot = 8;  // the flagship's cabin of kind 20
    static constexpr int kPurser = 5;
    static constexpr int kFirstMate = 6;

    GuildTest() {
        upCalls_.currentTown = kTown;
        Fleet().SetTownByte(kTown);
        STownFixedRecord r;
        r.flags = CTown::kInUse;
        r.culture = 0;
        r.degrees = {0, 0};
        for (auto& p : r.products)
            p.good = edition::kTradeGoodNone;
        r.wanted = {};
        Town().SetupFromFixed(r);
        for (int i = 0; i < edition::kItemCount; ++i)
            GetItemTable().GetItem(i).MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
        previous_ = BindManagementScreens(&screens);
    }
    ~GuildTest() override { BindManagementScreens(previous_); }

    static CTown& Town() { return GetTownTable().GetTown(kTown); }
    static CForce& Hero() { return GetForceTable().GetForce(kHeroForce); }
    static std::int64_t Money() { return Hero().GetMoney(); }
    static void SetMoney(std::int64_t money) {
        Hero().AddMoney(-std::int64_t{Hero().GetMoney()});
        Hero().AddMoney(money);
    }
    // Item n of the kind and value, held by the owner.
    static CItem& Item(int n, int kind, std::uint32_t value, SItemOwner owner, int area = 8) {
        SFixedItemRecord r;
        r.seaArea = static_cast<std::uint8_t>(area);
        r.name = "寶物";
        r.kind = static_cast<std::uint8_t>(kind);
        r.value = value;
        CItem& item = GetItemTable().GetItem(n);
        item.SetFromFixed(r);
        item.MoveToOwner(owner);
        return item;
    }
    static SItemOwner TownOwner() { return SItemOwner(SItemOwner::Town, kTown); }
    static SItemOwner Store() { return SItemOwner(SItemOwner::Store, 0); }

    static void SeatFirstMate() {
        Officer(kFirstMate);
        const int slot = Data().FindFreeSlotOfCabinKind(ShipPostToCabinKind(kPostFirstMate));
        ASSERT_GE(slot, 0);
        Seat(slot, kFirstMate);
    }

    std::vector<int> Lines() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.calls)
            if ((call.kind == PresenterCall::Kind::Talk ||
                 call.kind == PresenterCall::Kind::TalkYesNo ||
                 call.kind == PresenterCall::Kind::MessageId) &&
                call.id >= 0)
                ids.push_back(call.id);
        return ids;
    }
    bool Said(int id) const {
        const std::vector<int> lines = Lines();
        return std::find(lines.begin(), lines.end(), id) != lines.end();
    }

    ScriptedItemScreens screens;
    RecordingGuild guild;

private:
    ManagementScreens* previous_ = nullptr;
};

}  // namespace nv7::test
