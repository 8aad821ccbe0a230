#pragma once
// The plaza's distribution screen: the fleet's ships across the top, the holds of the selected
// ship on the left and five places on the right for its goods set aside to be given away.
// Clicking a hold's goods sets them aside, clicking set-aside goods puts them back, OK gives
// everything set aside away (CPlaza::DistributeGoods) and Cancel forgets the choice. The screen
// only moves entries between the plaza's cargo and give tables; the ships change when the goods
// are given. Release deletes every view, surface and sprite the screen made.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {
class CObject;
class CShip;
class CSurface;
class CStandardGraphicalButton;
}  // namespace nv7

namespace nv7::base {

class CPlaza;
struct SPlazaCargoEntry;

// A picture that takes clicks; on the distribution screen it names what it shows: a ship's name
// below it, a good's name beside it.
class CDistributePictureButton final : public CSimpleFlatSpriteView, public CPushButton {
public:
    int Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect, int id,
               CView* parent);
    // The tip: the record's name below the picture (a ship), or the text beside it (a good).
    void SetNameTip(const CObject* record) { record_ = record; }
    void SetTip(std::string tip) { tip_ = std::move(tip); }
    void OnHover(int entered) override;
    int SetFocusMark(int on) override { return CButton::SetFocusMark(on); }

private:
    const CObject* record_ = nullptr;
    std::string tip_;
};

using CDistributeFleetShipView = CDistributePictureButton;
using CDistributeShipCargoView = CDistributePictureButton;
using CDistributeWarehouseView = CDistributePictureButton;

// Ids: 0-4 choose a fleet ship, 5-9 set a hold's goods aside, 10-14 take a place's goods back,
// 15 give, 16 cancel.
class CDistributeView final : public CSurfaceSpriteView {
public:
    static constexpr SSize kSize{592, 224};
    static constexpr int kNoSlot = 6;
    static constexpr int kOkId = 15;
    static constexpr int kCancelId = 16;

    explicit CDistributeView(CPlaza& plaza) : plaza_(plaza) {}
    ~CDistributeView() override;
    using CSurfaceSpriteView::Create;
    int Create(int town, std::uint32_t layer, SPoint position, int id, CView* parent);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;

    void ShowHolds();
    void ShowGiveList();
    void SetAside(int hold);
    void TakeBack(int place);
    void SelectSlot(int slot);

    int GetSelectedSlot() const { return selected_; }
    int CountHoldFrames() const { return static_cast<int>(holdFrames_.size()); }
    int CountHoldIcons() const { return static_cast<int>(holdViews_.size()); }
    int CountGiveIcons() const { return static_cast<int>(giveViews_.size()); }
    // The screen position of fleet slot k's ship view; (-1, -1) for an empty slot.
    SPoint GetShipViewPosition(int slot);

private:
    CShip* SelectedShip() const;
    int SelectedHolds() const;
    void DrawColumnTexts(CSurface& face, int good, int grade);
    // One column of goods: its frame with the good's grade and price, and the good's picture
    // (none for an empty place) as a button of the id.
    void AddColumn(int x, const SPlazaCargoEntry& e, int id, CSurface& face,
                   std::vector<std::unique_ptr<CSimpleFlatSpriteView>>& frames,
                   std::vector<std::unique_ptr<CSurface>>& icons,
                   std::vector<std::unique_ptr<CDistributePictureButton>>& views);
    static void ClearPictures(std::vector<std::unique_ptr<CDistributePictureButton>>& views,
                              std::vector<std::unique_ptr<CSurface>>& surfaces);

    CPlaza& plaza_;
    int town_ = 0;
    std::uint32_t layer_ = 9;
    int selected_ = 0;
    bool inScreen_ = false;
    std::array<CShip*, 5> ships_{};
    std::unique_ptr<CSurface> background_;
    std::unique_ptr<CSurface> shipFrame_;
    std::unique_ptr<CSurface> columnFrame_;
    std::unique_ptr<CSurface> selectionFrame_;
    std::unique_ptr<CSimpleFlatSprite> selection_;
    std::array<CSurface, 5> holdFaces_;
    std::array<CSurface, 5> giveFaces_;
    std::vector<std::unique_ptr<CSimpleFlatSpriteView>> shipFrames_;
    std::array<std::unique_ptr<CDistributePictureButton>, 5> shipViews_;
    std::vector<std::unique_ptr<CSurface>> shipPictures_;
    std::vector<std::unique_ptr<CSimpleFlatSpriteView>> holdFrames_;
    std::vector<std::unique_ptr<CSimpleFlatSpriteView>> giveFrames_;
    std::vector<std::unique_ptr<CSurface>> holdIcons_;
    std::vector<std::unique_ptr<CDistributePictureButton>> holdViews_;
    std::vector<std::unique_ptr<CSurface>> giveIcons_;
    std::vector<std::unique_ptr<CDistributePictureButton>> giveViews_;
    std::unique_ptr<CStandardGraphicalButton> ok_;
    std::unique_ptr<CStandardGraphicalButton> cancel_;
};

}  // namespace nv7::base
