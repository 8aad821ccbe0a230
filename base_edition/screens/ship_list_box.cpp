/*
 * Draws list rows for ships and ship types, and asks the player to pick ships, ship types or
 * fleets. For drawing, the row's record is resolved to a ship, the row mode picks a layout helper,
 * and the helper writes texts at fixed offsets from the row's origin. Marked rows get sprites from
 * a small pool that is emptied before a redraw and refilled while row pictures are drawn. For
 * choosing, record numbers become object references in the same order and the bound
 * ShipListQuestions runs the window. That binding is shared by the choosing functions, so a
 * replacement must be bound before they are called.
 */
#include "base_edition/screens/ship_list_box.h"

#include <algorithm>

#include "base_edition/refit/refit_lists.h"
#include "base_edition/refit/refit_rules.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/town_info.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/select_object_view.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kMarkSide = 48;
constexpr int kNoGuns = 7;
constexpr int kCabinStoresKind = 9;
constexpr int kCabinHoldKind = 10;
constexpr int kFirstProxy = 50;
constexpr int kLastProxy = 55;
constexpr ColorRef kRowWhite = 0xFFFFFF;

enum : int {
    kMessageChooseForTransfer = 185,
    kMessageChooseForDisband = 175,
    kMessageChooseProxy = 167,
};

// The ship or ship type a row names; none for anything else.
const CShipBase* RowShip(CObject* record) {
    if (record == nullptr) return nullptr;
    if (record->GetClassCode() == ClassCode::Ship) return static_cast<const CShip*>(record);
    if (record->GetClassCode() == ClassCode::ShipType) return static_cast<const CShipType*>(record);
    return nullptr;
}

// Sets the pen from the row's origin for each text, so the width of one text does not shift the
// next and the calls for a row do not depend on each other.
void Put(CTextArea& area, SPoint origin, int x, int y, const char* format, const char* text) {
    area.SetPen({origin.x + x, origin.y + y});
    area.Format(format, text);
}

void PutNumber(CTextArea& area, SPoint origin, int x, int y, const char* format, std::int64_t n) {
    // The number helper is given 32 bits while prices are 64-bit, so a larger amount is shown as
    // the limit instead of wrapping: 6,000,000,000 is written as 2,147,483,647.
    const auto clamped =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
    Put(area, origin, x, y, format, FullWidthNumber(clamped));
}

void Whiten(CTextArea& area) {
    if (auto* surfaceArea = dynamic_cast<CSurfaceTextArea*>(&area))
        surfaceArea->SetTextColor(kRowWhite);
}

bool DockedHere(const CShip& ship) {
    const int town = GetCurrentTownIndex();
    // The none value is ruled out first; otherwise, with no current town, a ship whose dock town
    // is that same value would be shown as docked here.
    return town != edition::kTownNone && ship.GetDockTown() == town;
}

void PutName(CTextArea& area, SPoint origin, int x, int y, const CShip& ship) {
    const std::string name = ship.GetShipName();
    Put(area, origin, x, y, "%s", ShipTitle(name).c_str());
}

void PutDocked(CTextArea& area, SPoint origin, int x, int y, const CShip& ship) {
    if (DockedHere(ship)) Put(area, origin, x, y, "%s", "留在船塢");
}

void PutGunName(CTextArea& area, SPoint origin, int x, int y, int gunType) {
    if (gunType == kNoGuns) return;
    const std::string name = GetGunTypeName(gunType);
    Put(area, origin, x, y, "%s砲", name.c_str());
}

