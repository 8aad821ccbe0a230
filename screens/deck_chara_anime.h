#pragma once
// The crew's pose on the deck when a boarding begins: the flagship's cross-section blends in
// over the present screen with every posted officer standing in his room in one common pose,
// and the banner drops across it. Officers without a post are not shown; rooms that take no
// person are drawn but never hold a figure.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <memory>

#include "screens/deck_ship_view.h"
#include "ui/figures/character.h"

namespace nv7 {

class CDeckCharaAnime {
public:
    static constexpr int kCheerAction = 15;

    virtual ~CDeckCharaAnime();
    // 1 when the flagship's deck is on the screen (inert).
    int Create();
    void BlendIn();
    void PlaceFigures(int action);
    void Release();

    CDeckShipView* GetShipView() const { return shipView_.get(); }
    CCharacterManager& GetFigures() { return figures_; }

private:
    std::unique_ptr<CDeckShipView> shipView_;
    CCharacterManager figures_;
};

// The whole animation on a sprite screen of its own, input held back until it has ended.
void RunDeckCharaAnime();

}  // namespace nv7

#endif
