#pragma once
// The organising window of a local fleet: three columns, the local fleet's ships, the hero's
// ships and the ships lying in this town's dock. A click on a ship moves it at once: a dock ship
// joins the local fleet, a hero's ship goes over to the local fleet, a local ship goes to the
// hero's fleet (with a newly chosen captain) or to the dock. Neither flagship ever leaves its
// fleet, and neither fleet takes a sixth ship. The window redraws from the records after each
// move, between frames, so no button is deleted while it is reporting its own click.
//
// It lives on its runner's stack: Create, Run, Release. Release (also the destructor) frees the
// buttons, the dock list, its references and the frame, on every path out.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base_edition/screens/ship_list_box.h"
#include "ui/views/sprite_view.h"
#include "world/fleet/fleet_element.h"
#include "world/object_ref.h"

namespace nv7 {
class CSurface;
class CView;
}  // namespace nv7

namespace nv7::base {

class COrganizeProxyFleetView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kRect{16, 16, 624, 464};
    static constexpr int kDockListId = 0;
    static constexpr int kFirstHeroId = 2;
    static constexpr int kFirstLocalId = 7;
    static constexpr int kCloseId = 12;
    static constexpr int kRowHeight = 80;
    static constexpr int kShownDockRows = 4;

    using CSurfaceSpriteView::Create;

    ~COrganizeProxyFleetView() override;
    // 0 for a fleet that is not a local fleet in use, or when the surface cannot be made.
    int Create(int fleet, std::uint32_t layer);
    // Until closed (question 173) or the game stops playing.
    void Run();
    void Release() override;
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    // Draws the three columns again from the records, with new buttons and a new dock list.
    void Redraw();
    void RedrawIfNeeded();
    void MoveHeroShipToProxy(int slot);
    void MoveProxyShipOut(int slot);

    int GetHeroCount() const { return heroCount_; }
    int GetProxyCount() const { return proxyCount_; }
    int GetDockCount() const { return dockCount_; }
    CSelectShipListBox* GetDockList() const { return listBox_.get(); }

private:
    // One column's ships: the still picture, the name and an invisible button each; the count.
    int DrawColumn(const CFleet& fleet, int x, int firstId,
                   std::array<int, kFleetShipPlaces>& slots,
                   std::array<CView*, kFleetShipPlaces>& buttons);
    void RemoveButtons(std::array<CView*, kFleetShipPlaces>& buttons);
    void DrawDockColumn();
    void RemoveDockList();
    CFleet* LocalFleet() const;
    // The ship leaves the local fleet for the town's dock / the hero's fleet.
    void LocalShipToDock(int slot);

    std::unique_ptr<CSelectShipListBox> listBox_;
    std::array<CView*, kFleetShipPlaces> heroButtons_{};
    std::array<CView*, kFleetShipPlaces> proxyButtons_{};
    std::unique_ptr<CSurface> frame_;
    std::vector<ObjectRef> dockRefs_;
    std::array<int, kFleetShipPlaces> heroSlots_{};
    std::array<int, kFleetShipPlaces> proxySlots_{};
    int fleet_ = edition::kFleetNone;
    std::vector<int> dockShips_;
    std::uint32_t layer_ = 0;
    int dockCount_ = 0;
    int heroCount_ = 0;
    int proxyCount_ = 0;
    bool redrawNeeded_ = false;
};

// The organising window of the fleet on the layer, run and released.
void RunOrganizeProxyFleet(int fleet, std::uint32_t layer);

}  // namespace nv7::base
