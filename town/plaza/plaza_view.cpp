/*
 * Puts the stalls and buttons over the plaza's animated square and runs a visit from the hero's
 * walk in to his walk out. A facility object builds the view on its stack and runs it: the
 * controls and figures are created, the scripted scenes play, then a modal loop turns clicks into
 * walks, talks and deals until the leave button ends it. The town's development degree decides how
 * many stalls stand and is passed along when each one's good is chosen. All teardown goes through
 * one detach routine that may run more than once. The stall button is compiled for every edition,
 * the rest for the enhanced one only.
 */
#include "town/plaza/plaza_view.h"

#include <array>

#include "core/format.h"
#include "town/exchange/trading_item_icon.h"
#include "town/plaza/plaza_rules.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

#if NV7_EDITION == NV7_ENHANCED
#include "game/events/event.h"
#include "town/facility_talk.h"
#include "town/plaza/plaza_passers_by.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/town/town.h"
#endif

namespace nv7 {
namespace {

constexpr const char* kPlazaPack = "PLAZA.NV7";
constexpr int kFirstStallEntry = 13;
// A 24 x 24 square (72 - 48 by 40 - 16), the size of the icon copied into it; on an 80 x 48 stall
// it leaves 8 pixels free at the right and below.
constexpr SRect kIconRect{48, 16, 72, 40};
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr auto kBalloonLayer = static_cast<std::uint32_t>(-4);
constexpr int kTipAboveRight = 0;

}  // namespace

// ---- the stall ----

CShopButton::~CShopButton() {
    CShopButton::Release();
}

int CShopButton::Create(int cultureSet, int good, const SRect& rect, std::uint32_t layer, int id,
                        CView* parent) {
    // A stall without a good counts as success but makes no sprite, so callers must ask IsCreated
    // before using it.
    if (good < 0 || good >= edition::kTradeGoodCount) return 1;
    // Must be set before SetGood, which picks the stall's picture by it.
    cultureSet_ = cultureSet;
    if (!CSurfaceSpritePushButton::Create(layer, rect, id, parent, true)) return 0;
    SetGood(good);
    return 1;
}

// An out-of-range good is remembered but leaves the old picture standing. For a valid one the pack
// entry is 13 plus the culture set, so set 2 reads entry 15.
void CShopButton::SetGood(int good) {
    good_ = good;
    if (good < 0 || good >= edition::kTradeGoodCount) return;
    // The stall is drawn afresh so that the last good's picture does not show through.
    const int entry = kFirstStallEntry + cultureSet_;
    if (face_.LoadIndexedImage(kPlazaPack, entry, entry, false)) {
        if (const auto icon = CreateTradingItemIcon24(GetTradingItemTable().GetTradingItem(good)))
            face_.CopySurface(icon.get(), &kIconRect, nullptr);
        SetPictures(&face_, &face_);
    } else {
        SetPictures(nullptr, nullptr);
    }
    if (IsCreated()) {
        Redraw();
        // The key is taken again after the redraw, because the new picture may have another colour
        // at its corner.
        SetColorKey(MatchColor({0, 0}, -1));
    }
}

void CShopButton::OnHover(int entered) {
    CSurfaceSpritePushButton::OnHover(entered);
    if (entered == 0) {
        HideTipBalloon();
        return;
    }
    // The good is checked again because SetGood stores even an invalid one; category -1 then
    // stands for no kind, and a null name leaves the bare suffix in the balloon.
    const int category = good_ >= 0 && good_ < edition::kTradeGoodCount
                             ? GetTradingItemTable().GetTradingItem(good_).category
                             : -1;
    const char* kind = GetTradingItemKindName(category);
    std::array<char, 32> text{};
    FormatInto(text, "%s店", kind != nullptr ? kind : "");
    ShowTipBalloon(text.data(), GetScreenPosition(), kTipAboveRight, kBlack, kBalloonLayer,
                   nullptr);
}

void CShopButton::Release() {
    // The balloon is shared, so it is hidden only if this stall is the one under the pointer, and
    // that is asked before the base class lets the sprite go.
    if (IsCreated() && IsHovered()) HideTipBalloon();
    CSurfaceSpritePushButton::Release();
    // Freed after the sprite, which was handed pointers to this bitmap.
    face_.Release();
}

#if NV7_EDITION == NV7_ENHANCED

namespace {

constexpr std::uint32_t kPlazaLayer = 2;
constexpr int kWelcomeFlag = 0;
constexpr int kWelcomeMessage = 142;
constexpr SRect kLeaveRect{18, 400, 82, 464};
constexpr SRect kSeekSupportRect{96, 400, 160, 464};
constexpr SRect kHandOutRect{416, 400, 480, 464};

// Pictures lie in pairs from the given entry: 2 gives entries 2, 3 and 2 again for the three
// picture arguments. The caller owns the button, which is already active.
std::unique_ptr<CPlazaButton> MakeButton(const char* tip, const SRect& rect, int id, CView* parent,
                                         int entry, std::uint32_t layer) {
    auto button = std::make_unique<CPlazaButton>(tip);
    button->Create(layer, rect, id, parent, kPlazaPack, entry, entry + 1, entry, true);
    button->SetColorKey(button->MatchColor({0, 0}, -1));
    button->ActivateView();
    return button;
}

class CPlazaFacility final : public CTownFacility {
public:
    int Run(CTownScene& scene) override {
        CPlazaView view(&scene);
        view.Run(scene);
        return 0;
    }
};

}  // namespace

void CPlazaButton::OnHover(int entered) {
    CStandardGraphicalButton::OnHover(entered);
    if (entered != 0)
        ShowSpeechBalloon(tip_.c_str(), GetScreenRect(), 1, kBlack, nullptr, kBalloonLayer);
    else
        HideSpeechBalloon();
}

CPlazaView::~CPlazaView() {
    CPlazaView::Detach();
}

void CPlazaView::Run(CTownScene& scene) {
    scene_ = &scene;
    // Nothing has been created yet at this point, so a refusal needs no walk out.
    if (TownRefusesVisit()) return;
    // Read once before the scenes, so that the gathering and the missionary's scene below agree.
    const bool missionaryHere = MissionaryIsHere();
    if (Create(kPlazaLayer)) {
        ActivateView();
        // The crowd takes its places before the hero walks in, and is sorted again because its
        // positions have changed.
        if (missionaryHere && GetCrowd() != nullptr) {
            GetCrowd()->GatherAroundMissionary();
            SortByDepth();
        }
        WalkIn();
        if (!TheEvent().GetFlagSet().Test(kWelcomeFlag)) MessageBox(kWelcomeMessage);
        if (missionaryHere) MissionaryScene(*this);
        CommissionClientScene(*this);
        // Asked after the scenes, so it reflects what they left possible; passers-by are let in
        // here only when neither button's action is open.
        if (!CanSeekSupport() && !CanHandOutGoods() && GetCrowd() != nullptr)
            GetCrowd()->AllowPassersBy(true);
        RunModal(-1);
        WalkOut();
        DeactivateView();
    }
    // Also reached when Create fails; the destructor then detaches a second time without harm.
    Detach();
}

int CPlazaView::Create(std::uint32_t layer) {
    if (!CView::Create(0, nullptr)) return 0;
    const CTown* town = GetCurrentTown();
    const int development = town != nullptr ? town->GetDegree(0) : 0;
    const int set = PlazaCultureSet();
    stallCount_ = PlazaStallCount(development);
    for (int k = 0; k < stallCount_; ++k) {
        auto stall = std::make_unique<CShopButton>();
        // The id carries the stall's index, which OnChildCommand recovers by subtracting
        // kFirstStallId. With the plaza on layer 2, stalls lie on 5 and the buttons on 20.
        stall->Create(set, ShopGood(k, development), PlazaStallRect(k), layer + 3,
                      kFirstStallId + k, this);
        if (stall->IsCreated()) stall->ActivateView();
        stalls_[static_cast<std::size_t>(k)] = std::move(stall);
    }
    if (CanSeekSupport())
        seekButton_ = MakeButton("尋求支持", kSeekSupportRect, kSeekSupportId, this, 2, layer + 18);
    if (CanHandOutGoods())
        handOutButton_ = MakeButton("交易品的發放", kHandOutRect, kHandOutId, this, 4, layer + 18);
    leaveButton_ = MakeButton("離開廣場", kLeaveRect, kLeaveId, this, 0, layer + 18);
    ScreenEffect().GetTipBalloon().EnterScreen();
    // Remembers that the tip balloon has entered this screen, so that Detach makes exactly one
    // matching LeaveScreen.
    inScreen_ = true;
    CPlazaScreen::Create(*this, layer);
    if (MissionaryIsHere()) ShowMissionary();
    // Sorted last, once the missionary's figure is there too.
    SortByDepth();
    return 1;
}

// The number of stalls stays as Create set it, even if development has changed since. A stall that
// had no good at creation is skipped by GetStall and does not appear later.
void CPlazaView::RefreshStalls() {
    const CTown* town = GetCurrentTown();
    const int development = town != nullptr ? town->GetDegree(0) : 0;
    for (int k = 0; k < stallCount_; ++k)
        if (CShopButton* stall = GetStall(k)) stall->SetGood(ShopGood(k, development));
}

// Null covers an index out of range, a place beyond the town's stall count and a stall that was
// never created.
CShopButton* CPlazaView::GetStall(int k) const {
    if (k < 0 || k >= kPlazaStallCount) return nullptr;
    CShopButton* stall = stalls_[static_cast<std::size_t>(k)].get();
    return stall != nullptr && stall->IsCreated() ? stall : nullptr;
}

CPlazaButton* CPlazaView::GetButton(int id) const {
    switch (id) {
        case kLeaveId:
            return leaveButton_.get();
        case kSeekSupportId:
            return seekButton_.get();
        case kHandOutId:
            return handOutButton_.get();
        default:
            return nullptr;
    }
}

int CPlazaView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (id >= kFirstStallId && id < kFirstStallId + kPlazaStallCount) {
        if (CShopButton* stall = GetStall(id - kFirstStallId)) {
            WalkToStall(id - kFirstStallId);
            ShopTalk(stall->GetGood());
        }
        return 1;
    }
    switch (id) {
        case kLeaveId:
            EndModal(1);
            break;
        case kSeekSupportId:
            if (SeekSupport(*this) == 1) RefreshStalls();
            // The button is only deactivated, not destroyed, since its own click is still being
            // handled; Detach frees it.
            if (seekButton_ && !CanSeekSupport()) seekButton_->DeactivateView();
            break;
        case kHandOutId:
            if (HandOutGoods(*this) != 0) RefreshStalls();
            // The button goes as soon as nothing is left to hand out, whatever the answer.
            if (handOutButton_ && !CanHandOutGoods()) handOutButton_->DeactivateView();
            break;
        case kPasserById:
            TalkToPasserBy();
            break;
        default:
            break;
    }
    return 1;
}

