/*
 * Carries out what the player does with an item: using a remedy or a chart, giving gear to a crew
 * member, or mounting a figurehead. UseItem looks for a treasure chart first and then passes the
 * remedies to functions that check the running sea event, end it, and let a cabin holder speak and
 * earn experience. EquipItem and MountFigurehead ask for a person or a ship, clear an occupied
 * place and then move the item to its new owner. EquipItem records the item in a shared variable
 * while its person chooser runs. Spoken lines are picked from tables by the speaker's personality.
 */
#include "screens/item_use.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edition/edition.h"
#include "game/held_items.h"
#include "game/management_screens.h"
#include "game/nv7_game.h"
#include "game/scene.h"
#include "sea/view/ocean_map_data.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr bool kBase = edition::kIsBase;
int g_itemBeingEquipped = edition::kItemNone;
constexpr int kCrewAll = 31;
constexpr int kNoPost = 24;
constexpr int kTreasureLetter = 191;
constexpr int kChartKind = 9;
constexpr int kRemedyKind = 1;
constexpr int kRats = 20, kScurvy = 21, kStorm = 22, kEpidemic = 23;
// Items and events are numbered apart: item 21 answers event 0 and item 20 event 1, so the two
// sets must not be mixed.
constexpr int kScurvyEvent = 0, kRatsEvent = 1, kStormEvent = 2, kEpidemicEvent = 23;
constexpr int kHealed = 0, kSick = 5;
constexpr int kDoctorCabin = 14, kCookCabin = 15, kNavigatorCabin = 18, kKeeperCabin = 17;
// Messages of the equip and mount talk; the base edition numbers them otherwise and says
// nothing after handing an item over.
constexpr int kEquipAsk = kBase ? 253 : 342;
constexpr int kEquipDone = kBase ? -1 : 343;
constexpr int kMountAsk = kBase ? 94 : 345;
constexpr int kMountDone = kBase ? 261 : 349;
constexpr int kFirstMatePost = 1;
// One cell covers 16 world units each way, so the chart spans 1024 x 1280 units.
constexpr int kChartCellsWide = 64, kChartCellsHigh = 80, kCellUnits = 16;
// Four times the grid's width and three times its height, so a cell appears as 4 x 3 pixels.
constexpr SSize kChartSize{256, 240};
constexpr std::uint32_t kChartLayer = 401;
constexpr ColorRef kLand = MakeColorRef(0xB8, 0xA8, 0x6C);
constexpr ColorRef kWater = MakeColorRef(0xA2, 0x8E, 0x4A);
constexpr ColorRef kMarkRed = MakeColorRef(255, 0, 0);

// The enhanced edition's tables by personality 0-8; the base edition's speakers have eight
// personalities and three lines a table.
constexpr ItemLineTable Lines(int p0, int p2, int p5, int p6, int p8) {
    // The position in the table is the personality; -1 marks one without a line of its own here.
    return {p0, -1, p2, -1, -1, p5, p6, -1, p8};
}
constexpr ItemLineTable BaseLines(int p0, int p5, int p6) {
    return {p0, -1, -1, -1, -1, p5, p6, -1, -1};
}

CPlayerFleetData& FleetData() {
    return GetFleetTable().GetPlayerFleetData();
}

void FirstMateSays(const ItemLineTable& table, MessageArgs args = {}) {
    CrewTalkMessageForSpeaker(kFirstMatePost, table, args);
}

void PersonSays(int person, const ItemLineTable& table, MessageArgs args) {
    const int id = PickMessageForSpeaker(GetPersonTable().GetPersonRecord(person), table);
    // A negative number means there is nothing to say, so the person stays silent.
    if (id >= 0) GetPresenter().TalkMessage(person, id, args);
}

// The first of the two cabins' holders with the experience each would earn; none without.
struct SHelper {
    int person = edition::kPersonNone;
    int experience = 0;
};
// The order of the cabins is a preference: the second holder is asked only when the first cabin
// has nobody, even if the second would earn more. Against scurvy a doctor earns 50, and the cook
// 100 only when there is no doctor.
SHelper FindHelper(int first, int firstExperience, int second, int secondExperience) {
    const CPlayerFleetData& data = FleetData();
    if (const int p = data.GetPersonInCabinKind(first); p != edition::kPersonNone)
        return {p, firstExperience};
    // A negative second cabin means there is no substitute.
    if (second >= 0) {
        if (const int p = data.GetPersonInCabinKind(second); p != edition::kPersonNone)
            return {p, secondExperience};
    }
    return {};
}

