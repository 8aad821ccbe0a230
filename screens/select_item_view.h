#pragma once
// The item choice: up to 48 items of each of six kinds of item, shown as 32 x 32 pictures under
// six tabs. Hovering an item names it with its post and effect on an information line, and a
// balloon tells who holds it or, for a sale, its price. A tab without items is grey and cannot be
// chosen; a list without items of any shown kind opens with every tab grey, and only closing
// (the item none) remains. The base edition picks items from the plain object list instead.

#include "edition/edition.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"
#include "ui/views/tag_button.h"

namespace nv7 {

#if NV7_EDITION == NV7_ENHANCED

// The item the player chose, or the item none; `tab` in and out; `tipMode` 2 shows prices.
int ChooseItem(std::span<const int> items, int& tab, int tipMode, std::uint32_t layer);

class CItem;
class CSelectItemView;

class CSelectItemButton final : public CSurfaceSpritePushButton {
public:
    // Shows the item's picture, or hides the button for a number outside the items.
    void SetItem(int item);
    int GetItem() const { return item_; }
    void OnHover(int entered) override;
    void Release() override;

private:
    int item_ = edition::kItemNone;
    std::unique_ptr<CSurface> picture_;
};

class CSelectItemView final : public CSurfaceSpriteView {
public:
    static constexpr int kTabs = 6;
    static constexpr int kPerTab = 48;
    static constexpr int kCloseId = 1;
    static constexpr int kFirstItemId = 2;
    static constexpr int kFirstTabId = 51;

    ~CSelectItemView() override;
    // 0 when the background picture cannot be loaded.
    int Create(std::span<const int> items, std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    void SetTipMode(int mode) { tipMode_ = mode; }
    // Shows the tab's items when it has any; false (nothing changes) for an empty or no tab.
    bool SelectTab(int tab);
    int GetSelectedTab() const { return tabs_.GetSelected(); }
    int GetTabCount(int tab) const;
    // The item behind a modal result, or the item none.
    int ItemOfResult(int result) const;
    // The information line and the balloon for the item under the pointer (none: cleared).
    void ShowItemTip(const CSelectItemButton* button, bool on);
    CSurfaceSprite& GetInfoLine() { return infoLine_; }

private:
    void ClearButtons();
    void ShowTabItems(int tab);
    bool TabHasItems(int tab) const { return GetTabCount(tab) > 0; }

    std::array<CSelectItemButton*, kPerTab> itemButtons_{};
    int tipMode_ = 0;
    std::array<std::array<int, kPerTab>, kTabs> tabItems_{};
    std::array<int, kTabs> tabCounts_{};
    CSurfaceSprite infoLine_;
    CTagButtonManager tabs_;
};

// The tab of an item kind, or -1 for a kind no tab shows.
int ItemKindTab(int kind);
// The balloon of an item: its price when selling (tip mode 2), else who holds it (a person red
// when he may not use it); empty for an owner it does not name.
std::string ItemBalloonText(const CItem& item, int tipMode, ColorRef& colour);

#endif

}  // namespace nv7
