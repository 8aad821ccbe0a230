/*
 * Runs a puzzle of spotting differences. The view pastes a patch onto the background at five
 * points and lays click areas over the picture, five of which are real differences. A click on an
 * area flips its mark in the tally, and the new state decides whether its marker shows. The end
 * button has the tally judged; giving up skips that.
 */
#include "minigames/church_game.h"

#include <tuple>

#include "edition/edition.h"
#include "ui/text/message_window.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 17;
constexpr int kPatchPicture = 18;
constexpr std::array<SPoint, 5> kPatchPoints = {
    {{136, 310}, {165, 251}, {125, 155}, {247, 154}, {216, 43}}};
constexpr std::uint32_t kLayer = 1;
constexpr std::uint32_t kMarkLayer = 601;
constexpr ColorRef kMarkColour = 0x00FF00;
constexpr SRect kJudgeRect{372, 452, 500, 476};
constexpr SRect kGiveUpRect{504, 452, 632, 476};

// One click area; its place in kAreas is also its index in the marks and in areas_.
struct SArea {
    SRect rect;
    bool difference;
};
constexpr std::array<SArea, kChurchAreaCount> kAreas = {{
    {{426, 310, 448, 347}, true},
    {{482, 310, 505, 347}, false},
    {{458, 264, 475, 286}, true},
    {{458, 308, 475, 332}, false},
    {{458, 357, 475, 377}, false},
    {{409, 129, 430, 184}, true},
    {{363, 119, 406, 184}, false},
    {{527, 159, 573, 184}, false},
    {{529, 119, 573, 157}, true},
    {{433, 75, 502, 93}, false},
    {{375, 38, 400, 57}, false},
    {{400, 38, 423, 57}, false},
    {{423, 38, 449, 57}, false},
    {{449, 38, 487, 49}, false},
    {{487, 38, 508, 57}, false},
    {{508, 38, 533, 57}, true},
    {{533, 38, 556, 57}, false},
}};

// The hero's verdict: heroes 0-4 share a line, heroes 5 and 6 have their own.
constexpr std::array<int, 7> kRightLines = {3508, 3508, 3508, 3508, 3508, 3509, 3510};
constexpr std::array<int, 7> kWrongLines = {3511, 3511, 3511, 3511, 3511, 3512, 3513};
static_assert(edition::kHeroCount <= 7);

void SayVerdict(const std::array<int, 7>& lines) {
    HeroTalkMessageForHero(HeroMessageTable{lines.data(), HeroMessageTable::extent});
}

}  // namespace

bool CChurchMarks::IsDifference(int area) {
    return kAreas[static_cast<std::size_t>(area)].difference;
}

SRect CChurchMarks::AreaRect(int area) {
    return kAreas[static_cast<std::size_t>(area)].rect;
}

// Each area belongs to just one of the two tallies, so a second click takes back what the first
// added. Area 0 is a difference: one click raises differences_ by 1, the next lowers it again. The
// new state is returned, ready for ShowMark.
bool CChurchMarks::Toggle(int area) {
    auto& marked = marked_[static_cast<std::size_t>(area)];
    marked = !marked;
    int& count = IsDifference(area) ? differences_ : wrong_;
    count += marked ? 1 : -1;
    return marked;
}

// --- CSelectPushButton --------------------------------------------------------------------------

CSelectPushButton::~CSelectPushButton() {
    // The marker is shown by screen position on a layer of its own, so it is hidden here as well
    // as in Detach.
    marker_.Hide();
}

int CSelectPushButton::Create(const SRect& rect, int id, CView* parent) {
    if (!CRectView::Create(rect, id, parent)) return 0;
    ActivateView();
    return 1;
}

void CSelectPushButton::ShowMark(bool on) {
    if (!on) {
        marker_.Hide();
        return;
    }
    const SRect r = GetScreenRect();
    // One pixel inside the area on each side, so areas that share an edge, such as the two meeting
    // at x = 400, keep separate marks.
    marker_.Show({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kMarkColour, nullptr,
                 kMarkLayer);
}

int CSelectPushButton::Detach() {
    marker_.Hide();
    return CRectView::Detach();
}

// --- CChurchGameView ----------------------------------------------------------------------------

int CChurchGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    CSurface patch;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false) ||
        !patch.LoadPackImage(kPicturePack, kPatchPicture, false))
        return 0;
    CopySurface(&background, nullptr, nullptr);
    // The key must be set before the copies below, so that the patch's corner colour lets the
    // background show through.
    patch.SetColorKey(patch.MatchColor({0, 0}, -1));
    for (const SPoint at : kPatchPoints) {
        const SRect dest{at.x, at.y, at.x + patch.GetWidth(), at.y + patch.GetHeight()};
        CopySurface(&patch, &dest, nullptr);
    }
    for (int i = 0; i < kChurchAreaCount; ++i) {
        auto* area = new CSelectPushButton();
        // The id tells only whether the area is a difference, so many areas share one, and
        // OnChildCommand has to find the area by its pointer.
        if (!area->Create(CChurchMarks::AreaRect(i), CChurchMarks::IsDifference(i) ? 0 : 1, this)) {
            delete area;
            return 0;
        }
        areas_[static_cast<std::size_t>(i)] = area;
    }
    for (const auto& [rect, id, caption] : {std::tuple{kJudgeRect, kJudgeButton, "結束"},
                                            std::tuple{kGiveUpRect, kGiveUpButton, "放棄"}}) {
        auto* button = new CSurfaceSpriteStringButton();
        if (!button->Create(kLayer, rect, id, this, caption, true)) {
            delete button;
            return 0;
        }
        button->ActivateView();
    }
    return 1;
}

// A wrong verdict and giving up both end the view with 0; event counter 3 tells them apart, 1 for
// the wrong verdict and 0 for giving up.
void CChurchGameView::Judge() {
    if (marks_.IsRight()) {
        SayVerdict(kRightLines);
        EndModal(1);
        return;
    }
    SayVerdict(kWrongLines);
    EndModal(0);
    StoreEventCounter3(1);
}

int CChurchGameView::OnChildCommand(CView* child, int id, const STriggerState&) {
    if (!IsRunningModal()) return 1;
    // The two button ids are tested before the areas, so they must differ from 0 and 1, the ids
    // the areas use.
    if (id == kJudgeButton) {
        Judge();
        return 1;
    }
    if (id == kGiveUpButton) {
        EndModal(0);
        StoreEventCounter3(0);
        return 1;
    }
    for (int i = 0; i < kChurchAreaCount; ++i) {
        CSelectPushButton* area = areas_[static_cast<std::size_t>(i)];
        if (area == nullptr || area != child) continue;
        // Toggle runs first and its result drives the marker, which keeps the screen and the tally
        // in step.
        area->ShowMark(marks_.Toggle(i));
        break;
    }
    return 1;
}

int RunChurchGame() {
    CChurchGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
