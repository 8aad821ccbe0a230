/*
 * Keeps one discovered bit for each ruin and turns the first discovery into power for the hero's
 * force. Discover sets the bit, looks up the reward by facility and by the town's sea area, and
 * passes it on to the item links; the element only runs the records through new game, save and
 * load.
 */
#include "world/town/remains_element.h"

#include "world/data/authored_world.h"
#include "world/person/item_links.h"
#include "world/save/save_data_file.h"
#include "world/world.h"

namespace nv7 {

namespace {

// Rows: facilities 9, 10, 11. Columns: sea areas 0-1, 2, 3 and 6, 4-5.
constexpr int kRewards[3][4] = {{3, 5, 10, 15}, {1, 1, 1, 1}, {5, 10, 15, 20}};
constexpr int kAreaColumn[7] = {0, 0, 1, 2, 3, 3, 2};

}  // namespace

// The bounds are tested first because both arguments index tables. Facility 11 in sea area 3 reads
// row 2, column 2 and gives 15.
int RemainsReward(int facility, int seaArea) {
    if (facility < 9 || facility > 11 || seaArea < 0 || seaArea > 6) return 0;
    return kRewards[facility - 9][kAreaColumn[seaArea]];
}

std::string CRemains::GetName() const {
    return GetBuiltInRuinName(GetIndex());
}

void CRemains::NewGame(const SGameSeed& seed) {
    (void)seed;
    m_flags = 0;
}

bool CRemains::Save(CSaveDataFile& file) {
    return file.Transfer(m_flags);
}

bool CRemains::Load(CSaveDataFile& file) {
    return file.Transfer(m_flags);
}

// The bit is set before the reward is known, so a ruin counts as found even when the reward is 0.
// A town without a record gets area 8, which RemainsReward answers with 0, and no power is then
// added.
int CRemains::Discover(int town, int facility) {
    if (IsDiscovered()) return 0;
    m_flags |= 1u;
    const CTown* record = GetTownTable().GetTownRecord(town);
    const int seaArea = record ? record->GetSeaAreaIndex() : 8;
    int reward = RemainsReward(facility, seaArea);
    CItemLinks& links = GetItemLinks();
    if constexpr (!edition::kIsBase) {
        // Hero 0 gets double outside the base edition, so a reward of 15 becomes 30 both in the
        // power added and in the value returned.
        if (links.GetHero() == 0) reward *= 2;
    }
    if (reward > 0) links.AddHeroAreaPower(seaArea, reward);
    return reward;
}

void CRemainsElement::NewGame(const SGameSeed& seed) {
    m_remains.NewGameAll(seed);
}

bool CRemainsElement::Save(CSaveDataFile& file) {
    m_remains.SaveAll(file);
    return true;
}

bool CRemainsElement::Load(CSaveDataFile& file) {
    m_remains.LoadAll(file);
    return true;
}

bool CRemainsElement::IsDiscovered(int ruin) const {
    return ruin >= 0 && ruin < kCount && m_remains[ruin].IsDiscovered();
}

}  // namespace nv7
