/*
 * Shows the new-game profile as a modal view and applies the player's edits to a working seed. Run
 * creates the view, waits for a button to end it and detaches it again before looking at the
 * result. Button presses reach OnChildCommand, which hands the working seed and the profile sprite
 * to the edit functions; these store the accepted values and then redraw their line.
 */
#include "game/player_status_view.h"

#include <array>

#include "core/cstring.h"
#include "game/good_skill_menu.h"
#include "game/title/scenario_select_view.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/name_entry.h"
#include "ui/views/pads.h"

namespace nv7 {

namespace {

constexpr const char* kFirstGroupPack = "FirstGrp.nv7";
constexpr SRect kBackgroundRect{48, 64, 368, 448};
constexpr std::uint32_t kBackgroundLayer = 1;
constexpr std::uint32_t kButtonLayer = 101;
// The hero's number is added to this to find his picture: hero 2 has entry 15.
constexpr int kFirstLargePicture = 13;

struct SPicturePlace {
    int entry;
    SRect rect;
};

struct SProfileButton {
    int id;
    SRect rect;
    const char* file;
    int entry;
    int palette;
};

// The ids are the ones OnChildCommand switches on, so a button added here needs a case there.
constexpr std::array<SProfileButton, 5> kButtons = {{
    {CPlayerStatusView::kNamesId, {416, 296, 512, 320}, kFirstGroupPack, 2, 2},
    {CPlayerStatusView::kForceNameId, {408, 328, 520, 352}, kFirstGroupPack, 3, 3},
    {CPlayerStatusView::kBirthdayId, {408, 360, 520, 384}, kFirstGroupPack, 4, 4},
    {CPlayerStatusView::kConfirmId, {400, 400, 448, 416}, kInfoBoxPack, 4, 0},
    {CPlayerStatusView::kCancelId, {464, 400, 528, 416}, kInfoBoxPack, kCancelPicture, 0},
}};

// The picture stretched into the rectangle; a missing one leaves it as it was.
void DrawPictureInto(CSurface& surface, int entry, const SRect& rect) {
    if (const auto picture = LoadBoxPicture(kFirstGroupPack, entry, entry))
        surface.CopySurface(picture.get(), &rect, nullptr);
}

template <std::size_t N>
void TakeText(std::array<char, N>& to, const CString& from) {
    SGameSeed::CopyName(to, from.GetText());
}

}  // namespace

// Nothing is stored until the editor accepts all three parts; a cancelled edit leaves both seed
// and sprite as they were.
int EditProfileNames(SGameSeed& seed, CProfileSurfaceSprite& profile) {
    CString first(kNamePartCapacity + 1, seed.firstName.data());
    CString middle(kNamePartCapacity + 1, seed.middleName.data());
    CString last(kNamePartCapacity + 1, seed.lastName.data());
    if (!EditPlayerName(first, middle, last, false, seed.hero, kProfileEditorLayer)) return 0;
    TakeText(seed.firstName, first);
    TakeText(seed.middleName, middle);
    TakeText(seed.lastName, last);
    profile.DrawName(seed);
    return 1;
}

int EditProfileForceName(SGameSeed& seed, CProfileSurfaceSprite& profile) {
    CString name(kForceNameCapacity + 1, seed.forceName.data());
    if (!EditForceName(name, false, kProfileEditorLayer)) return 0;
    TakeText(seed.forceName, name);
    profile.DrawForceName(seed.forceName.data());
    return 1;
}

// The date pad changes the local copies, so a cancelled pad cannot leave a new month beside an old
// day in the seed.
int EditProfileBirthday(SGameSeed& seed, CProfileSurfaceSprite& profile) {
    int month = seed.birthMonth;
    int day = seed.birthDay;
    if (!RunDatePad(month, day, true, false, kProfileEditorLayer)) return 0;
    seed.birthMonth = month;
    seed.birthDay = day;
    profile.DrawBirthday(month, day);
    return 1;
}

// Heroes other than 0 pass without any menu. For hero 0 the menu opens at each press of confirm,
// and the profile stays open when the choice is not completed.
int ReadyToConfirmProfile(SGameSeed& seed) {
    return seed.hero != 0 || ChooseGoodSkills(seed.strengths);
}

// The base destructor can no longer reach this class's Detach, so it is called here. After Run it
// has already been called once; the null tests in it make the second call skip the sprites.
CPlayerStatusView::~CPlayerStatusView() {
    CPlayerStatusView::Detach();
}

int CPlayerStatusView::Run(SGameSeed& seed) {
    working_ = seed;
    // Differs from the confirm id, so a view that could not be created counts as cancelled.
    int result = -1;
    if (Create()) {
        ActivateView();
        result = RunModal(-1);
        DeactivateView();
    }
    Detach();
    if (result != kConfirmId) return 0;
    seed = working_;
    return 1;
}

int CPlayerStatusView::Create() {
    if (!CView::Create(-1, nullptr)) return 0;
    background_ = std::make_unique<CSurfaceSprite>();
    if (background_->CSurface::Create({kBackgroundRect.Width(), kBackgroundRect.Height()})) {
        ClearTransparent(*background_);
        // The rectangles are relative to the 320 by 384 surface, whose corner is shown at 48, 64;
        // the hero's picture at 32, 48 thus appears at 80, 112 on the screen. The pictures overlap
        // and later ones cover earlier ones, so the order matters.
        const std::array<SPicturePlace, 3> places = {{
            {1, {0, 0, 288, 368}},
            {5, {192, 240, 320, 384}},
            {kFirstLargePicture + working_.hero, {32, 48, 240, 304}},
        }};
        for (const SPicturePlace& place : places)
            DrawPictureInto(*background_, place.entry, place.rect);
        background_->Show(kBackgroundRect, kBackgroundLayer);
    }
    // The sprite object is kept even when its Create fails, because OnChildCommand dereferences
    // the pointer without a test.
    profile_ = std::make_unique<CProfileSurfaceSprite>();
    if (profile_->Create()) profile_->DrawProfile(working_);
    for (const SProfileButton& b : kButtons)
        AddPackButton(this, kButtonLayer, b.rect, b.id, b.file, b.entry, b.palette);
    return 1;
}

int CPlayerStatusView::OnChildCommand(CView*, int id, const STriggerState&) {
    int changed = 0;
    switch (id) {
        case kNamesId:
            changed = EditProfileNames(working_, *profile_);
            break;
        case kForceNameId:
            changed = EditProfileForceName(working_, *profile_);
            break;
        case kBirthdayId:
            changed = EditProfileBirthday(working_, *profile_);
            break;
        case kConfirmId:
            // The view ends only when the profile is ready; otherwise the press has no further
            // effect.
            if (ReadyToConfirmProfile(working_)) EndModal(id);
            break;
        case kCancelId:
            EndModal(id);
            break;
        default:
            break;
    }
    // The edit functions only draw into the sprite; this one call marks it as changed for all
    // three.
    if (changed) profile_->Invalidate();
    return 1;
}

// The buttons go first, then the sprites, and the base class last. A view that was only partly
// created can be detached too, as each sprite is tested.
int CPlayerStatusView::Detach() {
    DestroyChildren();
    if (profile_) {
        profile_->Release();
        profile_.reset();
    }
    if (background_) {
        background_->Hide();
        background_->Release();
        background_.reset();
    }
    return CView::Detach();
}

}  // namespace nv7
