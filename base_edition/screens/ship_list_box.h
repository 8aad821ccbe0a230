#pragma once
// The base edition's ship list box: rows of ships (or ship types) with the still picture, the
// name with "號" and, by the row mode, supplies, cabins, masts, fittings or guns, plus "留在船塢"
// for a ship docked in the current town. With multiple choice the marked rows carry a green
// square. Also the two cabin counts the rows and the refit commands use, and the functions that
// ask for a ship, a ship type or a fleet through the refit list windows.
//
// Every number that names a record is checked before a table is indexed: a row whose reference
// names neither a ship nor a ship type draws nothing, and a sixth mark is not made.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/views/list_box.h"
#include "world/ship/ship_object.h"

namespace nv7 {
class CShip;
class CShipObject;
class CSimpleFlatSprite;
class CSurface;
}  // namespace nv7

namespace nv7::base {

// Ship types with a still picture in the lists: 0-33 (the creatures and special hulls have none).
inline constexpr int kListedShipTypes = kFirstCreatureType;
inline constexpr int kMaxShipMarks = 5;
// The marked-rows arrays of the callers: one entry per ship record but the none value.
inline constexpr int kMarkedRowsSize = 203;
inline constexpr std::uint32_t kRefitLayer = 401;
// What the shipyard's money box and the mark squares are drawn in.
inline constexpr ColorRef kMarkGreen = 0x00FF00;

// Row modes of the list.
enum ShipRowMode : int {
    kRowsGeneral = 0,
    kRowsNone = 1,
    kRowsName = 2,
    kRowsCabins = 3,
    kRowsMasts = 4,
    kRowsFittings = 5,
    kRowsGuns = 6,
};

// The number of the 31 cabin positions holding the kind; 0 for the empty kind (24).
int CountTypeCabins(const CShipObject& ship, int kind);
int CountShipCabins(const CShip& ship, int kind);

// The 48 x 48 mark: magenta (its key) inside a 2-pixel green frame; none when it cannot be made.
std::unique_ptr<CSurface> CreateShipMarkSurface();

// The price of a ship type in a town: its value doubled in war, +20 % in a boom, -20 % in a
// recession; in 64 bits, the value being 32.
std::int64_t ShipTypePriceInTown(std::uint32_t value, int condition);

class CSelectShipListBox : public CObjectListBox {
public:
    CSelectShipListBox();
    ~CSelectShipListBox() override;

    void SetRowMode(int mode) { rowMode_ = mode; }
    int GetRowMode() const { return rowMode_; }
    void SetMultipleChoice(bool on) { multiple_ = on ? 1 : 0; }
    // The screen's array of row numbers (-1 free); none for a list without multiple choice.
    void SetMarkedRows(std::span<int> rows) { markedRows_ = rows; }

    void Redraw() override;
    void DrawRowText(int row, CTextArea& area) override;
    void DrawRowPicture(int row, CSurface& surface, SPoint point) override;

    void AddMark(int row, std::uint32_t layer);
    void RemoveMark(int slot);
    void ClearMarks();
    int GetMarkCount() const { return markCount_; }
    // The screen position of a mark sprite; (-1, -1) for a free slot.
    SPoint GetMarkPosition(int slot) const;

private:
    bool IsMarked(int row) const;
    CSurface* StillPicture(int type) const;

    std::array<std::unique_ptr<CSurface>, kListedShipTypes> pictures_;
    std::array<std::unique_ptr<CSimpleFlatSprite>, kMaxShipMarks> marks_;
    int markCount_ = 0;
    std::span<int> markedRows_;
    int multiple_ = 0;
    int rowMode_ = kRowsGeneral;
    std::unique_ptr<CSurface> markSurface_;
};

// A row's text by the mode, the pen at the row's origin; nothing for a record that is neither a
// ship nor a ship type.
void DrawShipListRow(CObject* record, int mode, CTextArea& area);
// The row text of mode 0, also what the fleet member window draws for each of its rows.
void DrawShipRowGeneral(const CShip& ship, CTextArea& area);

// ---- choosing ----
// Each answers as the question's window does; a window that cannot be made counts as cancelled.

// The chosen row or -1 (single choice, money shown).
int ChooseShip(std::span<const int> ships, bool plainRows);
// The number marked; the rows go into `marked` (a kMarkedRowsSize array, -1 free).
int ChooseMarkedShips(std::span<const int> ships, std::span<int> marked, int maximum, bool check);
// The chosen row of the ship types or -1.
int ChooseShipType(std::span<const int> types);
// The number marked, or -1 for no town, no ships or nothing marked; `marked` is cleared first.
int ChooseShipsAtTown(std::span<const int> ships, std::span<int> marked, int maximum, int town,
                      bool check);
// Whether the ship is in one of the five places of the hero's fleet.
bool IsHeroFleetShip(int ship);
// A ship of the fleet's five places, or the ship none (204) when there is none or none chosen.
int ChooseShipOfFleet(int fleet);
// The chosen row of the fleets, -1 for none or cancelled.
int ChooseFleetFromList(std::span<const int> fleets, SPoint position, std::uint32_t layer);
// The proxy fleets (50-55) in use lying in the town.
int ListBaseProxyFleetsInTown(int town, std::vector<int>& fleets);
// Purpose 1, 2 or other picks the question (185, 175, 167); the fleet or 57.
int ChooseProxyFleet(int town, int purpose);
// The fleet member window until its OK button.
void ShowFleetMemberShips(std::span<const int> ships);

// The seam the choosing functions run their windows through: the programs use the windows,
// headless tests answer from a script.
class ShipListQuestions {
public:
    virtual ~ShipListQuestions() = default;
    // The window's answer: a row, a mark count, or -1.
    virtual int RunSelectShip(std::span<const ObjectRef> ids, bool plainRows, bool multiple,
                              std::span<int> marked, int maximum, bool check, bool showMoney) = 0;
    virtual int RunSelectFleet(std::span<const ObjectRef> ids, SPoint position,
                               std::uint32_t layer) = 0;
    virtual void RunFleetMembers(std::span<const int> ships) = 0;
    // One of the refit's single-choice windows (RefitWindow): the chosen row or -1.
    virtual int RunRefitChoice(int window, std::span<const ObjectRef> ids) = 0;
};

// The refit's single-choice windows.
enum RefitWindow : int { kBuyCannonWindow, kAddEquipWindow, kCabinCopyWindow, kMastWindow };
// The chosen ship of the list in that window, or the ship none (204).
int ChooseRefitShip(int window, std::span<const int> ships);
ShipListQuestions& GetShipListQuestions();
// None restores the windows.
void BindShipListQuestions(ShipListQuestions* questions);

}  // namespace nv7::base
