#pragma once
// The attack's target picker: laid over the sea view, an invisible button over every ship and
// town in sight (nothing behind the horizon or outside the view), and a cancel button. Resting
// on a button names the ship's force and the ship, or the town and the hero's share in it,
// unless the lookout's seat is empty; choosing one runs the target rules (battle_target.h).

#include <memory>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/view.h"

namespace nv7 {

class C3DMapData;
class CSeaViewSink;

class CIntoBattleViewButton : public CPushButton {
public:
    static constexpr int kFirstUnitId = 1;
    static constexpr int kFirstTownId = 32;

    int Create(const SRect& rect, int id, CView* parent, bool concealed);
    void OnHover(int entered) override;
    int IsUnit() const { return GetId() < kFirstTownId; }
    int GetTarget() const { return IsUnit() ? GetId() - kFirstUnitId : GetId() - kFirstTownId; }
    // The tip's text.
    std::string GetTipText() const;

private:
    bool concealed_ = false;
};

class CIntoBattleView : public CView {
public:
    ~CIntoBattleView() override;
    // The buttons over what the sea view shows; 0 when the view cannot be made.
    int Create(const C3DMapData& map, CSeaViewSink* sink);
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int PickFleet(int unit);
    int PickTown(int town);
    // The fleet or the town chosen; the none values until a choice was accepted.
    int GetChosenFleet() const { return fleet_; }
    int GetChosenTown() const { return town_; }
    const std::vector<std::unique_ptr<CIntoBattleViewButton>>& Buttons() const { return buttons_; }

private:
    void AddButton(SRect rect, const SRect& view, int id, bool concealed);

    CSeaViewSink* sink_ = nullptr;
    std::vector<std::unique_ptr<CIntoBattleViewButton>> buttons_;
    std::unique_ptr<CSurfaceSpriteStringButton> cancel_;
    int fleet_ = edition::kFleetNone;
    int town_ = edition::kTownNone;
};

// Runs the picker over the sea view: the fleet and town chosen (their none values when the
// player cancelled or the view could not be made).
struct SAttackTarget {
    int fleet = edition::kFleetNone;
    int town = edition::kTownNone;
};
SAttackTarget RunIntoBattleView(const C3DMapData* map, CSeaViewSink* sink);

}  // namespace nv7
