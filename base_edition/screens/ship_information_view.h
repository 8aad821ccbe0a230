#pragma once
// The base edition's ship information panel: one ship of a list at a time (ship records or
// battle units), with arrows through the list, its name, type, captain, numbers, guns and the
// goods in its holds, and buttons for the ship's deck, its figurehead item and its captain. Also
// the small ship choosers that go with it. A list of no ships is never shown: every runner
// refuses a count below 1, so the panel never indexes before its list.

#include <cstdint>
#include <span>
#include <vector>

#include "core/rect.h"
#include "ui/views/sprite_view.h"
#include "world/object_ref.h"

namespace nv7 {
class CShip;
class CShipBase;
class CTextArea;
}  // namespace nv7

namespace nv7::base {

// An invisible area over one cargo box that names the goods in it on hover.
class CShipLoadView final : public CRectView {
public:
    int IsSelectable() override { return 0; }
    void OnHover(int entered) override;
    // The base edition's goods none (101) turns the area off.
    void SetGoods(int goods);
    int GetGoods() const { return goods_; }

private:
    int goods_ = 101;
};

class CShipInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kWidth = 352;
    static constexpr int kHeight = 304;
    static constexpr int kDeckId = 0;
    static constexpr int kFigureheadId = 1;
    static constexpr int kPreviousId = 2;
    static constexpr int kNextId = 3;
    static constexpr int kCaptainId = 4;
    static constexpr int kCloseId = 5;
    static constexpr int kFirstLoadId = 6;
    // Five cargo boxes fit the panel; holds past them are not drawn.
    static constexpr int kLoadBoxes = 5;

    ~CShipInformationView() override;
    // The panel at the top-left (none: centred) over the references from `first`; 0 for an
    // empty list or when the surface cannot be made.
    int Create(std::span<const ShipRef> ships, int first, int id, CView* parent,
               const SPoint* position, std::uint32_t layer);
    void Release() override;
    int Detach() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void OnShow() override;
    void OnHide() override;

    // Clamped to the list; nothing when it is the ship shown.
    void SetIndex(int i);
    int GetIndex() const { return index_; }
    int GetCount() const { return static_cast<int>(ships_.size()); }
    // The box of cargo slot or hold n, in the panel's coordinates.
    static SRect LoadBox(int n);

private:
    // Arrows, buttons and the panel for the ship shown.
    void Refresh();
    void DrawPanel();
    CShipBase* ShownShip() const;
    CShip* ShownRecord() const;

    std::vector<ShipRef> ships_;
    int index_ = -1;
    bool inScreen_ = false;
};

// Runs the panel over the references from `first`; nothing for an empty list.
void RunShipInformationView(std::span<const ShipRef> ships, int first, const SPoint* position,
                            std::uint32_t layer);
// The same over ship numbers: a ship of the hero's fleet as its place holds it (at sea, its
// battle unit), any other ship by its record.
void ShowShipInformation(std::span<const int> ships, int first, const SPoint* position,
                         std::uint32_t layer);

// The base edition's rows draw their text through a plain function.
using ShipRowFunction = void (*)(CObject* record, CTextArea& area);
// The object picker over ship records with the row drawer: the chosen position, -1 when
// cancelled or the list is empty.
int ChooseShipFromList(std::span<const int> ships, int firstRow, ShipRowFunction drawRow,
                       const SPoint* position, std::uint32_t layer);
// The object picker over any references with the row drawer: the chosen row or -1.
int ChooseObjectRow(std::span<const ObjectRef> refs, int firstRow, ShipRowFunction drawRow,
                    const SPoint* position, std::uint32_t layer);

// A ship of the hero's fleet, those out of action left out (and the flagship, when asked); the
// ship none (204) when there is none or the list is cancelled.
int ChooseFleetShip(ShipRowFunction drawRow, const SPoint* position, std::uint32_t layer,
                    bool leaveOutFlagship = false);

}  // namespace nv7::base