void DrawTypeRow(const CShipBase& type, CTextArea& area, SPoint o) {
    PutGunName(area, o, 177, 66, type.GetGunType());
    // Columns for four consecutive cabin kinds, counted up from kCabinSailorsRoom: k = 2 writes
    // kind kCabinSailorsRoom + 2 at x 305. Renumbering the kinds would change what the columns
    // show.
    constexpr std::array<int, 4> kColumns{129, 217, 305, 393};
    for (int k = 0; k < 4; ++k)
        PutNumber(area, o, kColumns[static_cast<std::size_t>(k)], 26, "%s",
                  CountTypeCabins(type, kCabinSailorsRoom + k));
    const std::string name = type.GetShipName();
    Put(area, o, 33, 66, "%s級", name.c_str());
    // The price depends on the town's condition, so it is left out when no town is current.
    if (const CTown* town = GetCurrentTown())
        PutNumber(area, o, 304, 66, "%16s",
                  ShipTypePriceInTown(type.GetShipValue(), town->GetCondition()));
}

void DrawCabinRow(const CShip& ship, CTextArea& area, SPoint o) {
    Whiten(area);
    PutName(area, o, 80, 11, ship);
    PutNumber(area, o, 127, 42, "%s", CountShipCabins(ship, kCabinSailorsRoom));
    PutNumber(area, o, 210, 42, "%s", CountShipCabins(ship, kCabinGunBattery));
    PutNumber(area, o, 296, 42, "%4s", CountShipCabins(ship, kCabinStoresKind));
    PutNumber(area, o, 385, 42, "%s", CountShipCabins(ship, kCabinHoldKind));
    PutDocked(area, o, 244, 11, ship);
}

void DrawMastRow(const CShip& ship, CTextArea& area, SPoint o) {
    Whiten(area);
    PutName(area, o, 65, 10, ship);
    for (int mast = 0; mast < kMastCount; ++mast) {
        if (!ship.HasMast(mast)) continue;
        // Masts stand 112 pixels apart, with the extra sails 16 and 32 to the right: mast 1 has
        // its rig at 224 and its extras at 240 and 256. A missing mast leaves its column blank and
        // moves no other.
        const int c = 112 + 112 * mast;
        Put(area, o, c, 42, "%s", ship.IsSquareRigged(mast) ? "□" : "△");
        if (ship.HasExtraSquareSail(mast)) Put(area, o, c + 16, 42, "%s", "上");
        if (ship.HasExtraLateenSail(mast)) Put(area, o, c + 32, 42, "%s", "斜");
    }
    PutDocked(area, o, 288, 11, ship);
}

void DrawFittingRow(const CShip& ship, CTextArea& area, SPoint o) {
    Whiten(area);
    PutName(area, o, 66, 10, ship);
    // Indexed by fitting bit, so the order of the entries must follow the bit numbers; bits 2 and
    // 3 share one place.
    constexpr std::array<SPoint, kFittingBits> kPlaces{{{210, 34},
                                                        {210, 58},
                                                        {290, 10},
                                                        {290, 10},
                                                        {290, 34},
                                                        {290, 58},
                                                        {370, 10},
                                                        {370, 34},
                                                        {370, 58}}};
    for (int bit = 0; bit < kFittingBits; ++bit) {
        const char* mark = FittingStateMark(GetFittingState(ship, bit, 1));
        if (mark == nullptr) continue;
        const SPoint at = kPlaces[static_cast<std::size_t>(bit)];
        Put(area, o, at.x, at.y, "%s", mark);
    }
    PutDocked(area, o, 66, 48, ship);
}

void DrawGunRow(const CShip& ship, CTextArea& area, SPoint o) {
    Whiten(area);
    PutName(area, o, 81, 10, ship);
    PutGunName(area, o, 81, 42, ship.GetGunType());
    PutNumber(area, o, 289, 42, "%s", CountShipCabins(ship, kCabinGunBattery));
    PutDocked(area, o, 229, 10, ship);
}

// Makes one reference per number, in the same order and without dropping any, so a row answered by
// a window is also an index into the caller's numbers.
std::vector<ObjectRef> References(std::span<const int> numbers, ClassCode kind) {
    std::vector<ObjectRef> ids;
    ids.reserve(numbers.size());
    for (const int n : numbers)
        ids.push_back(MakeObjectRef(static_cast<int>(kind), n));
    return ids;
}

