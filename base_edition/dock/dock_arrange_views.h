#pragma once
// The views of the dock's ship exchange: the escorts of the hero's fleet (slots 1-4; the
// flagship never moves here) in a column on the left, the ships lying in the town's dock in a
// list of five shown rows on the right, ships sliding between them, and a strip at the bottom
// that shows the ship under the pointer or the focus.
//
// The screen changes the world only through StoreFleet (by "分配水手", so that the sailor screen
// sees the new fleet, and by "決定") and through the restorations after "取消". What it
// guarantees: every way out (decided, cancelled, the game quit inside a slide, a Create that
// failed half-way) releases its buttons, faces, frame and list nodes, so the view tree and the
// surface list end as they began; a Create that fails changes no fleet; a cancel puts back the
// ships of slots 1-4 and every shown ship's sailors as they were when the screen opened.

#include <array>
#include <cstdint>
#include <memory>

#include "core/rect.h"
#include "core/simple_list.h"
#include "edition/edition.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {
class CSurface;
}

namespace nv7::base {

class CDockShipArrangeView;

// One ship button of 256 x 64 with its own face (owned by the screen). It tells the screen to
// show its ship in the strip while it is pointed at or focused.
class CArrangeShipView final : public CSurfaceSpritePushButton {
public:
    ~CArrangeShipView() override;
    // Draws the ship onto the face once, remembers it and its sailors, and makes the button.
    int Create(int ship, bool inFleet, std::uint32_t layer, const SRect& rect, CSurface* face,
               int id, CDockShipArrangeView* parent);
    void OnHover(int entered) override;
    int SetFocusMark(int on) override;
    // Commands go on to the parent.
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    int GetShip() const { return ship_; }
    bool IsInFleet() const { return inFleet_; }
    void SetInFleet(bool on) { inFleet_ = on; }
    int GetSavedSailors() const { return savedSailors_; }
    // The screen is going away: no more strip requests.
    void Disown() { owner_ = nullptr; }

private:
    int ship_ = edition::kShipNone;
    bool inFleet_ = false;
    int savedSailors_ = 0;
    CDockShipArrangeView* owner_ = nullptr;
};

// One node of the dock list.
class CShipViewData final : public CSimpleLink {
public:
    explicit CShipViewData(CArrangeShipView* view) : view_(view) {}
    CArrangeShipView* GetView() const { return view_; }

private:
    CArrangeShipView* view_;
};

// The dock list in order; it owns its nodes (not the buttons).
class CShipDataList final : public CSimpleList {
public:
    ~CShipDataList() override { DeleteAll(); }

    CShipViewData* Find(const CArrangeShipView* view) const;
    // The node at a list position; none outside the list.
    CShipViewData* At(int position) const;
    // The position of a node; -1 when it is not in the list.
    int PositionOf(const CShipViewData* node) const;
    // Puts the node in front of `before`, or at the head when there is none.
    void InsertBefore(CShipViewData* node, CShipViewData* before);
    void DeleteAll();
};

class CDockShipArrangeView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kRect{16, 8, 624, 472};
    static constexpr int kDecideId = 0;
    static constexpr int kCancelId = 1;
    static constexpr int kUpId = 2;
    static constexpr int kDownId = 3;
    static constexpr int kSailorsId = 4;
    // A button's id is its index + 5: escorts 0-3, dock ship i at 56 + i.
    static constexpr int kIdOffset = 5;
    static constexpr int kFirstDockButton = 56;
    static constexpr int kButtonCount = 207;
    static constexpr int kEscortPlaces = 4;
    static constexpr int kShownRows = 5;
    static constexpr int kWaitingX = 640;
    static constexpr SRect kStripRect{8, 392, 376, 456};

    static constexpr SPoint EscortPlace(int place) { return {64, 48 + 64 * place}; }
    static constexpr SPoint DockRow(int row) { return {336, 48 + 64 * row}; }

    ~CDockShipArrangeView() override;
    // 0 when the view or one of its ship buttons cannot be made; the fleet is then unchanged.
    int Create(std::uint32_t layer);
    // Runs the screen and keeps or undoes the change by its result: 0 decided, 1 cancelled,
    // anything else (the game quit, or no screen) changes nothing more.
    int Run(std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    // Moves the ship of the button to the other column, sliding.
    void OnShipPressed(CArrangeShipView& button);
    // One row on in the list, sliding in 4 frames.
    void ScrollDock(bool down);
    void UpdateScrollButtons();
    // The ship's water, food, sailors, cargo, guns and rooms in the strip; the ship none clears
    // it.
    void ShowShipInfo(int ship);

    // The world.
    void ReturnEscortShipsToDock();
    void StoreFleet();
    void RestoreFleet();
    void RestoreSailors();
    void ClearLeavingCaptains();

    int GetDockCount() const { return dockCount_; }
    int GetDockTop() const { return dockTop_; }
    CArrangeShipView* GetFleetButton(int place) const;
    // The button of the ship at a list position; none outside the list.
    CArrangeShipView* GetDockButton(int position) const;
    // The ships of the escort places and of the list, in order.
    std::array<int, kEscortPlaces> EscortShips() const;

private:
    int MakeShipButton(int index, int ship, bool inFleet, SPoint at);
    void DrawLabels();

    int dockCount_ = 0;
    int dockTop_ = 0;
    std::array<CArrangeShipView*, kButtonCount> buttons_{};
    std::array<std::unique_ptr<CSurface>, kButtonCount> faces_;
    std::unique_ptr<CSurface> frame_;
    std::array<CArrangeShipView*, kEscortPlaces> fleetButtons_{};
    CShipDataList list_;
    std::uint32_t layer_ = 0;
    std::array<int, 5> savedShips_{};
    int savedFlagshipSailors_ = 0;
};

}  // namespace nv7::base
