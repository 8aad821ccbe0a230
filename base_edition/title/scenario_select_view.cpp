/*
 * Runs the hero choice as two modal rounds on one view: pick a silhouette, then edit and confirm
 * the hero's profile. Run works on a copy of the seed, which the rounds change, and copies it back
 * on confirmation; backing out of the profile leads to the silhouettes again. Both rounds end
 * through OnChildCommand, whose command id becomes the result of RunModal. Create loads the
 * pictures once, the sprites of both rounds borrow them, and Detach frees them after those sprites
 * are gone.
 */
#include "base_edition/title/scenario_select_view.h"

#include <string>

#include "core/game_state.h"
#include "game/player_status_view.h"
#include "game/title/scenario_select_view.h"
#include "ui/display/ddraw_manager.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/sprite_button.h"
#include "world/data/fixed_start_records.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::base {

namespace {

constexpr const char* kFirstGroupPack = "FirstGrp.nv7";
constexpr std::uint32_t kLayer = 101;
constexpr std::uint32_t kTipLayer = 0xFFFFFFFC;
constexpr int kScreenWidth = CDDrawManager::kScreenWidth;
constexpr int kScreenHeight = CDDrawManager::kScreenHeight;
// Where the chosen hero stands while his profile is open: left edge and bottom.
constexpr SPoint kProfileStand{48, 448};
constexpr int kSlideSteps = 15;
constexpr int kDropSteps = 7;
constexpr SRect kBackRect{560, 448, 624, 464};
// The order the silhouettes are made in, left to right on the screen being 1, 0, 2, 3.
constexpr std::array<int, kSilhouetteHeroes> kMakeOrder = {1, 2, 0, 3};

struct SPlacement {
    int column;
    int yOffset;
};
// Indexed by hero. Hero 1 has the leftmost column and, with 368 against 352, a top edge 16 pixels
// higher than the others.
constexpr std::array<SPlacement, kSilhouetteHeroes> kPlacements = {
    {{1, 352}, {0, 368}, {2, 352}, {3, 352}}};

// The taken part of each hero's picture across its width, in quarters or fifths.
struct SClickPart {
    int leftNum;
    int leftDen;
    int rightNum;
    int rightDen;
};
// Indexed by hero: hero 0 takes the middle half of his picture, hero 1 the full width, hero 2 all
// but the left quarter and hero 3 all but the left fifth.
constexpr std::array<SClickPart, kSilhouetteHeroes> kClickParts = {
    {{1, 4, 3, 4}, {0, 1, 1, 1}, {1, 4, 1, 1}, {1, 5, 1, 1}}};

struct SProfileButton {
    int id;
    SRect rect;
    const char* caption;
};
constexpr std::array<SProfileButton, 3> kEditButtons = {{
    {CScenarioSelectView::kNamesId, {416, 320, 528, 344}, "姓名"},
    {CScenarioSelectView::kForceNameId, {416, 352, 528, 376}, "勢力名稱"},
    {CScenarioSelectView::kBirthdayId, {416, 384, 528, 408}, "生日"},
}};
constexpr SRect kConfirmRect{496, 448, 544, 464};
constexpr int kConfirmPicture = 4;

void AddInfoBoxButton(CView* parent, int id, const SRect& rect, int picture) {
    AddPackButton(parent, kLayer, rect, id, kInfoBoxPack, picture, 0);
}

}  // namespace

// --- CSilhouetteView ---------------------------------------------------------------------------

int CSilhouetteView::HitTest(SPoint point) {
    if (!CSimpleFlatSpriteView::HitTest(point)) return 0;
    const int hero = GetId();
    if (hero < 0 || hero >= kSilhouetteHeroes) return 1;
    const SClickPart& part = kClickParts[static_cast<std::size_t>(hero)];
    const int w = Width();
    // Multiplying before dividing keeps the fractions in whole numbers: a picture 200 wide takes x
    // from 50 to 149 for hero 0, the right bound being excluded.
    return point.x >= w * part.leftNum / part.leftDen && point.x < w * part.rightNum / part.rightDen
               ? 1
               : 0;
}

void CSilhouetteView::OnHover(int entered) {
    CButton::OnHover(entered);
    if (!entered) {
        HideTipBalloon();
        return;
    }
    // The name is looked up by hero id alone, so names edited in the working seed do not appear
    // here.
    const SFixedPersonName name = GetFixedPersonName(GetId());
    const std::string full = JoinNameParts(name.first, name.middle, name.last);
    const SRect rect = GetScreenRect();
    ShowTipBalloon(full.c_str(), {rect.left, rect.bottom}, 2, 0, kTipLayer, nullptr);
}