void GainExperience(int person, int amount) {
    if (CPerson* record = GetPersonTable().GetPersonRecord(person))
        record->GainSecondExperience(amount, true);
}

void UseAgainstScurvy(const std::string& name) {
    // At the wrong moment only the first mate speaks; the event and the crew stay as they are.
    if (FleetData().GetSeaEvent() != kScurvyEvent) {
        FirstMateSays(NotNowLines());
        return;
    }
    // Ended before a helper is looked for, so this remedy works without one; the first mate then
    // reports it and nobody earns experience.
    FleetData().EndSeaEvent();
    CureCrewCondition(kSick);
    const MessageArg args[] = {name};
    const SHelper helper = FindHelper(kDoctorCabin, 50, kCookCabin, 100);
    if (helper.person == edition::kPersonNone) {
        FirstMateSays(ItemUsedLines(), args);
        return;
    }
    GainExperience(helper.person, helper.experience);
    PersonSays(helper.person, ItemUsedLines(), args);
}

// The holder of the cabin who alone can use the remedy against the running event; none (with
// the first mate's line why) at the wrong moment or with nobody able.
int AbleHelper(int event, int cabin) {
    // The moment is checked before the cabin, so with the wrong event the first mate says so even
    // when the cabin is empty too.
    if (FleetData().GetSeaEvent() != event) {
        FirstMateSays(NotNowLines());
        return edition::kPersonNone;
    }
    // The experience found here is dropped; the callers award 100 themselves once the remedy has
    // worked.
    const int person = FindHelper(cabin, 100, -1, 0).person;
    if (person == edition::kPersonNone) FirstMateSays(NobodyAbleLines());
    return person;
}

void UseAgainstEpidemic(const std::string& name) {
    const int person = AbleHelper(kEpidemicEvent, kDoctorCabin);
    // Unlike scurvy, an epidemic goes on when the doctor's cabin is empty; nothing has been
    // changed up to here.
    if (person == edition::kPersonNone) return;
    FleetData().EndSeaEvent();
    CureCrewCondition(kSick);
    GainExperience(person, 100);
    const MessageArg args[] = {name};
    PersonSays(person, ItemUsedLines(), args);
}

void UseAgainstStorm() {
    const int person = AbleHelper(kStormEvent, kNavigatorCabin);
    if (person == edition::kPersonNone) return;
    // Spoken while the storm is still running; the event and the weather change only afterwards.
    PersonSays(person, StormEndedLines(), {});
    FleetData().EndSeaEvent();
    GetWorld().SetWeather(0, -1);
    GainExperience(person, 100);
}

void UseAgainstRats() {
    if (FleetData().GetSeaEvent() != kRatsEvent) {
        FirstMateSays(NotNowLines());
        return;
    }
    // Rats are driven out with or without a helper; the search below only settles who speaks and
    // who earns experience.
    FleetData().EndSeaEvent();
    const SHelper helper = FindHelper(kCookCabin, 50, kKeeperCabin, 100);
    if (helper.person == edition::kPersonNone) {
        FirstMateSays(RatsLines());
        return;
    }
    GainExperience(helper.person, helper.experience);
    PersonSays(helper.person, RatsLines(), {});
}

bool IsItem(int item) {
    return item >= 0 && item < edition::kItemCount;
}

// The first of the seven special items a chart leads to: the hero's own set, or in the base
// edition the one set of the world.
#if NV7_EDITION == NV7_ENHANCED
int SpecialItemBase() {
    return GetItemSetBase();
}
#else
int SpecialItemBase() {
    return 148;
}
#endif

// The item given to the person into the first fitting slot, with the line that says so.
void GiveItem(int item, int person) {
    CItem& record = GetItemTable().GetItem(item);
    // A refused move ends here without a message. The function reports nothing back, so EquipItem
    // checks the item's owner afterwards.
    if (!record.MoveToOwner(SItemOwner(SItemOwner::Person, person), CItem::kAnySlot, false)) return;
    if (kEquipDone < 0) return;
    const CPerson* holder = GetPersonTable().GetPersonRecord(person);
    const MessageArg args[] = {holder != nullptr ? holder->GetName() : std::string(),
                               record.GetName()};
    GetPresenter().ShowMessageId(kEquipDone, args);
}