// The windows themselves: what the programs answer with.
class CWindowShipListQuestions final : public ShipListQuestions {
public:
    int RunSelectShip(std::span<const ObjectRef> ids, bool plainRows, bool multiple,
                      std::span<int> marked, int maximum, bool check, bool showMoney) override {
        CSelectShipView view;
        int result = multiple ? 0 : -1;
        if (view.Create(ids, plainRows, multiple, marked, maximum, check, showMoney, kRefitLayer))
            result = view.Run();
        view.Release();
        return result;
    }
    int RunSelectFleet(std::span<const ObjectRef> ids, SPoint position,
                       std::uint32_t layer) override {
        return RunSelectObjectView(ids.data(), static_cast<int>(ids.size()), nullptr, 0, &position,
                                   layer);
    }
    void RunFleetMembers(std::span<const int> ships) override {
        CDrawFleetMemberShipView view;
        if (view.Create(ships, kRefitLayer)) view.Run();
        view.Release();
    }
    int RunRefitChoice(int window, std::span<const ObjectRef> ids) override {
        switch (window) {
            case kBuyCannonWindow:
                return RunChoice<CBuyCannonView>(ids);
            case kAddEquipWindow:
                return RunChoice<CAddEquipView>(ids);
            case kCabinCopyWindow:
                return RunChoice<CCabinCopyView>(ids);
            default:
                return RunChoice<CSelectMastRemodelFleetShipView>(ids);
        }
    }

private:
    // Shared by the refit windows, which differ in type but offer the same Create, Run and
    // Release. The row stays -1 when Create fails, which ChooseRefitShip reads as nothing chosen.
    template <class View>
    static int RunChoice(std::span<const ObjectRef> ids) {
        View view;
        int row = -1;
        if (view.Create(ids, kRefitLayer)) row = view.Run();
        view.Release();
        return row;
    }
};

CWindowShipListQuestions& WindowQuestions() {
    static CWindowShipListQuestions questions;
    return questions;
}

// Null means the real windows. The object bound here is not owned, so it must outlive its binding.
ShipListQuestions* g_questions = nullptr;

}  // namespace

int CountTypeCabins(const CShipObject& ship, int kind) {
    // Without this return the loop would count the unfilled positions, since they hold this very
    // kind.
    if (kind == kNoCabinKind) return 0;
    int n = 0;
    for (int p = 0; p < kCabinPositionCount; ++p)
        n += ship.GetCabinKind(p) == kind ? 1 : 0;
    return n;
}

int CountShipCabins(const CShip& ship, int kind) {
    return CountTypeCabins(ship, kind);
}

std::unique_ptr<CSurface> CreateShipMarkSurface() {
    auto mark = std::make_unique<CSurface>();
    if (!mark->Create({kMarkSide, kMarkSide})) return nullptr;
    ClearTransparent(*mark);
    const SRect frame{0, 0, kMarkSide, kMarkSide};
    mark->FrameRect(&frame, mark->ColorToPixel(kMarkGreen), 2);
    return mark;
}

// Multiplies before dividing, so the fraction is cut once at the end: a value of 99 costs 118 in a
// boom and 79 in a recession. The largest 32-bit value times 200 would not fit in 32 bits. A
// condition without a case leaves the value as it is.
std::int64_t ShipTypePriceInTown(std::uint32_t value, int condition) {
    const std::int64_t v = value;
    switch (condition) {
        case kConditionWar:
            return v * 200 / 100;
        case kConditionBoom:
            return v * 120 / 100;
        case kConditionRecession:
            return v * 80 / 100;
        default:
            return v;
    }
}

