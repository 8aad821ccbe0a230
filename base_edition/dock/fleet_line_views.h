#pragma once
// Two small windows over the hero's fleet: the slot chooser (a column of the fleet's ships to
// pick one from, for the dock's captain appointment and the renaming of a ship) and the line
// changer, in which the escorts are put into a new order behind the flagship. The flagship keeps
// slot 0; the line changes the fleet only once the player has decided.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"
#include "world/fleet/fleet_element.h"

namespace nv7 {
class CSurface;
}

namespace nv7::base {

inline constexpr int kNoFleetSlot = 6;

// Draws a ship's face: its still picture, "%16s號" with its name and, by mode, "%16s級" with its
// type (0) or "%16s艦長" with its captain (1).
void DrawShipFace(CSurface& face, int ship, int mode);

class CSelectPlayerFleetShipView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kRect{160, 8, 448, 392};
    static constexpr int kCancelId = 1;
    static constexpr int kFirstSlotId = 2;

    ~CSelectPlayerFleetShipView() override;
    int Create(std::uint32_t layer, int mode, bool leaveOutFlagship);
    void Release() override;
    int IsModal() override { return 1; }

private:
    std::array<std::unique_ptr<CSurface>, kFleetShipPlaces> faces_;
    std::unique_ptr<CSurface> frame_;
};

class CArrangePlayerFleetShipView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kRect{16, 8, 624, 472};
    static constexpr int kDecideId = 0;
    static constexpr int kCancelId = 1;
    static constexpr int kFirstSlotId = 2;
    static constexpr int kSlideFrames = 8;

    ~CArrangePlayerFleetShipView() override;
    int Create(std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    // Places an escort at the end of the new line, or takes it back and closes the gap.
    void ToggleEscort(int slot);
    // Every slot 1-4 holding a ship has a place.
    bool AllPlaced() const;
    // The slot standing at each place of the new line (kNoFleetSlot: empty).
    const std::array<int, kFleetShipPlaces>& GetOrder() const { return order_; }
    // Puts the fleet's escorts into the new line.
    void ApplyLine() const;
    // Where an escort's button stands in the new line, and where it waits unplaced.
    static SPoint PlacedAt(int place) { return {64, 48 + 64 * place}; }
    static SPoint WaitingAt(int slot) { return {336, 48 + 64 * slot}; }

private:
    void Slide(std::span<CView* const> views, std::span<const SPoint> from,
               std::span<const SPoint> to);

    std::array<std::unique_ptr<CSurface>, kFleetShipPlaces> faces_;
    std::array<CSurfaceSpritePushButton*, kFleetShipPlaces> shipButtons_{};
    std::array<bool, kFleetShipPlaces> placed_{};
    std::array<int, kFleetShipPlaces> order_{};
    CSurfaceSpriteStringButton* decideButton_ = nullptr;
};

// The chosen fleet slot 0-4, or kNoFleetSlot when cancelled.
int ChooseFleetSlot(int mode, bool leaveOutFlagship, std::uint32_t layer);
// The line changer, applied after "決定" and the question.
void RunChangeLine(std::uint32_t layer);

}  // namespace nv7::base
