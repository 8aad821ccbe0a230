#pragma once
// The base program's town screen: one fixed screen for the whole stay. The town window (a frame
// over the whole screen with the town picture in it), the header strip with the town's data and
// the date, the money window, the system strip along the foot with five command buttons, and one
// clickable point per facility the town has. The view of points and buttons is made anew each
// round of the visit and deleted before a facility or a command runs, so that no point stays on
// screen under a facility's menus.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {
class CTownScene;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kNoFacility = 13;
inline constexpr int kMapPointSlots = 12;
// The pointer rests on a point more than this many frames before the picture pans.
inline constexpr int kPanAfterFrames = 33;
inline constexpr int kMapPointLayer = 4;
inline constexpr int kCommandLayer = 5;

// Towns 58-60 use the second set of point pictures and places.
bool UsesSecondSet(int town);
// The screen rectangle of a facility's point; empty for a number outside 0-11.
SRect BaseMapPointRect(int facility, bool secondSet);
// Command column k (0-4): its rectangle and the id it reports.
SRect BaseCommandRect(int k);
int BaseCommandId(int k);
// 13 hides the tip; any other facility's name is shown at the anchor.
void ShowFacilityTip(int facility, SPoint anchor);

// The point of one facility; resting on it pans the town picture toward the facility's side.
class CMapPointView final : public CSimpleFlatSpriteView, public CPushButton {
public:
    explicit CMapPointView(CTownScene& scene) : scene_(scene) {}
    int Create(CSurfaceBase* picture, int facility, bool secondSet, CView* parent);
    void OnHover(int entered) override;
    int SetFocusMark(int on) override { return CButton::SetFocusMark(on); }
    void Update() override;
    void ClearPan() {
        counter_ = 0;
        panning_ = false;
    }
    int GetFacility() const { return facility_; }
    int GetHovered() const { return hovered_; }
    int GetCounter() const { return counter_; }
    bool IsPanning() const { return panning_; }

private:
    CTownScene& scene_;
    int facility_ = kNoFacility;
    int hovered_ = kNoFacility;
    int counter_ = 0;
    bool panning_ = false;
};

// The strip along the foot of the screen; it shows a surface it does not own.
class CSystemWindowView final : public CSimpleFlatSpriteView {
public:
    int Create(CSurfaceBase* surface, CView* parent);
};

// The money in a box of its own: a 176 x 16 surface over the box picture it owns.
class CMoneyInformationView final : public CSurfaceSpriteView {
public:
    ~CMoneyInformationView() override;
    using CSurfaceSpriteView::Create;
    int Create(std::uint32_t layer, SPoint position, int id, CView* parent);
    // The sum in white, right-aligned in sixteen cells.
    void ShowMoney(std::int64_t money);
    void Release() override;

private:
    std::unique_ptr<CSurface> background_;
};

// The pictures the points and the system strip show, loaded for one stay.
struct STownWindowPictures {
    std::array<std::unique_ptr<CSurface>, kMapPointSlots> points;
    std::unique_ptr<CSurface> systemWindow;
    void Load(bool secondSet);
    void Release();
};

// The root view of one round: the system strip, the points of the town's facilities (in
// ascending facility number) and the five command buttons. Its modal result is the chosen
// facility 0-11 or command 12-16.
class CTownSceneView final : public CView {
public:
    ~CTownSceneView() override;
    int Create(bool secondSet, CTownScene& scene, STownWindowPictures& pictures);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int OnShortcut(int n) override;
    int Detach() override;

    int CountPoints() const { return pointCount_; }
    CMapPointView* GetPoint(int slot) const;
    CMapPointView* FindPoint(int facility) const;
    CStandardGraphicalButton* GetCommandButton(int k) const;

private:
    std::unique_ptr<CSystemWindowView> system_;
    std::array<std::unique_ptr<CMapPointView>, kMapPointSlots> points_;
    int pointCount_ = 0;
    std::array<std::unique_ptr<CStandardGraphicalButton>, 5> buttons_;
    bool inScreen_ = false;
};

}  // namespace nv7::base