void DrawShipRowGeneral(const CShip& ship, CTextArea& area) {
    // Read once before the first text, because Put moves the pen and the offsets are meant from
    // the row's origin.
    const SPoint o = area.GetPen();
    PutNumber(area, o, 72, 18, "%8s", ship.GetWater());
    PutNumber(area, o, 128, 18, "%8s", ship.GetFood());
    PutNumber(area, o, 184, 18, "%8s", ship.GetSailors());
    Put(area, o, 252, 18, "%s", ship.CountLoads() > 0 ? "有" : "無");
    PutGunName(area, o, 298, 18, ship.GetGunType());
    PutNumber(area, o, 130, 42, "%s", CountShipCabins(ship, kCabinSailorsRoom));
    PutNumber(area, o, 210, 42, "%s", CountShipCabins(ship, kCabinGunBattery));
    PutNumber(area, o, 301, 42, "%4s", CountShipCabins(ship, kCabinStoresKind));
    PutNumber(area, o, 396, 42, "%s", CountShipCabins(ship, kCabinHoldKind));
    PutName(area, o, 9, 66, ship);
    if (const CShipType* type = ship.GetShipType()) {
        const std::string name = type->GetShipName();
        Put(area, o, 177, 66, "%s級", name.c_str());
    }
    PutDocked(area, o, 329, 66, ship);
}

void DrawShipListRow(CObject* record, int mode, CTextArea& area) {
    const CShipBase* ship = RowShip(record);
    if (ship == nullptr || mode == kRowsNone) return;
    const SPoint origin = area.GetPen();
    // A ship type has one layout whatever the mode, apart from kRowsNone, which has already
    // returned. Past this branch the record can only be a CShip, which is what makes the cast
    // below valid.
    if (record->GetClassCode() == ClassCode::ShipType) {
        DrawTypeRow(*ship, area, origin);
        return;
    }
    const auto& recordShip = static_cast<const CShip&>(*ship);
    switch (mode) {
        case kRowsGeneral:
            DrawShipRowGeneral(recordShip, area);
            break;
        case kRowsName:
            PutName(area, origin, 17, 66, recordShip);
            break;
        case kRowsCabins:
            DrawCabinRow(recordShip, area, origin);
            break;
        case kRowsMasts:
            DrawMastRow(recordShip, area, origin);
            break;
        case kRowsFittings:
            DrawFittingRow(recordShip, area, origin);
            break;
        case kRowsGuns:
            DrawGunRow(recordShip, area, origin);
            break;
        default:
            break;
    }
}

// ---- CSelectShipListBox ----

CSelectShipListBox::CSelectShipListBox() {
    for (int type = 0; type < kListedShipTypes; ++type)
        pictures_[static_cast<std::size_t>(type)] =
            CreateStillPicture(GetShipTypeTable().GetShipType(type));
    markSurface_ = CreateShipMarkSurface();
}

// The mark sprites were given a pointer to markSurface_, which is declared after them and so
// destroyed before them. Taking them down here keeps them from outliving the surface they show.
CSelectShipListBox::~CSelectShipListBox() {
    ClearMarks();
}

CSurface* CSelectShipListBox::StillPicture(int type) const {
    return type >= 0 && type < kListedShipTypes ? pictures_[static_cast<std::size_t>(type)].get()
                                                : nullptr;
}

bool CSelectShipListBox::IsMarked(int row) const {
    // Searches the caller's array as it is at this moment, so changes there show up at the next
    // redraw. With no array set the span is empty and no row is marked; free entries of -1 match
    // no real row.
    return std::find(markedRows_.begin(), markedRows_.end(), row) != markedRows_.end();
}

void CSelectShipListBox::Redraw() {
    // The marks go first because drawing a marked row adds a new sprite. Otherwise two redraws
    // with three marked rows would ask for six sprites, and the last would be refused with five
    // slots.
    ClearMarks();
    CObjectListBox::Redraw();
}

void CSelectShipListBox::DrawRowText(int row, CTextArea& area) {
    DrawShipListRow(GetRowObject(row), rowMode_, area);
}

