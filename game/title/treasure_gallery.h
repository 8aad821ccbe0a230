#pragma once
// The treasure gallery of the title menu: every treasure the player has ever obtained, twenty
// cards to a page, with page buttons, a page label and a heading counting what is still missing.
// A card opens the item's information.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

// How many treasures there are to obtain.
int TreasureTotal();
// The heading over the cards: how many of the treasures are obtained and how many remain.
std::string TreasureHeading(std::string_view title, int count);

// One card of 160 x 80: a checkerboard ground, the item's large picture and its name.
class CItemPanel final : public CSurfaceSpriteView, public CPushButton {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;

    void ShowItem(int item);
};

class CItemViewer final : public CView {
public:
    static constexpr int kCards = 20;
    static constexpr int kPerRow = 4;
    static constexpr int kPreviousId = 20;
    static constexpr int kNextId = 21;
    static constexpr int kCloseId = 22;

    ~CItemViewer() override;

    // The list is not owned; it must outlive the viewer. 0 when the viewer cannot be attached.
    int Create(std::span<const int> items, std::uint32_t layer);
    // Pages wrap both ways; the page shown already is not drawn again.
    void ShowPage(int page);

    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int GetPage() const { return page_; }
    int LastPage() const { return (static_cast<int>(items_.size()) + kCards - 1) / kCards - 1; }
    CItemPanel* GetPanel(int i) const;
    CSurfaceSprite& GetLabel() { return label_; }

private:
    std::span<const int> items_;
    int page_ = -1;
    CSurfaceSprite label_;
    CItemPanel* panels_[kCards] = {};
};

// The gallery over the title screen; returns when the player closes it or the game quits.
void RunTreasureGallery(std::string_view title, std::span<const int> items);

}  // namespace nv7
