/*
 * Shows a modal pop-up of the best crew for a cabin post and hands back the person who was
 * clicked. Run builds the view, waits in the modal loop and turns the command id that ended it
 * back into an index into candidates_. Figure slots, buttons and number columns follow the order
 * of that list, so column i is the same person in each. Release has to cope with a half-built
 * view, because Run calls it whether or not Create succeeded.
 */
#include "screens/cabin_best_person_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string>

#include "core/ring_string.h"
#include "screens/deck_posting_rules.h"
#include "screens/deck_ship_view.h"
#include "screens/screen_colours.h"
#include "ui/sprites/balloon.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Create refuses a room whose skill has this value, so no pop-up opens for it.
constexpr int kNoSkill = 11;
constexpr int kHeight = 96;
constexpr int kRatAction = 16;
// A seated candidate's value is cyan, a free one's white.
constexpr ColorRef kSeatedColour = 0xFFFF00;
constexpr ColorRef kFreeColour = 0xFFFFFF;
constexpr int kNoPost = 17;

CPlayerFleetData& FleetData() {
    return GetFleetTable().GetPlayerFleetData();
}

}  // namespace

void CPersonButton::OnHover(int entered) {
    CButton::OnHover(entered);
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const CPerson* record = GetPersonTable().GetPersonRecord(person_);
    if (record == nullptr) return;
    std::string tip = record->GetFirstName();
    const int post = FleetData().GetShipPostOfPerson(person_);
    // Someone without a post gets a one-line tip with just the name.
    if (post != kNoPost) tip += std::string("\n") + GetShipPostName(post);
    const SPoint at = GetScreenPosition();
    // The button is 24 pixels wide, so the balloon starts at its right edge.
    ShowTipBalloon(tip.c_str(), {at.x + 24, at.y}, 0, kTipColour, kTipLayer, nullptr);
}

CCabinBestPersonView::~CCabinBestPersonView() {
    CCabinBestPersonView::Release();
}

int CCabinBestPersonView::WidthFor(int shown) {
    // Five candidates just fit the least width, 32 * 5 + 80 = 240; eight need 336.
    return std::max(32 * shown + 80, 240);
}

CPersonButton* CCabinBestPersonView::GetPersonButton(int i) const {
    if (i < 0 || i >= kMaxShown) return nullptr;
    return buttons_[static_cast<std::size_t>(i)].get();
}

int CCabinBestPersonView::Create(int kind, bool rat, std::uint32_t layer) {
    ListPostCandidates(candidates_, kind);
    shown_ = std::min(static_cast<int>(candidates_.size()), kMaxShown);
    const SCabinKind* record = GetCabinKind(kind);
    // Has to come before DrawContents, which reads the record without a null test.
    if (record == nullptr || record->skill == kNoSkill) return 0;
    const int width = WidthFor(shown_);
    const int left = (640 - width) / 2;
    if (!CSurfaceSpriteView::Create(layer, {left, 0, left + width, kHeight}, 0, nullptr)) return 0;
    DrawContents(kind);
    figures_.Create(shown_);
    for (int i = 0; i < shown_; ++i) {
        const int person = candidates_[static_cast<std::size_t>(i)];
        // Figures are placed on the screen, hence the added left edge, while the buttons use
        // coordinates inside the pop-up. With eight shown, left is 152 and the third figure stands
        // at 152 + 59 + 64 = 275.
        if (CCharacter* figure = figures_.SetSlot(i, GetPersonFigure(person), layer + 1)) {
            figure->ShowAt({left + 59 + 32 * i, 1});
            figure->SetAction(rat ? kRatAction : 0);
        }
        auto button = std::make_unique<CPersonButton>(person);
        if (button->CRectView::Create({76 + 32 * i, 8, 100 + 32 * i, 48}, kFirstPersonId + i, this))
            button->ActivateView();
        buttons_[static_cast<std::size_t>(i)] = std::move(button);
    }
    close_ = std::make_unique<CStandardGraphicalButton>();
    // A close button that cannot be made is dropped, and the pop-up opens without it.
    if (!close_->Create(layer + 1, {width - 56, 72, width - 8, 88}, kCloseId, this, "infobox.nv7",
                        1, -1, 0, true))
        close_.reset();
    else
        close_->ActivateView();
    return 1;
}

void CCabinBestPersonView::DrawContents(int kind) {
    DrawListBackground(this);
    if (auto room = LoadDeckScreenPicture(kind)) {
        const SRect at{8, 8, 64, 64};
        CopySurface(room.get(), &at, nullptr);
    }
    const SCabinKind* record = GetCabinKind(kind);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({8, 72}, record->name);
    const std::string skill(GetSkillName(record->skill));
    text.SetPen({80, 72});
    text.Format("%s %6s", skill.c_str(), FullWidthNumber(record->requiredValue));
    for (int i = 0; i < shown_; ++i) {
        const int person = candidates_[static_cast<std::size_t>(i)];
        const CPerson* p = GetPersonTable().GetPersonRecord(person);
        // A missing record leaves its column without a number; the others keep their places
        // because x comes from i.
        if (p == nullptr) continue;
        const int value = p->GetSkillInCabin(record->skill, kind);
        text.SetTextColor(FleetData().FindPersonSlot(person) != kNoPostSlot ? kSeatedColour
                                                                            : kFreeColour);
        text.SetPen({(value >= 100 ? 80 : 83) + 32 * i, 48});
        text.Format("%d", value);
    }
    text.EndDraw();
}

int CCabinBestPersonView::OnChildCommand(CView* /*child*/, int id,
                                         const STriggerState& /*trigger*/) {
    // Accepts ids 2 to 12, more than the eight buttons use, so Run checks the index against the
    // shown count.
    if (id >= kCloseId && id <= kFirstPersonId + 9) EndModal(id);
    return 1;
}

void CCabinBestPersonView::Release() {
    HideTipBalloon();
    figures_.DeleteAll();
    // Buttons are detached before they are freed. A second call skips the null pointers, which
    // matters because the destructor releases again after Run has done so.
    for (auto& button : buttons_) {
        if (button) button->Detach();
        button.reset();
    }
    if (close_) close_->Release();
    close_.reset();
    CSurfaceSpriteView::Release();
}

int CCabinBestPersonView::Detach() {
    CCabinBestPersonView::Release();
    return 1;
}

int CCabinBestPersonView::Run(int kind, bool rat, std::uint32_t layer) {
    CCabinBestPersonView view;
    int chosen = edition::kPersonNone;
    if (view.Create(kind, rat, layer)) {
        view.ActivateView();
        const int result = view.RunModal(-1);
        view.DeactivateView();
        // Closing gives 2 - 3 = -1, which is out of range and leaves the person none; id 5 gives
        // index 2, the third candidate.
        const int index = result - kFirstPersonId;
        if (index >= 0 && index < view.GetShownCount())
            chosen = view.GetCandidates()[static_cast<std::size_t>(index)];
    }
    view.Release();
    return chosen;
}

}  // namespace nv7

#endif