void CSelectShipListBox::DrawRowPicture(int row, CSurface& surface, SPoint point) {
    const CShipBase* ship = RowShip(GetRowObject(row));
    if (ship == nullptr) return;
    if (CSurface* picture = StillPicture(ship->GetTypeNumber())) {
        SPoint at{point.x + 8, point.y + 8};
        if (rowMode_ == kRowsName || rowMode_ == kRowsGuns) at = {point.x + 16, point.y + 8};
        if (rowMode_ == kRowsFittings) at = {point.x + 8, point.y + 16};
        const SRect dest{at.x, at.y, at.x + picture->GetWidth(), at.y + picture->GetHeight()};
        surface.CopySurface(picture, &dest, nullptr);
    }
    if (multiple_ && IsMarked(row)) AddMark(row, GetLayer() + 1);
}

void CSelectShipListBox::AddMark(int row, std::uint32_t layer) {
    if (markCount_ >= kMaxShipMarks || markSurface_ == nullptr) return;
    auto& slot = marks_[static_cast<std::size_t>(markCount_)];
    slot = std::make_unique<CSimpleFlatSprite>(markSurface_.get());
    const int v = GetVisibleRow(row);
    // The position is in screen coordinates with 88 pixels to a row, so it counts visible rows,
    // not list rows: visible row 2 gives a top of 88 * 2 + 32 = 208 and a bottom of 256.
    const SRect screen{40, 88 * v + 32, 40 + kMarkSide, 88 * v + 32 + kMarkSide};
    slot->Show(screen, layer);
    slot->SetVisible(1);
    ++markCount_;
}

// Takes one sprite off the screen and frees its slot; an empty slot or a number out of range is
// ignored. markCount_ is not lowered, so AddMark does not reuse the slot until ClearMarks has set
// the count back to 0.
void CSelectShipListBox::RemoveMark(int slot) {
    if (slot < 0 || slot >= kMaxShipMarks) return;
    auto& mark = marks_[static_cast<std::size_t>(slot)];
    if (mark == nullptr) return;
    mark->Hide();
    mark->HideSprite();
    mark.reset();
}

void CSelectShipListBox::ClearMarks() {
    for (int slot = 0; slot < kMaxShipMarks; ++slot)
        RemoveMark(slot);
    markCount_ = 0;
}

SPoint CSelectShipListBox::GetMarkPosition(int slot) const {
    if (slot < 0 || slot >= kMaxShipMarks || marks_[static_cast<std::size_t>(slot)] == nullptr)
        return {-1, -1};
    const SRect& r = marks_[static_cast<std::size_t>(slot)]->GetScreenRect();
    return {r.left, r.top};
}

// ---- choosing ----

ShipListQuestions& GetShipListQuestions() {
    return g_questions != nullptr ? *g_questions : WindowQuestions();
}

void BindShipListQuestions(ShipListQuestions* questions) {
    g_questions = questions;
}

// Answers an empty list without opening a window. The result is an index into the given ships, not
// a ship number, so the caller has to look the ship up.
int ChooseShip(std::span<const int> ships, bool plainRows) {
    if (ships.empty()) return -1;
    const auto ids = References(ships, ClassCode::Ship);
    return GetShipListQuestions().RunSelectShip(ids, plainRows, false, {}, 0, false, true);
}

int ChooseMarkedShips(std::span<const int> ships, std::span<int> marked, int maximum, bool check) {
    if (ships.empty()) return 0;
    const auto ids = References(ships, ClassCode::Ship);
    // The check flag is passed twice: it also decides whether the money is shown.
    return GetShipListQuestions().RunSelectShip(ids, true, true, marked, maximum, check, check);
}

int ChooseShipType(std::span<const int> types) {
    if (types.empty()) return -1;
    const auto ids = References(types, ClassCode::ShipType);
    return GetShipListQuestions().RunSelectShip(ids, false, false, {}, 0, false, true);
}

