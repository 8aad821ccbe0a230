#pragma once
// The extra hall of the title menu: thirteen extra pictures in a framed hall with their titles
// and credits; the player steps through the captions and views a picture full screen, brought in
// by a random transition.

#include <cstdint>
#include <memory>

#include "game/events/event_display.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

inline constexpr const char* kExtraPack = "Extra.nv7";
inline constexpr int kExtraPictures = 13;

struct SExtraCredit {
    const char* title;
    const char* secondLine;  // none for a one-line title
    const char* author;
};

// The caption of picture i (0-12), from the authored credits table.
SExtraCredit ExtraCredit(int i);
// The transition for a draw of Random(11) (0-10).
SEventTransition ExtraHallTransition(int draw);

// The full-screen view of one picture; a click on it reports its id.
class CExtraPictureView final : public CSurfaceSpriteView, public CPushButton {
public:
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
};

class CExtraHall final : public CView {
public:
    static constexpr int kPreviousId = 0;
    static constexpr int kNextId = 1;
    static constexpr int kCloseId = 2;
    static constexpr int kViewId = 3;
    static constexpr int kPictureId = 4;
    static constexpr std::uint32_t kLayer = 1;

    ~CExtraHall() override;

    // The frame, the caption and the hot spots, activated with the focus on viewing; 0 when the
    // hall cannot be attached.
    int Create();
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int GetIndex() const { return index_; }
    CExtraPictureView* GetPictureView() const { return picture_; }

private:
    void DrawCaption();
    void ViewPicture();
    void ClosePicture();

    std::unique_ptr<CSurfaceSprite> frame_;
    std::unique_ptr<CSurfaceSprite> caption_;
    int index_ = 0;
    CExtraPictureView* picture_ = nullptr;
};

// The hall over the title screen with its music; returns when the player closes it.
void RunExtraHall();

}  // namespace nv7