void CPlazaView::TalkToPasserBy() {
    CPlazaSylphid* crowd = GetCrowd();
    // Each passer-by talks once; further clicks do nothing while the mark is set.
    if (crowd == nullptr || GetPasserBy() == nullptr || crowd->WasSpokenTo() != 0) return;
    // Saved before the approach and put back after the talk, so that he goes on the way he was
    // heading.
    const int direction = crowd->GetPasserByDirection();
    ApproachPasserBy();
    PasserByTalk(*this, crowd->GetPasserByPerson(), crowd->GetPasserByFigure());
    crowd->MarkSpokenTo();
    // Fetched afresh, as the figure may be gone after the talk.
    if (CCharacterPushButton* passer = GetPasserBy()) {
        passer->DeactivateView();
        crowd->SetPasserByDirection(direction);
        passer->GetCharacter().SetAction(18);
        passer->GetCharacter().SetMirror(direction == CPlazaSylphid::kWalksRight ? 1 : 0);
    }
}

// Every step tolerates having been done already: the flag is cleared, and stalls and buttons are
// reset to null. The children go before the base view they were created under.
int CPlazaView::Detach() {
    HideSpeechBalloon();
    if (inScreen_) {
        ScreenEffect().GetTipBalloon().LeaveScreen();
        HideTipBalloon();
        inScreen_ = false;
    }
    CPlazaScreen::Release();
    for (auto& stall : stalls_) {
        if (stall) stall->Release();
        stall.reset();
    }
    for (auto* button : {&seekButton_, &handOutButton_, &leaveButton_}) {
        if (*button) (*button)->Release();
        button->reset();
    }
    return CView::Detach();
}

std::unique_ptr<CTownFacility> MakePlazaFacility(int /*facility*/) {
    return std::make_unique<CPlazaFacility>();
}

#endif

}  // namespace nv7