// The slot the new item replaces: weapons and armour their own, equipment the player's choice
// of slots 2-4; -1 when cancelled.
int SlotToReplace(int kind, const CPerson& person) {
    if (kind == 2) return 0;
    if (kind == 3) return 1;
    CMenuPersonEquipOther menu(person);
    // These are views of the menu's own strings, so the menu has to live until the choice is made.
    std::array<std::string_view, 4> texts{};
    for (int i = 0; i < 4; ++i)
        texts[static_cast<std::size_t>(i)] = menu.GetText(i);
    const int choice = GetPresenter().RunStringMenu(texts);
    if (choice < 0 || choice > 2 || person.GetEquippedItem(choice + 2) == nullptr) return -1;
    return choice + 2;
}

}  // namespace

const ItemLineTable& NotNowLines() {
    // Static storage keeps the table alive after the return, so callers may hold the reference.
    static constexpr ItemLineTable table =
        kBase ? BaseLines(2441, 2442, 2443) : Lines(2518, 2519, 2520, 2521, -1);
    return table;
}
const ItemLineTable& ItemUsedLines() {
    static constexpr ItemLineTable table =
        kBase ? BaseLines(2444, 2445, 2446) : Lines(2522, -1, 2523, 2524, -1);
    return table;
}
const ItemLineTable& NobodyAbleLines() {
    static constexpr ItemLineTable table =
        kBase ? BaseLines(2447, 2448, 2449) : Lines(2525, 2526, 2527, 2528, -1);
    return table;
}
const ItemLineTable& StormEndedLines() {
    static constexpr ItemLineTable table =
        kBase ? BaseLines(2450, 2451, 2452) : Lines(2529, 2530, 2531, 2532, -1);
    return table;
}
const ItemLineTable& RatsLines() {
    // The only one of these tables that gives personality 8 a line.
    static constexpr ItemLineTable table =
        kBase ? BaseLines(2453, 2454, 2455) : Lines(2533, 2534, 2535, 2536, 2537);
    return table;
}

bool CureCrewCondition(int condition) {
    std::vector<int> crew;
    FleetData().ListCrewNumbers(kCrewAll, crew);
    bool healed = false;
    for (const int n : crew) {
        CPerson* person = GetPersonTable().GetPersonRecord(n);
        if (person == nullptr || person->GetCondition() != condition) continue;
        // SetCondition stands before the or on purpose: the other way round, the first success
        // would stop the remaining crew from being healed.
        healed = person->SetCondition(kHealed) || healed;
    }
    return healed;
}

// Gives the item whose position the chart shows, or the item none when this item leads nowhere;
// UseItem relies on that to tell a working chart from the rest.
int TreasureMapTarget(int item) {
    if (!IsItem(item)) return edition::kItemNone;
    const CItem& record = GetItemTable().GetItem(item);
    if (record.GetKind() == kChartKind) {
        const int area = record.GetSeaArea();
        // Keeps the sum within the seven special items. In the base edition area 3 leads to item
        // 148 + 3 = 151.
        if (area < 0 || area > 6) return edition::kItemNone;
        return SpecialItemBase() + area;
    }
    if (!kBase && item == kTreasureLetter) {
        const int target = GetPersonTable().GetPlayerPerson().GetTreasureMapTarget();
        return IsItem(target) ? target : edition::kItemNone;
    }
    return edition::kItemNone;
}

// Answers 0 on every path, so the result does not tell whether the item had an effect.
int UseItem(int item, SPoint anchor) {
    if (!IsItem(item)) return 0;
    const CItem& record = GetItemTable().GetItem(item);
    const int kind = record.GetKind();
    if (const int target = TreasureMapTarget(item); target != edition::kItemNone) {
        const SWorldPoint at = GetItemTable().GetItem(target).GetPosition();
        ShowTreasureMap(at.x, at.y, anchor);
        return 0;
    }
    // A chart or letter without a target does nothing, without the first mate's line that other
    // unsuitable items get.
    if (kind == kChartKind || (!kBase && item == kTreasureLetter)) return 0;
    if (kind != kRemedyKind) {
        FirstMateSays(NotNowLines());
        return 0;
    }
    const std::string name = record.GetName();
    // The remedy is chosen by item number, so an item of this kind with another number does
    // nothing.
    switch (item) {
        case kRats:
            UseAgainstRats();
            break;
        case kScurvy:
            UseAgainstScurvy(name);
            break;
        case kStorm:
            UseAgainstStorm();
            break;
        case kEpidemic:
            UseAgainstEpidemic(name);
            break;
        default:
            break;
    }
    return 0;
}

