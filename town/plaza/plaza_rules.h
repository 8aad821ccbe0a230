#pragma once
// What the plaza does with the world: which good each stall shows and what its keeper says, the
// purser's bid for the town's support with the monopoly good, the missionary's hand-out of trade
// goods (which can end a plague, famine or shortage, make towns of the culture want the goods and
// lower prices), the travelling missionary who may join the fleet, and the client of a commission
// to find a person.
//
// The rules speak through the presenter and move the crowd and the hero through a CPlazaStage;
// the stage of the animated square is the plaza screen, and the headless stage below moves
// nothing, so the rules run in tests without a screen. Goods, money and items move only here:
// a hand-out takes exactly the chosen units from the fleet, a bid exactly one grade-1 unit, and
// the stall gift moves one item from the town to the store.
//
// The keeper's talk about a good is shared with the base edition's plaza; the rest is the
// enhanced edition's.

#include <cstdint>
#include <span>
#include <vector>

#include "core/rect.h"
#include "world/ship/ship_element.h"

namespace nv7 {

class CTown;
class CTownScene;

inline constexpr int kPlazaStallCount = 5;
// The missionary who speaks for the travelling missionary and the hand-outs.
inline constexpr int kMissionaryPerson = 89;
// Bits of the player's flags: the missionary travels with the fleet; the client of the current
// commission has been met.
inline constexpr std::uint32_t kMissionaryAboardFlag = 0x4;
inline constexpr std::uint32_t kClientMetFlag = 0x8;

// The keeper talks about a good by how much the current town wants it.
void KeeperTalkAboutGood(int good);

#if NV7_EDITION == NV7_ENHANCED

// The figures' moves the rules ask for; every one does nothing here. Days pass through the scene
// when there is one.
class CPlazaStage {
public:
    explicit CPlazaStage(CTownScene* scene = nullptr) : scene_(scene) {}
    virtual ~CPlazaStage() = default;

    virtual void WalkIn() {}
    virtual void GatherToCentre() {}
    virtual void GatherHalfToCentre() {}
    virtual void Disperse() {}
    // The crowd of a plague or famine town plays its relieved or suffering pose once.
    virtual void Gesture(int relieved) { (void)relieved; }
    // The missionary turns toward the exit and walks off the square.
    virtual void MissionaryLeaves(SPoint exit) { (void)exit; }
    // The commission's client walks in as a passer-by figure and stands / walks back out.
    virtual void ClientArrives(int figure) { (void)figure; }
    virtual void ClientLeaves() {}
    // The brawl: the passer-by turns into the rowdy; a separate fighter comes in; the two face
    // off in the ring; one round is fought out; it is over.
    virtual void BrawlBegins() {}
    virtual void FighterArrives(int person) { (void)person; }
    virtual void FightersFaceOff(bool separateFighter) { (void)separateFighter; }
    virtual void PlayRound(bool fighterHits) { (void)fighterHits; }
    virtual void BrawlEnds(bool separateFighter) { (void)separateFighter; }

    void PassDays(int n);
    CTownScene* GetScene() const { return scene_; }

private:
    CTownScene* scene_;
};

// The picture set of the current town's culture: 1-4 for the plazas of the cultures that have
// their own, 0 for the rest and when there is no current town.
int PlazaCultureSet();
// Stalls open at a development: 1 below 2000, up to 5 from 7000.
int PlazaStallCount(int development);
// The good stall 0-4 shows in the current town at the development; none without a town.
int ShopGood(int stall, int development);
// A click on a stall with the good (none: nothing is said).
void ShopTalk(int good);
int ConditionTalkId(const CTown& town);
int CultureTalkId(const CTown& town);

bool CanSeekSupport();
// 1 when the bid failed in a way that made the monopoly good the town's second wanted good.
int SeekSupport(CPlazaStage& stage);
bool CanHandOutGoods();
// 1 when the current town was the one picked to want a handed-out good.
int HandOutGoods(CPlazaStage& stage);

// One distinct good (or good and grade) of the handed-out entries with the entries holding it.
struct SHandOutCount {
    int good = 0;
    int grade = 0;
    int entries = 0;
};
std::vector<SHandOutCount> CountDistinctGoods(std::span<const SShipLoad> entries);
std::vector<SHandOutCount> CountDistinctGoodGrades(std::span<const SShipLoad> entries);
void ReliefByHandOut(CPlazaStage& stage, std::span<const SShipLoad> entries);
int SpreadWantedGoods(std::span<const SShipLoad> entries);
void LowerPricesByHandOut(std::span<const SShipLoad> entries);
// The price-level cut of one category from the summed selling prices of its handed-out goods:
// 1-25, and 25 when every price is 0.
int HandOutPriceCut(std::int64_t sumPrice, std::int64_t sumPriceTimesEntries, int entries);

bool MissionaryIsHere();
void MissionaryScene(CPlazaStage& stage);
void CommissionClientScene(CPlazaStage& stage);

#endif

}  // namespace nv7
