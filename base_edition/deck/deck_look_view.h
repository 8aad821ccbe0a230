#pragma once
// A look at a whole ship of the base edition: the deck picture over the whole screen with every
// cabin, the sails of the three masts (extra square sails above a mast, extra lateen sails to
// its left), the figurehead and the fitted parts. Pointing at any of them names it in a tip;
// nothing can be changed, "關閉" closes the view. A ship that does not exist shows nothing.

#include <array>
#include <cstdint>
#include <memory>

#include "base_edition/deck/deck_ship_view.h"
#include "ui/views/sprite_button.h"

namespace nv7 {
class CItem;
}

namespace nv7::base {

inline constexpr int kFirstPartId = 621;
inline constexpr int kPartCount = 8;

// A rectangle that names what lies under it when pointed at.
class CDeckTipView : public CRectView {
public:
    void OnHover(int entered) override;
    virtual std::string TipText() = 0;
};

class CDeckLookShipView;

class CDeckLookCabinView final : public CDeckTipView {
public:
    int Create(int position, const SRect& rect, int id, CView* parent);
    std::string TipText() override;

private:
    int position_ = kNoDeckCabin;
};

// The extra sails above (square) and left of (lateen) a mast.
class CDeckTopSailView final : public CDeckTipView {
public:
    std::string TipText() override { return "上帆"; }
};
class CDeckStaySailView final : public CDeckTipView {
public:
    std::string TipText() override { return "斜帆"; }
};

class CDeckAddPartsView final : public CDeckTipView {
public:
    std::string TipText() override;
};

class CDeckLookShipView final : public CBaseDeckShipView {
public:
    ~CDeckLookShipView() override;
    int Create(int ship, std::uint32_t layer, int id, CView* parent);
    void DrawCabins() override;
    void DrawParts();
    int Detach() override;
    // Whether part 621-628 is on this ship.
    bool HasPart(int part) const;
    const CItem* GetFigureheadItem() const;
    CView* GetPartView(int part) const;

private:
    void CreateParts(int id);
    void DrawDeckPicture(int picture, const SRect& square);

    std::array<std::unique_ptr<CSurface>, 4> sails_;
    std::array<CView*, kPartCount> parts_{};
};

class CDeckLookView final : public CBaseDeckView {
public:
    ~CDeckLookView() override;
    int Run(int ship, std::uint32_t layer);
    int Create(int ship, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    CDeckLookShipView* GetShipView() const { return ship_.get(); }

private:
    std::unique_ptr<CDeckLookShipView> ship_;
    std::unique_ptr<CSurfaceSpriteStringButton> close_;
};

// The look at ship `ship`; the ship information screen opens it.
int RunDeckLookView(int ship, std::uint32_t layer);

}  // namespace nv7::base
