#pragma once
// The town map: the clickable points of the town's facilities over the panorama, the five
// command buttons along the foot of the screen, and the hook that pans the panorama toward the
// facility under the pointer once the pointer has rested there. The view runs no loop of its
// own: the town scene waits on its modal flag until a point (0-11) or a command (12-16) is
// chosen.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ui/display/display_manager.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CTownScene;

inline constexpr std::uint32_t kTownMapLayer = 21;
inline constexpr int kFirstTownCommand = 12;
inline constexpr int kTownCommandCount = 5;
// Frames the pointer rests on a point before the panorama moves.
inline constexpr int kTownPanDelay = edition::kIsBase ? 34 : 38;

// The screen rectangle of a facility's point in the normal or the alternate layout.
SRect MapPointRect(int facility, bool alternate);
// Whether a town's map takes the alternate layout: towns 58-60 in the base edition, towns of
// culture 18 in the enhanced one.
bool UsesAlternateMapLayout(bool baseEdition, int town, int culture);
// The pairs of facilities (lower number first) that a town with these facility bits shows on
// one spot: the later point covers the earlier one, which can then be neither seen nor chosen.
std::vector<std::pair<int, int>> OverlappingMapPoints(std::uint32_t facilities, bool alternate);
// The screen rectangle of command button k (0-4).
SRect TownCommandRect(int k);

class CMapPointView final : public CSurfaceSpriteView, public CPushButton {
public:
    // The point's picture is mappoint.nv7 entry facility (+ 12 in the alternate layout); it
    // stays invisible until the view is shown.
    int Create(int facility, bool alternate, std::uint32_t layer, const SRect& rect, int id,
               CView* parent);
    void OnHover(int entered) override;
    int SetFocusMark(int on) override { return CButton::SetFocusMark(on); }
    int GetFacility() const { return facility_; }

private:
    int facility_ = 13;
};

// Pans the panorama one pixel a frame toward the hovered facility's side after the delay.
class CTownMoveSylphid final : public CSylphid {
public:
    explicit CTownMoveSylphid(CTownScene& scene) : scene_(scene) {}
    void Begin(int facility);
    void OnFrame() override;
    int IsPanning() const { return panning_; }
    int IsDone() const { return done_; }

private:
    CTownScene& scene_;
    int target_ = 13;
    int counter_ = 0;
    int panning_ = 0;
    int done_ = 0;
};

class CTownSceneView final : public CView {
public:
    ~CTownSceneView() override;

    int Create(bool alternate, CTownScene& scene);
    // Shows the points of the current town's facilities, the buttons and the view.
    void ActivateFacilities();
    void DeactivateFacilities();
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int OnShortcut(int n) override;
    int Detach() override;

    CMapPointView* GetPoint(int facility) const;
    CStandardGraphicalButton* GetCommandButton(int k) const;
    CTownMoveSylphid* GetSylphid() const { return sylphid_.get(); }

private:
    std::array<std::unique_ptr<CMapPointView>, 12> points_;
    std::array<std::unique_ptr<CStandardGraphicalButton>, kTownCommandCount> buttons_;
    std::unique_ptr<CTownMoveSylphid> sylphid_;
    bool inScreen_ = false;
};

}  // namespace nv7
