#pragma once
// The full-screen ship list: five rows of 88 pixels at a time, each row a card of one ship, and
// two tabs that switch every row between the ship's interior figures (stores, guns, sailors,
// cargo) and its exterior figures (type, figurehead, sails, fittings, sail power, durability,
// price or whereabouts). It either only shows the ships or lets the player pick one; the tab the
// player last looked at goes back to the caller so that the next list opens on it.
//
// The pictures a row needs are loaded on first use and kept while the list is open. A value a
// picture table does not cover (a sea creature's type, a damaged figurehead or gun byte, a good
// beyond the goods) draws nothing, and a ship with more than five holds shows the five cells the
// card has.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/management_screens.h"
#include "ui/views/list_box.h"
#include "ui/views/sprite_view.h"
#include "ui/views/tag_button.h"
#include "world/ship/ship_object.h"

namespace nv7 {

class CPerson;
class CShip;
class CSurface;
class CTown;

// What a row shows of a ship: the record's figures, or those of the battle unit standing for it.
struct SShipRowFigures {
    int durability = 0;
    int sailors = 0;
};
SShipRowFigures GetShipRowFigures(const CShip& ship, int priceMode);
// The price a row shows with a town: the ship's value, doubled for a ship for sale (price mode
// 2), then scaled by the town's condition.
std::uint32_t GetShipRowPrice(const CShip& ship, const CTown& town, int priceMode);

class CSelectShipDrawLine final : public COLBDrawLine {
public:
    static constexpr int kStillPictures = kFirstCreatureType;
    static constexpr int kFigureheadPictures = 12;
    static constexpr int kFittingPictures = 7;
    static constexpr int kGoodPictures = 105;
    static constexpr int kSailPictures = 6;
    static constexpr int kGunPictures = 6;
    static constexpr int kShownHolds = 5;

    CSelectShipDrawLine(const CTagButtonManager& tabs, const ShipListRequest& request);

    void DrawLine(CObject* record, CTextArea& area, CSurface& surface, const SRect& rect) override;

    // The ship whose row names the commander, or the ship none.
    int GetFlagship() const { return flagship_; }
    // Pictures loaded so far (for the benchmark and the tests of the caches).
    int CountLoadedPictures() const;

private:
    void DrawInterior(const CShip& ship, CTextArea& area, CSurface& surface, SPoint at);
    void DrawExterior(const CShip& ship, CTextArea& area, CSurface& surface, SPoint at);
    void DrawWhereabouts(const CShip& ship, CTextArea& area, SPoint at);
    void DrawFittings(const CShip& ship, CSurface& surface, SPoint at);

    const CTagButtonManager& tabs_;
    const CTown* town_ = nullptr;
    int priceMode_ = 0;
    int flagship_;
    const CPerson* commander_ = nullptr;

    std::array<std::unique_ptr<CSurface>, 2> rowBackgrounds_;
    std::array<std::unique_ptr<CSurface>, kStillPictures> stills_;
    std::array<std::unique_ptr<CSurface>, kFigureheadPictures> figureheads_;
    std::array<std::unique_ptr<CSurface>, kFittingPictures> fittings_;
    std::array<std::unique_ptr<CSurface>, kGoodPictures> goods_;
    std::unique_ptr<CSurface> emptyHold_;
    std::array<std::unique_ptr<CSurface>, kSailPictures> sails_;
    std::array<std::unique_ptr<CSurface>, kGunPictures> guns_;
};

// The invisible child holding the close button and the two tabs.
class CSelectShipFrameView final : public CRectView {
public:
    static constexpr int kId = 1;
    static constexpr int kCloseId = 1;
    static constexpr int kFirstTabId = 2;

    ~CSelectShipFrameView() override;
    int Create(int tab, std::uint32_t layer, CView* parent);
    CView* GetDefaultChild() override;
    CView* GetCancelView() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    CTagButtonManager& GetTabs() { return tabs_; }

private:
    CTagButtonManager tabs_;
};

class CSelectShipView final : public CSurfaceSpriteView {
public:
    static constexpr int kListId = 0;
    static constexpr int kShownRows = 5;
    static constexpr int kRowHeight = 88;
    static constexpr SRect kListRect{16, 24, 528, 24};

    explicit CSelectShipView(bool chooseMode) : chooseMode_(chooseMode) {}
    ~CSelectShipView() override;

    // 0 when the background or the surface cannot be made.
    int Create(const ShipListRequest& request, std::uint32_t layer);
    // The chosen row, or -1 when the list was closed.
    int Run();
    void Release() override;
    int Detach() override;
    CView* GetDefaultChild() override;
    CView* GetCancelView() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    int GetShownTab();
    void SelectTab(int tab);
    CObjectListBox* GetList();
    CSelectShipDrawLine* GetDrawer() { return drawer_.get(); }

private:
    bool chooseMode_;
    std::vector<ObjectRef> objectRefs_;
    std::unique_ptr<CSelectShipDrawLine> drawer_;
};

// The chosen row, or -1; the request's tab comes back as the player left it.
int ChooseShip(ShipListRequest& request);
void ShowShipList(ShipListRequest& request);
// A ship of the hero's fleet (the flagship left out on request, ships out of action always), or
// the ship none when there is none or the list was closed.
int ChooseFleetShip(int tab, bool leaveOutFlagship);

}  // namespace nv7