int EquipItem(int item, SPoint, std::uint32_t layer) {
    if (!IsItem(item)) return 0;
    const CItem& record = GetItemTable().GetItem(item);
    const int kind = record.GetKind();
    // Kind 5 is left to MountFigurehead.
    if (kind < 2 || kind > 4) return 0;
    std::vector<int> crew;
    if (FleetData().ListCrewNumbers(kCrewAll, crew) <= 0) return 0;
    // Nobody is offered the item who could not keep it through a load.
    std::erase_if(crew, [](int n) {
        const CPerson* p = GetPersonTable().GetPersonRecord(n);
        return p == nullptr || !p->KeepsFullState();
    });
    // With nobody left to choose from, the question is not asked at all.
    if (crew.empty()) return 0;
    GetPresenter().ShowMessageId(kEquipAsk, {});
    // The chooser's order follows the skill of the item's post: a cabin skill of 3 gives key 5. An
    // item without a post keeps key 0.
    int sortKey = 0;
    if (const SCabinKind* cabin = GetCabinKind(record.GetRelatedPost());
        cabin != nullptr && record.GetRelatedPost() != kNoPost)
        sortKey = cabin->skill + 2;
    // Set only for the length of the chooser and cleared before any of the returns below, so a
    // cancelled choice leaves no item behind.
    SetItemBeingEquipped(item);
    const int person = GetManagementScreens().ChoosePerson(crew, sortKey, false, layer);
    SetItemBeingEquipped(edition::kItemNone);
    const CPerson* chosen = GetPersonTable().GetPersonRecord(person);
    if (chosen == nullptr || person == edition::kPersonNone) return 0;
    // A fitting free slot takes the item at once; only a person without one has to give something
    // up.
    if (chosen->GetEquipmentSlotFor(item, false) != CItem::kAnySlot) {
        GiveItem(item, person);
        // The record is a reference into the item table, so it shows the owner after the move. The
        // result is 1 only if the item really reached the person.
        return record.GetOwner() == SItemOwner(SItemOwner::Person, person) ? 1 : 0;
    }
    const int slot = SlotToReplace(kind, *chosen);
    // Settled before anything is taken off, so a refusal or a cancelled menu leaves the old gear
    // in place.
    if (slot < 0 || !CanChangeEquipment(person, slot)) return 0;
    // The old item goes back first to free the slot, because GiveItem names no slot and takes any
    // that fits.
    if (const CItem* old = chosen->GetEquippedItem(slot)) ReturnItemToStore(old->GetIndex());
    GiveItem(item, person);
    return record.GetOwner() == SItemOwner(SItemOwner::Person, person) ? 1 : 0;
}

int ItemBeingEquipped() {
    return g_itemBeingEquipped;
}

void SetItemBeingEquipped(int item) {
    g_itemBeingEquipped = item;
}

int MountFigurehead(int item, bool& lost, SPoint) {
    // Cleared first so that the caller reads a definite value on every early return.
    lost = false;
    if (!IsItem(item) || FigureheadOfItem(item) == edition::kFigureheadNone) return 0;
    GetPresenter().ShowMessageId(kMountAsk, {});
    int tab = 0;
    const int ship = GetManagementScreens().ChooseFleetShip(tab, false);
    CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr || ship == edition::kShipNone) return 0;
    // A ship carries one figurehead, so the old one must come off first. If that fails nothing is
    // mounted, but the flag it may have set still reaches the caller.
    if (record->GetFigureheadItem() != edition::kItemNone && !ReturnFigureheadItem(ship, lost))
        return 0;
    CItem& figurehead = GetItemTable().GetItem(item);
    const MessageArg args[] = {record->GetShipName(), figurehead.GetName()};
    // The message comes before the move; the result depends on the move alone.
    GetPresenter().ShowMessageId(kMountDone, args);
    return figurehead.MoveToOwner(SItemOwner(SItemOwner::Ship, ship), CItem::kAnySlot, false) ? 1
                                                                                              : 0;
}