// --- CScenarioSelectView -----------------------------------------------------------------------

CScenarioSelectView::CScenarioSelectView() : working_(0) {}

CScenarioSelectView::~CScenarioSelectView() {
    // The qualified name states that this class's own Detach runs, as a virtual call in a
    // destructor would not reach further anyway.
    CScenarioSelectView::Detach();
}

CSurface* CScenarioSelectView::GetPicture(int hero) const {
    if (hero < 0 || hero >= kSilhouetteHeroes) return nullptr;
    return pictures_[static_cast<std::size_t>(hero)].get();
}

// Spreads the columns evenly and centres the row by the margin (6 - n) * 64 / 2. The division by n
// - 1 needs at least two heroes.
SRect CScenarioSelectView::PlacementRect(int hero) const {
    const CSurface* picture = GetPicture(hero);
    if (picture == nullptr) return {};
    const int n = heroCount_;
    // For four heroes on a screen 640 wide this gives (640 - 128 - 200) / 3 = 104, so with the
    // margin of 64 the columns start at 64, 168, 272 and 376.
    const int step = (kScreenWidth - (6 - n) * 64 - 200) / (n - 1);
    const SPlacement& place = kPlacements[static_cast<std::size_t>(hero)];
    const int x = step * place.column + (6 - n) * 64 / 2;
    const int y = kScreenHeight - place.yOffset - 32;
    return {x, y, x + picture->GetWidth(), y + picture->GetHeight()};
}

int CScenarioSelectView::Create() {
    if (!CView::Create(-1, nullptr)) return 0;
    for (int hero = 0; hero < kSilhouetteHeroes; ++hero) {
        // The corner pixel of each picture becomes its transparent colour. A plate stands in for a
        // failed load, so heroCount_ must be set before this loop.
        auto picture = LoadBoxPicture(kFirstGroupPack, hero, hero);
        if (picture)
            picture->SetColorKey(picture->MatchColor({0, 0}, -1));
        else
            picture = MakePlainPlate(StandInSize(hero));
        pictures_[static_cast<std::size_t>(hero)] = std::move(picture);
    }
    return 1;
}

SSize CScenarioSelectView::StandInSize(int hero) const {
    // As wide as a column, and as tall as from his place down to where the chosen hero stands.
    const int n = heroCount_;
    const int step = (kScreenWidth - (6 - n) * 64 - 200) / (n - 1);
    // On a screen 480 high, a plate of 352 starts at 480 - 352 - 32 = 96 and ends at 448, the
    // bottom line of kProfileStand.
    return {step, kPlacements[static_cast<std::size_t>(hero)].yOffset};
}

int CScenarioSelectView::Run(SGameSeed& seed) {
    working_ = seed;
    heroCount_ = kSilhouetteHeroes;
    int result = 0;
    if (Create()) {
        bool animate = true;
        // Each pass is one choice and one profile. Backing out of the profile starts another pass,
        // without the drop; backing out of the silhouettes leaves the loop with result 0.
        while (!IsQuitting()) {
            if (!ChooseHero(animate)) break;
            animate = false;
            // The player's own record stands for the hero while his profile is open.
            GetPersonTable().GetPlayerPerson().NewGame(working_);
            SlideChosenHero();
            if (RunProfile()) {
                // The one place where the caller's seed is written.
                seed = working_;
                result = 1;
                break;
            }
        }
    }
    Detach();
    return result;
}

