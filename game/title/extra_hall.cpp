/*
 * Runs a modal hall in which the player browses picture credits and opens the pictures full
 * screen. RunExtraHall starts the music, creates the hall and hands control to its modal loop; the
 * hot spots then report their ids to OnChildCommand, which moves index_, redraws the caption, or
 * opens and closes a picture. index_ ties it all together: it selects both the credit and the
 * image in the pack. While a picture is open, picture_ is set and the hall's own hot spots are
 * inactive.
 */
#include "game/title/extra_hall.h"

#include <array>
#include <iterator>

#include "core/random.h"
#include "game/events/event_back_effect.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "worlddata/world_tables.h"

namespace nv7 {

namespace {

constexpr int kHallTrack = 19;
constexpr SPoint kFramePlace{156, 80};
constexpr SSize kCaptionCell{8, 16};
constexpr int kTitleLine = 82;
constexpr int kFirstTitleLine = 73;
constexpr int kSecondTitleLine = 91;
constexpr int kCreditLine = 148;
constexpr SSize kScreen{640, 480};

// (kind, variant, speed shift) of the transitions a viewed picture comes in with.
constexpr std::array<SEventTransition, 11> kTransitions = {{{4, 0, 1},
                                                            {7, 0, 0},
                                                            {7, 0, 0},
                                                            {7, 2, 0},
                                                            {7, 3, 0},
                                                            {9, 0, 1},
                                                            {9, 1, 1},
                                                            {8, 0, 1},
                                                            {8, 1, 1},
                                                            {5, 0, 1},
                                                            {2, 0, 1}}};

struct SHotSpot {
    int id;
    SRect rect;
};
constexpr std::array<SHotSpot, 4> kHotSpots = {{{CExtraHall::kPreviousId, {256, 312, 280, 328}},
                                                {CExtraHall::kNextId, {360, 312, 384, 328}},
                                                {CExtraHall::kViewId, {297, 289, 343, 303}},
                                                {CExtraHall::kCloseId, {297, 337, 343, 351}}}};

class CHotSpot final : public CPushButton {
public:
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
};

void DrawLine(CSurfaceTextArea& text, int y, const char* line) {
    text.SetPen({0, y});
    text.DrawCenteredLine(line);
}

}  // namespace

// An index out of range falls back to the first credit. The assertion stops the build when the
// credit table and the picture count differ, which keeps the lookup within the table.
SExtraCredit ExtraCredit(int i) {
    static_assert(std::size(generated::kExtraCredits) == kExtraPictures);
    if (i < 0 || i >= kExtraPictures) i = 0;
    const generated::SExtraCreditSeed& seed = generated::kExtraCredits[static_cast<std::size_t>(i)];
    return {seed.title, seed.secondLine, seed.author};
}

// A draw outside 0-10 gives the first transition instead of reading past the table.
SEventTransition ExtraHallTransition(int draw) {
    if (draw < 0 || draw >= static_cast<int>(kTransitions.size())) draw = 0;
    return kTransitions[static_cast<std::size_t>(draw)];
}

// Also runs after RunExtraHall has detached the hall itself; the sprites are null by then and are
// skipped.
CExtraHall::~CExtraHall() {
    CExtraHall::Detach();
}

// Answers 0 only when the view itself cannot be made. Without the frame image there is no caption
// either, yet the hot spots are still created, so the hall can be closed.
int CExtraHall::Create() {
    if (!CView::Create(-1, nullptr)) return 0;
    index_ = 0;
    frame_ = std::make_unique<CSurfaceSprite>();
    caption_ = std::make_unique<CSurfaceSprite>();
    SSize size{0, 0};
    // Image 0 of the pack is the frame; the pictures follow from 1.
    if (frame_->LoadPackImage(kExtraPack, 0, false)) {
        frame_->SetColorKey(frame_->MatchColor({0, 0}, -1));
        size = {frame_->GetWidth(), frame_->GetHeight()};
        const SRect place{kFramePlace.x, kFramePlace.y, kFramePlace.x + size.cx,
                          kFramePlace.y + size.cy};
        frame_->Show(place, kLayer);
        if (caption_->Create(size)) {
            ClearTransparent(*caption_);
            caption_->Show(place, kLayer);
        }
    }
    DrawCaption();
    for (const SHotSpot& spot : kHotSpots) {
        auto* button = new CHotSpot();
        // A button that was created stays on as a child until Detach destroys the children; one
        // that failed is deleted here.
        if (!button->Create(spot.rect, spot.id, this)) {
            delete button;
            continue;
        }
        button->ActivateView();
    }
    ActivateView();
    SetFocusById(kViewId, true);
    return 1;
}

void CExtraHall::DrawCaption() {
    // The caption surface exists only when the frame was loaded, so browsing without it still
    // moves index_ but draws nothing.
    if (!caption_ || !caption_->IsCreated()) return;
    ClearTransparent(*caption_);
    const SExtraCredit credit = ExtraCredit(index_);
    CSurfaceTextArea text(caption_.get());
    text.SetFontSize(kCaptionCell);
    text.SetTextColor(0xFFFFFF);
    text.BeginDraw();
    // A credit without a second line has its title on the middle line; otherwise the two lines go
    // above and below it.
    if (credit.secondLine != nullptr) {
        DrawLine(text, kFirstTitleLine, credit.title);
        DrawLine(text, kSecondTitleLine, credit.secondLine);
    } else {
        DrawLine(text, kTitleLine, credit.title);
    }
    text.SetPen({0, kCreditLine});
    const std::string author = std::string("作：") + credit.author;
    text.DrawCenteredLine(author.c_str());
    text.EndDraw();
    caption_->Invalidate();
}

void CExtraHall::ViewPicture() {
    // The hot spots are switched off before the picture view is made, so they do not answer
    // beneath it. ClosePicture switches them on again.
    for (CView* child = HeadChild(); child != nullptr; child = child->NextSibling())
        child->DeactivateView();
    auto* view = new CExtraPictureView();
    // The view must also have ended up as this hall's child, since its closing command comes
    // through OnChildCommand. On failure picture_ is still null, so ClosePicture only restores the
    // hot spots and the focus.
    if (!view->Create(kLayer, {0, 0, kScreen.cx, kScreen.cy}, kPictureId, this) ||
        view->GetParent() != this) {
        delete view;
        ClosePicture();
        return;
    }
    picture_ = view;
    view->FillRect(nullptr, 0);
    view->ActivateView();
    SetFocus(view);
    CSurface picture;
    // Shifted by one past the frame: index_ 0 loads image 1. If loading fails, the black view
    // stays open until it is closed like any other picture.
    if (!picture.LoadPackImage(kExtraPack, index_ + 1, false)) return;
    // Held until the function returns, so that no command can close and delete the view while the
    // transition is drawing into it.
    SuspendDispatch suspend;
    CEventBackEffect effect;
    effect.SetTarget(view);
    effect.SetPicture(&picture);
    effect.RunTransition(ExtraHallTransition(Random(static_cast<int>(kTransitions.size()))));
    view->Invalidate();
}

void CExtraHall::ClosePicture() {
    if (picture_ != nullptr) {
        picture_->DeactivateView();
        picture_->Detach();
        delete picture_;
        picture_ = nullptr;
    }
    // The picture is already gone from the children here, so this loop reaches just the hot spots.
    for (CView* child = HeadChild(); child != nullptr; child = child->NextSibling())
        child->ActivateView();
    SetFocusById(kViewId, true);
}

int CExtraHall::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kPreviousId:
            // Browsing wraps at both ends: previous from 0 goes to kExtraPictures - 1, and next
            // from there returns to 0.
            index_ = index_ == 0 ? kExtraPictures - 1 : index_ - 1;
            DrawCaption();
            break;
        case kNextId:
            index_ = index_ == kExtraPictures - 1 ? 0 : index_ + 1;
            DrawCaption();
            break;
        case kCloseId:
            EndModal(id);
            break;
        case kViewId:
            // A second view would overwrite picture_ and lose the pointer to the first.
            if (picture_ == nullptr) ViewPicture();
            break;
        case kPictureId:
            ClosePicture();
            break;
        default:
            break;
    }
    return 1;
}

int CExtraHall::Detach() {
    // An open picture is one of the children destroyed next, so the pointer is dropped rather than
    // deleted, which would free it twice.
    picture_ = nullptr;
    DestroyChildren();
    for (auto* sprite : {frame_.get(), caption_.get()}) {
        if (sprite == nullptr) continue;
        sprite->Hide();
        sprite->Release();
    }
    frame_.reset();
    caption_.reset();
    return CView::Detach();
}

// The hall's track is not stopped on leaving, so it is still playing when this returns and the
// caller chooses what follows.
void RunExtraHall() {
    CSoundManager& sound = SoundManager();
    sound.StopMusic(0);
    sound.StopAllEffects();
    sound.PlayMusic(kHallTrack, 0, 1);
    CExtraHall hall;
    if (!hall.Create()) return;
    hall.RunModal(-1);
    hall.DeactivateView();
    hall.Detach();
}

}  // namespace nv7