// --- The treasure chart ----------------------------------------------------------------------

int DrawTreasureChart(CSurface& surface, const COceanMapData& map, std::int32_t x, std::int32_t y) {
    // The loops write the full grid of 64 x 80 cells, so a surface of any other size is refused.
    if (surface.GetWidth() != kChartCellsWide || surface.GetHeight() != kChartCellsHigh) return 0;
    // Puts the target at column 32 and row 40. For x 8000 the cell is 500 and the left edge 468;
    // for y 4000 the cell is 250 and the top edge 210.
    const int left = x / kCellUnits - kChartCellsWide / 2;
    const int top = y / kCellUnits - kChartCellsHigh / 2;
    const std::uint32_t land = surface.ColorToPixel(kLand);
    const std::uint32_t water = surface.ColorToPixel(kWater);
    // Our surfaces are all 5-6-5: the cells go straight into the locked pixels.
    platform::LockedPixels pixels;
    // From here to Unlock nothing may return early, or the surface would stay locked.
    if (!surface.Lock(pixels)) return 0;
    for (int i = 0; i < kChartCellsHigh; ++i) {
        std::uint16_t* row = pixels.Row(i);
        // The grid answers every cell, edge rows and wrapped columns included.
        for (int j = 0; j < kChartCellsWide; ++j)
            row[j] = static_cast<std::uint16_t>(map.IsLandCell(left + j, top + i) ? land : water);
    }
    surface.Unlock();
    return 1;
}

void ShowTreasureMap(std::int32_t x, std::int32_t y, SPoint anchor) {
    // The ocean scene holds the grid while it runs; elsewhere World.dat is read for the chart.
    const COceanMapData* map = nullptr;
    // Owns a grid read only for this chart; it must last as long as the map pointer that may refer
    // to it.
    std::unique_ptr<COceanMapData> loaded;
    if (CScene* scene = TheGame().GetRunningScene();
        scene != nullptr && scene->GetKind() == SceneKind::Ocean)
        map = dynamic_cast<const COceanMapData*>(scene);
    // Also covers an ocean scene whose grid has not been loaded.
    if (map == nullptr || !map->IsLoaded()) {
        loaded = std::make_unique<COceanMapData>();
        // Without a readable grid there is no chart to show.
        if (!loaded->Load()) return;
        map = loaded.get();
    }
    CSurface chart;
    if (!chart.Create({kChartCellsWide, kChartCellsHigh})) return;
    DrawTreasureChart(chart, *map, x, y);
    CSurfaceSprite sprite;
    if (!sprite.Create(kChartSize)) return;
    sprite.CopySurface(&chart, nullptr, nullptr);
    // The sprite has its own copy of the picture by now, so the small surface can go.
    chart.Release();
    {
        CSurfaceTextArea text(&sprite);
        text.SetFontSize({6, 12});
        text.BeginDraw();
        text.SetTextColor(kMarkRed);
        // Centres one 6 x 12 cell at (125, 114), over the target that DrawTreasureChart placed in
        // the middle.
        text.SetPen({(kChartSize.cx - 6) / 2, (kChartSize.cy - 12) / 2});
        text.LayoutText("╳");
        text.EndDraw();
    }
    sprite.Show(
        {anchor.x + 8, anchor.y + 8, anchor.x + 8 + kChartSize.cx, anchor.y + 8 + kChartSize.cy},
        kChartLayer);
    // The sprite is local to this function, so the wait is what keeps the chart on the screen.
    WaitForClick();
    sprite.Hide();
}

// --- CMenuPersonEquipOther -------------------------------------------------------------------

CMenuPersonEquipOther::CMenuPersonEquipOther(const CPerson& person) {
    // Line i shows slot i + 2, the same offset SlotToReplace adds to the choice; both must change
    // together.
    for (int i = 0; i < 3; ++i) {
        const CItem* item = person.GetEquippedItem(i + 2);
        texts_[static_cast<std::size_t>(i)] = item != nullptr ? item->GetName() : "取消";
    }
    texts_[3] = "取消";
}

const char* CMenuPersonEquipOther::GetText(int i) {
    // An index outside the four lines gets the cancel caption, so the array is not read past its
    // ends.
    return i >= 0 && i < 4 ? texts_[static_cast<std::size_t>(i)].c_str() : "取消";
}

}  // namespace nv7
