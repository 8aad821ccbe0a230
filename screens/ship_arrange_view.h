#pragma once
// The common base of the fleet arrangement screens: a full-screen modal view with two columns of
// ship buttons, the five slots of a fleet on the left (slot 0 the flagship) and five rows of a
// longer list on the right, normally the ships lying in the town's dock. Pressing a ship moves it
// to the other column with a short slide; two arrows scroll the list; confirm and cancel end the
// screen. What the columns hold and what confirming does is the derived screen's.
//
// The model holds at every step: each of the ten buttons stands at exactly one slot or row, a
// ship sent to the list shows in the first shown row, a ship taken from the list fills the first
// free slot, and the list never holds more than its 100 entries (a ship that would not fit stays
// in the fleet). The slide and the paths are free functions so that other dock screens can move
// their own views the same way.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/rect.h"
#include "edition/edition.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CRectView;
class CSurface;

// Moves the views from their starts to their ends in 8 frames, or in the frames asked for (a
// list scrolled by a row takes 4), with input dispatch suspended.
inline constexpr int kSlideFrames = 8;
void SlideViews(std::span<CRectView* const> views, std::span<const SPoint> starts,
                std::span<const SPoint> ends, int frames = kSlideFrames);
// The slide paths: one row up or down from where a view stands, in from above the list's first
// row or below its last.
struct SSlidePath {
    SPoint start;
    SPoint end;
};
SSlidePath SlidePathUp(CRectView& view);
SSlidePath SlidePathDown(CRectView& view);
SSlidePath SlidePathFromTop();
SSlidePath SlidePathFromBottom();

// One ship button of 256 x 64: the face (picture 14 of infobox2.nv7) with the ship's still
// picture, name and type drawn over it. Empty, it is hidden and inactive.
class CShipMoveButton final : public CSurfaceSpritePushButton {
public:
    static constexpr SSize kSize{256, 64};

    ~CShipMoveButton() override;
    int Create(int index, const SRect& rect, std::uint32_t layer, int id, CView* parent);
    void SetShip(int ship);
    void ClearShip();
    void ShowSprites(bool on);
    void Release() override;

    int GetIndex() const { return index_; }
    // The ship shown, or the ship none.
    int GetShip() const { return ship_; }
    bool HasShip() const { return ship_ != edition::kShipNone; }

private:
    void DrawShip();

    int index_ = 0;
    int ship_ = edition::kShipNone;
    std::unique_ptr<CSurface> blank_;
    std::unique_ptr<CSurface> face_;
};

class CShipArrangeView : public CSurfaceSpriteView {
public:
    static constexpr int kSlots = 5;
    static constexpr int kRows = 5;
    static constexpr int kButtons = kSlots + kRows;
    static constexpr int kDockCapacity = 100;
    static constexpr int kNone = 5;
    static constexpr int kConfirmId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kExtraId = 3;
    static constexpr int kUpId = 4;
    static constexpr int kDownId = 5;
    static constexpr int kFirstShipId = 6;

    static constexpr SPoint SlotPosition(int slot) { return {80, 48 + 64 * slot}; }
    static constexpr SPoint RowPosition(int row) { return {360, 48 + 64 * row}; }

    CShipArrangeView();
    ~CShipArrangeView() override;

    // 0 when the view's surface cannot be made.
    int Create(std::uint32_t layer);
    void Release() override;
    int Detach() override;
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    virtual void OnShipMoved(CShipMoveButton& button);
    virtual void Apply() = 0;
    virtual void Close();
    virtual void OnExtraButton() {}

    // The model.
    int FindSlot(const CShipMoveButton& button) const;
    int FindRow(int index) const;
    int FirstFreeSlot() const;
    // Inserts at the first shown position; false (nothing changes) when the list is full.
    bool InsertDockShip(int ship);
    void RemoveDockShip(int position);
    void ScrollDock(bool up);
    void UpdateScrollButtons();

    int GetFleetCount() const { return fleetCount_; }
    int GetDockCount() const { return dockCount_; }
    int GetDockTop() const { return dockTop_; }
    int GetFleetShip(int slot) const { return fleetShips_[static_cast<std::size_t>(slot)]; }
    // The ship at a list position; the ship none outside the list's entries.
    int DockShipAt(int position) const;
    CShipMoveButton* GetButton(int index) const {
        return buttons_[static_cast<std::size_t>(index)];
    }
    CShipMoveButton* SlotButton(int slot) const;
    CShipMoveButton* RowButton(int row) const;
    CSurfaceSpritePushButton* GetConfirmButton() const { return confirm_; }

protected:
    // Fills the list with the ships docked in the town and shows its first rows.
    void FillDock(int town);
    void SetConfirmEnabled(bool on);
    void WriteTitle(const char* format, const std::string& name, SPoint at);
    // Puts every button at the place of its slot or row.
    void PlaceButtons();
    void MoveShipToDock(CShipMoveButton& button);
    void TakeShipFromDock(CShipMoveButton& button);
    void TakeShipShiftUp(CShipMoveButton& button);
    void TakeShipShiftDown(CShipMoveButton& button);

    int fleetCount_ = 0;
    int dockCount_ = 0;
    int dockTop_ = 0;
    std::array<int, kSlots> fleetShips_{};
    std::array<int, kDockCapacity> dockShips_{};
    std::array<int, kSlots> slotButtons_{};
    std::array<int, kRows> rowButtons_{};
    std::uint32_t layer_ = 0;
    std::array<CShipMoveButton*, kButtons> buttons_{};
    CSurfaceSpritePushButton* confirm_ = nullptr;
    CSurfaceSpritePushButton* cancel_ = nullptr;
    CSurfaceSpritePushButton* up_ = nullptr;
    CSurfaceSpritePushButton* down_ = nullptr;
};

// The running pattern of the arrangement screens: a sprite screen of their own, `setUp` creating
// and filling the view (false skips the loop), the view shown and run until it ends (1 applied, 2
// cancelled; -1 when play ended or the view could not be made), the view released.
int RunShipArrangeView(CShipArrangeView& view, const std::function<bool()>& setUp);

}  // namespace nv7
