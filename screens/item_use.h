#pragma once
// What the item screens' "use" and "equip" commands do: four remedies end a sea event aboard the
// hero's fleet, charts (and one special letter) show a treasure map, weapons, armour and
// equipment go to a person of the fleet, figureheads onto one of its ships. Each talks to the
// player through the presenter and changes the world at once; a cancelled choice changes
// nothing. The two editions share the rules; their message numbers and nones differ.

#include <array>
#include <cstdint>
#include <string>

#include "core/rect.h"
#include "ui/views/menu.h"

namespace nv7 {

class CPerson;
class CSurface;
class COceanMapData;

// The crew lines of the item uses, nine message ids by the speaker's personality.
using ItemLineTable = std::array<int, 9>;
const ItemLineTable& NotNowLines();
const ItemLineTable& ItemUsedLines();
const ItemLineTable& NobodyAbleLines();
const ItemLineTable& StormEndedLines();
const ItemLineTable& RatsLines();

// Always 0.
int UseItem(int item, SPoint anchor);
// 1 when the item was handed to a person.
int EquipItem(int item, SPoint anchor, std::uint32_t layer);
// The item EquipItem is offering while the player chooses who takes it, for the person list's
// rows; the edition's item none at any other time.
int ItemBeingEquipped();
void SetItemBeingEquipped(int item);
// 1 when mounted; `lost` is set when the ship's old figurehead was lost in the exchange.
int MountFigurehead(int item, bool& lost, SPoint anchor);
// True when anyone of the fleet was healed of the condition.
bool CureCrewCondition(int condition);

// The chart of a treasure item: 64 x 80 cells about the position, stretched and marked in the
// middle, until a click. The running ocean's grid, or World.dat read for the occasion; without
// either nothing is shown.
void ShowTreasureMap(std::int32_t x, std::int32_t y, SPoint anchor);
// The chart's cells into a surface of 64 x 80: (x, y) in map units lies at the centre. 0 when
// the surface is not 64 x 80.
int DrawTreasureChart(CSurface& surface, const COceanMapData& map, std::int32_t x, std::int32_t y);
// The treasure map that the item shows: a chart by its sea area, the letter by the recorded item;
// the item none when it shows none.
int TreasureMapTarget(int item);

// Which of a person's equipment slots 2-4 to replace; the fourth entry cancels.
class CMenuPersonEquipOther final : public CMenuData {
public:
    explicit CMenuPersonEquipOther(const CPerson& person);
    int GetCount() override { return 4; }
    const char* GetText(int i) override;

private:
    std::array<std::string, 4> texts_;
};

}  // namespace nv7
