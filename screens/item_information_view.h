#pragma once
// The item card: picture, name, kind, the ship post the item serves, its effect value and its
// description on a 272 x 256 card, for one item or paging through a list. With commands the
// player uses, equips or takes off the item shown; each command changes the world at once and
// the card is redrawn. An empty list is refused (the runner answers the item none); a start
// index past either end shows the nearest item.

#include <cstdint>
#include <span>

#include "ui/views/sprite_view.h"

namespace nv7 {

class CSurface;

// Draws item n's card onto a 272 x 256 surface; false for a number outside the items.
bool DrawItemCard(CSurface& surface, int item);

class CItemInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kStoryId = 0;
    static constexpr int kUseId = 1;
    static constexpr int kEquipId = 2;
    static constexpr int kTakeOffId = 3;
    static constexpr int kPreviousId = 4;
    static constexpr int kNextId = 5;
    static constexpr int kCloseId = 6;
    static constexpr SSize kSize{272, 256};

    ~CItemInformationView() override;
    // 0 for an empty list or when the card cannot be made. The list must outlive the view.
    int Create(std::span<const int> items, int start, std::uint32_t layer, const SPoint* position,
               bool withCommands);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    void SelectItem(int index);
    void Refresh();
    int GetCurrentIndex() const { return currentIndex_; }
    int GetCurrentItem() const;

private:
    std::span<const int> items_;
    int currentIndex_ = -1;
    bool withCommands_ = false;
};

// The card with commands over a list from items[start]; the item shown last, the item none for
// an empty list, the start item when the card cannot be made.
int RunItemInformationView(std::span<const int> items, int start, const SPoint* position,
                           std::uint32_t layer);
// One item's card without commands.
void ShowItemInformation(int item, const SPoint* position, std::uint32_t layer);

}  // namespace nv7