// Builds the silhouettes afresh on each call and destroys them before returning, so none remains
// while the profile is open. The balloon's EnterScreen is matched by LeaveScreen on the single way
// out.
int CScenarioSelectView::ChooseHero(bool animate) {
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    tip.EnterScreen();
    std::array<CSilhouetteView*, kSilhouetteHeroes> made{};
    for (int hero : kMakeOrder) {
        CSurface* picture = GetPicture(hero);
        if (picture == nullptr) continue;
        SRect rect = PlacementRect(hero);
        // For the drop, each picture starts with its bottom edge at the top of the screen, just
        // out of sight.
        if (animate) rect = {rect.left, -rect.Height(), rect.right, 0};
        auto* silhouette = new CSilhouetteView();
        // A view that could not be created is deleted here; the others are left to
        // DestroyChildren.
        if (!silhouette->Create(picture, kLayer, rect, hero, this)) {
            delete silhouette;
            continue;
        }
        silhouette->ActivateView();
        made[static_cast<std::size_t>(hero)] = silhouette;
    }
    if (animate) {
        // They drop in together from above the screen.
        for (int step = 0; step <= kDropSteps && !IsQuitting(); ++step) {
            for (int hero = 0; hero < kSilhouetteHeroes; ++hero) {
                CSilhouetteView* silhouette = made[static_cast<std::size_t>(hero)];
                if (silhouette == nullptr) continue;
                const SRect to = PlacementRect(hero);
                silhouette->CRectView::MoveTo(
                    LerpPoint({to.left, -to.Height()}, {to.left, to.top}, step, kDropSteps));
            }
            ViewManager().StepFrame();
        }
    }
    AddInfoBoxButton(this, kBackId, kBackRect, kCancelPicture);
    ActivateView();
    const int result = RunModal(-1);
    DeactivateView();
    DestroyChildren();
    tip.LeaveScreen();
    // Ids 0-3 are heroes. The back button's 4 and negative results both count as backing out and
    // leave the working seed alone.
    if (result < 0 || result >= kSilhouetteHeroes) return 0;
    working_.SetHero(result, 1);
    return 1;
}

void CScenarioSelectView::SlideChosenHero() {
    CSurface* picture = GetPicture(working_.hero);
    if (picture == nullptr) return;
    const SRect from = PlacementRect(working_.hero);
    const SRect to{kProfileStand.x, kProfileStand.y - picture->GetHeight(),
                   kProfileStand.x + picture->GetWidth(), kProfileStand.y};
    // This sprite replaces the destroyed silhouette and stays up beside the profile until
    // CloseProfile. It borrows the picture held in pictures_.
    chosen_ = std::make_unique<CSimpleFlatSprite>(picture);
    chosen_->Show(from, kLayer);
    for (int step = 0; step <= kSlideSteps && !IsQuitting(); ++step) {
        chosen_->SetRect(LerpRect(from, to, step, kSlideSteps));
        ViewManager().StepFrame();
    }
}

int CScenarioSelectView::RunProfile() {
    profile_ = std::make_unique<CProfileSurfaceSprite>();
    if (profile_->Create()) profile_->DrawProfile(working_);
    for (const SProfileButton& b : kEditButtons) {
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(kLayer, b.rect, b.id, this, b.caption, true) &&
            button->GetParent() == this)
            button->ActivateView();
        else
            delete button;
    }
    AddInfoBoxButton(this, kConfirmId, kConfirmRect, kConfirmPicture);
    AddInfoBoxButton(this, kBackId, kBackRect, kCancelPicture);
    ActivateView();
    const int result = RunModal(-1);
    DeactivateView();
    // Clears the buttons, the profile and the slid picture before the silhouettes can come back.
    CloseProfile();
    return result == kConfirmId ? 1 : 0;
}

// Also called by Detach, so it may run with nothing open; the null checks allow for that.
void CScenarioSelectView::CloseProfile() {
    DestroyChildren();
    if (profile_) {
        profile_->Release();
        profile_.reset();
    }
    if (chosen_) {
        chosen_->Hide();
        chosen_.reset();
    }
}

// Serves both rounds, whose ids do not overlap except for the shared back button. Editing keeps
// the profile open, and a refused confirmation does too.
int CScenarioSelectView::OnChildCommand(CView*, int id, const STriggerState&) {
    int changed = 0;
    switch (id) {
        case 0:
        case 1:
        case 2:
        case 3:
        case kBackId:
            EndModal(id);
            break;
        case kNamesId:
            if (profile_) changed = EditProfileNames(working_, *profile_);
            break;
        case kForceNameId:
            if (profile_) changed = EditProfileForceName(working_, *profile_);
            break;
        case kBirthdayId:
            if (profile_) changed = EditProfileBirthday(working_, *profile_);
            break;
        case kConfirmId:
            if (ReadyToConfirmProfile(working_)) EndModal(id);
            break;
        default:
            break;
    }
    // A change is reported only by an editor that ran with a profile, so the pointer is set here.
    if (changed) profile_->Invalidate();
    return 1;
}

int CScenarioSelectView::Detach() {
    // Must come before the pictures are freed, because chosen_ and the silhouettes draw from them.
    CloseProfile();
    for (auto& picture : pictures_)
        picture.reset();
    return CView::Detach();
}

int RunScenarioSelect(SGameSeed& seed) {
    CScenarioSelectView select;
    return select.Run(seed);
}

}  // namespace nv7::base
