#pragma once
// The portrait salon of the title menu: seventy portraits of the game's persons in two chapters.
// A portrait's introduction and its extra photos are opened by clearing heroes or bought with
// the salon points of the system data.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CSurface;

inline constexpr int kSalonPortraits = 70;
inline constexpr const char* kPortraitPack = "Portrait.nv7";

struct SPortraitEntry {
    int person;
    int photos;      // extra photos
    int firstPhoto;  // the first of them, counted from picture 70 of the pack
};

// Portrait a (0-69); portrait 0 for a number outside.
const SPortraitEntry& PortraitEntry(int a);
// Picture n of Portrait.nv7; none when it cannot be read.
std::unique_ptr<CSurface> LoadPortraitPicture(int n);
// What clearing heroes opens in the salon: the introductions of portrait 62 (any of heroes
// 0-3) and of portraits 37, 48, 55 and 69 (any of heroes 4-6).
void OpenClearedIntroductions(const std::array<int, 7>& flags);

class CShowPortrait final : public CSurfaceSpriteView {
public:
    static constexpr int kPreviousId = 0;
    static constexpr int kNextId = 1;
    static constexpr int kCloseId = 2;
    static constexpr int kIntroductionId = 3;
    static constexpr int kBuyPhotosId = 4;
    static constexpr int kSwitchId = 5;
    static constexpr std::uint32_t kLayer = 1;

    ~CShowPortrait() override;

    // The salon over portraits first..last, showing the first; 0 when it cannot be made.
    int Create(int first, int last);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    int GetCurrent() const { return current_; }
    int GetExtra() const { return extra_; }
    // Whether the button is offered now.
    bool Offers(int id);

private:
    void ShowPortrait();
    void BuyIntroduction();
    void BuyPhotos();

    int first_ = 0;
    int last_ = 0;
    int current_ = 0;
    int extra_ = -1;
    std::unique_ptr<CSurfaceSprite> portrait_;
};

// Runs the salon over portraits first..last until it is closed.
void RunPortraitChapter(int first, int last);
// The chapter menu and the salon until the menu is left or the game quits.
void RunPortraitSalon(const std::array<int, 7>& flags);

}  // namespace nv7