// Clears the marks before any test, so a refused call leaves no rows from an earlier choice
// behind. The zero that ChooseMarkedShips gives for nothing marked becomes -1, so callers have a
// single negative answer to test for.
int ChooseShipsAtTown(std::span<const int> ships, std::span<int> marked, int maximum, int town,
                      bool check) {
    std::fill(marked.begin(), marked.end(), -1);
    if (town < 0 || town >= edition::kTownNone || ships.empty()) return -1;
    const int n = ChooseMarkedShips(ships, marked, maximum, check);
    return n > 0 ? n : -1;
}

bool IsHeroFleetShip(int ship) {
    const CFleet* fleet = GetHeroFleet();
    // Without the test for the none value, a place holding that value would count as a match.
    if (fleet == nullptr || ship == edition::kShipNone) return false;
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (fleet->GetShipIndex(place) == ship) return true;
    return false;
}

int ChooseShipOfFleet(int fleet) {
    if (fleet < 0 || fleet >= edition::kFleetNone) return edition::kShipNone;
    const CFleet& record = GetFleetTable().GetFleet(fleet);
    // Places without a valid ship are left out, so the row counts the gathered ships and not the
    // places: with ships 12 and 40 in places 0 and 2 and the others empty, row 1 means ship 40. A
    // fleet without ships ends in -1 from ChooseShip and so in the none value.
    std::vector<int> ships;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int ship = record.GetShipIndex(place);
        if (ship >= 0 && ship < edition::kShipNone) ships.push_back(ship);
    }
    const int row = ChooseShip(ships, true);
    return row >= 0 && row < static_cast<int>(ships.size()) ? ships[static_cast<std::size_t>(row)]
                                                            : edition::kShipNone;
}

int ChooseFleetFromList(std::span<const int> fleets, SPoint position, std::uint32_t layer) {
    if (fleets.empty()) return -1;
    const auto ids = References(fleets, ClassCode::Fleet);
    return GetShipListQuestions().RunSelectFleet(ids, position, layer);
}

int ListBaseProxyFleetsInTown(int town, std::vector<int>& fleets) {
    fleets.clear();
    // The second bound keeps the index below the fleet none value even if the proxy range were
    // moved past it.
    for (int f = kFirstProxy; f <= kLastProxy && f < edition::kFleetNone; ++f) {
        const CFleet& fleet = GetFleetTable().GetFleet(f);
        if (fleet.IsInUse() && fleet.GetTownIndex() == town) fleets.push_back(f);
    }
    return static_cast<int>(fleets.size());
}

int ChooseProxyFleet(int town, int purpose) {
    std::vector<int> fleets;
    if (ListBaseProxyFleetsInTown(town, fleets) == 0) {
        GetPresenter().ShowMessage("這座城市沒有地方艦隊！", {});
        return edition::kFleetNone;
    }
    GetPresenter().ShowMessageId(purpose == 1   ? kMessageChooseForTransfer
                                 : purpose == 2 ? kMessageChooseForDisband
                                                : kMessageChooseProxy,
                                 {});
    const int row = ChooseFleetFromList(fleets, {8, 8}, kRefitLayer);
    // The answer is a row of the gathered list, so it is checked against that list before it is
    // turned into a fleet number.
    return row >= 0 && row < static_cast<int>(fleets.size()) ? fleets[static_cast<std::size_t>(row)]
                                                             : edition::kFleetNone;
}

// Unlike ChooseShip, gives the ship number itself, so callers must compare with the none value and
// not with -1.
int ChooseRefitShip(int window, std::span<const int> ships) {
    if (ships.empty()) return edition::kShipNone;
    const auto ids = References(ships, ClassCode::Ship);
    const int row = GetShipListQuestions().RunRefitChoice(window, ids);
    return row >= 0 && row < static_cast<int>(ships.size()) ? ships[static_cast<std::size_t>(row)]
                                                            : edition::kShipNone;
}

void ShowFleetMemberShips(std::span<const int> ships) {
    GetShipListQuestions().RunFleetMembers(ships);
}

}  // namespace nv7::base
