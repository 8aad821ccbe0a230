/*
 * Lets the player pour water between three buckets and closes the screen with 1 once a pour has
 * left the wanted split. Clicks arrive in OnChildCommand; the rules object holds the contents and
 * the chosen source, MakePour applies a pour to it and hands the new contents to the two buckets
 * concerned, and frameTimer_ delays Judge until their levels have settled. Each bucket eases and
 * draws its own level and writes its numbers on a separate plate through a borrowed pointer. The
 * view owns the plates and the cup, and gives them up only after the base class has released its
 * part.
 */
#include "minigames/water_game.h"

#include <algorithm>
#include <tuple>

#include "core/game_state.h"
#include "core/ring_string.h"
#include "platform/device3d.h"
#include "ui/display/render_target.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/input_manager.h"
#include "ui/views/sprite_button.h"
#include "ui/views/view.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 26;
constexpr int kCupPicture = 27;
constexpr int kPlatePicture = 28;
constexpr std::uint32_t kViewLayer = 1;
constexpr std::uint32_t kDisplayLayer = 2;
constexpr std::uint32_t kBucketLayer = 201;
constexpr auto kCupLayer = static_cast<std::uint32_t>(-1);
constexpr SRect kRestartRect{372, 452, 500, 476};
constexpr SRect kGiveUpRect{504, 452, 632, 476};
constexpr int kAdviserPerson = 37;
constexpr int kPraisePours = 10;
constexpr int kLevelFrames = 20;

// start and capacity are in tenths of a measure. rect serves both as the click area and as the
// drawn bucket; display is the top-left corner of its volume plate.
struct SBucket {
    int start, capacity;
    SRect rect;
    SPoint display;
};
constexpr std::array<SBucket, kWaterBucketCount> kBuckets = {{
    {100, 100, {126, 190, 226, 290}, {129, 300}},
    {0, 70, {278, 206, 362, 290}, {273, 300}},
    {0, 30, {439, 235, 489, 290}, {417, 300}},
}};

// From 100/0/0 these pours give 70/0/30, 70/30/0, 40/30/30, 40/60/0, 10/60/30, 10/70/20, 80/0/20,
// 80/20/0 and 50/20/30. One more, bucket 2 into 1, makes 50/50/0. No state on the way counts as
// solved, so Judge cannot end the game while a hint is shown; a changed list must keep that.
constexpr std::array<std::pair<int, int>, 9> kHintPours = {
    {{0, 2}, {2, 1}, {0, 2}, {2, 1}, {0, 2}, {2, 1}, {1, 0}, {2, 1}, {0, 2}}};

// Empty part and water, each shaded from its left colour to its right one.
constexpr std::uint32_t kAirLeft = 0xFFC5CBB7;
constexpr std::uint32_t kAirRight = 0xFF62655B;
constexpr std::uint32_t kWaterLeft = 0xFFA2CEEA;
constexpr std::uint32_t kWaterRight = 0xFF516775;

// An index out of range gets the nearest bucket: -1 gives bucket 0 and 5 gives bucket 2.
const SBucket& BucketLayout(int bucket) {
    return kBuckets[static_cast<std::size_t>(std::clamp(bucket, 0, kWaterBucketCount - 1))];
}

// A quad as a strip: top-left, top-right, bottom-left, bottom-right.
void DrawShadedQuad(CRenderTarget& target, const SRect& r, std::uint32_t left,
                    std::uint32_t right) {
    // A full bucket has no air part and an empty one no water part, so one of the two quads can be
    // empty.
    if (r.IsEmpty()) return;
    platform::TLVertex quad[4]{};
    const SPoint corners[4] = {
        {r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
    for (int i = 0; i < 4; ++i) {
        quad[i].sx = static_cast<float>(corners[i].x);
        quad[i].sy = static_cast<float>(corners[i].y);
        quad[i].sz = 0.5f;
        quad[i].rhw = 1.0f;
        // Corners 0 and 2 are the left ones, so even indices take the left colour and the shading
        // runs across the quad.
        quad[i].diffuse = i % 2 == 0 ? left : right;
    }
    target.DrawPrimitive(platform::PrimitiveType::TriangleStrip, platform::kVertexFormatTL, quad, 4,
                         0);
}

// Frames shown with player input held off; fewer when the program quits.
void RunFramesUntil(const int& timer) {
    SuspendDispatch suspend;
    // A pour's level settles within its timer; the bound only guards a timer nobody counts down.
    for (int frame = 0; frame < 1000 && timer != -1 && !IsQuitting(); ++frame)
        ViewManager().StepFrame();
}

void Say(int person, int id) {
    GetPresenter().TalkMessage(person, id, {});
}

}  // namespace

// ---- the rules ----

int CWaterGameRules::Capacity(int bucket) {
    return BucketLayout(bucket).capacity;
}

int CWaterGameRules::StartContent(int bucket) {
    return BucketLayout(bucket).start;
}

void CWaterGameRules::Restart() {
    for (int b = 0; b < kWaterBucketCount; ++b)
        contents_[static_cast<std::size_t>(b)] = StartContent(b);
    source_ = kNoBucket;
    pours_ = 0;
}

// Moves the smaller of what the source holds and what the target has room for, so the total stays
// 100. With 30 in bucket 2 and 60 in bucket 1, the amount is min(30, 70 - 60) = 10, leaving 20 and
// 70. A pour that moves nothing is not counted.
int CWaterGameRules::Pour(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= kWaterBucketCount || to >= kWaterBucketCount)
        return 0;
    int& a = contents_[static_cast<std::size_t>(from)];
    int& b = contents_[static_cast<std::size_t>(to)];
    const int amount = std::min(a, Capacity(to) - b);
    if (amount <= 0) return 0;
    a -= amount;
    b += amount;
    ++pours_;
    return amount;
}

// The first click chooses a source, which must hold water; the second cancels it when it hits the
// same bucket, or else pours.
CWaterGameRules::Click CWaterGameRules::ClickBucket(int bucket) {
    if (bucket < 0 || bucket >= kWaterBucketCount) return Click::Nothing;
    if (source_ == kNoBucket) {
        if (Content(bucket) == 0) return Click::Nothing;
        source_ = bucket;
        return Click::Chosen;
    }
    if (source_ == bucket) {
        source_ = kNoBucket;
        return Click::Cancelled;
    }
    // A full target leaves the source chosen, so the next click can try another bucket.
    if (Content(bucket) >= Capacity(bucket)) return Click::TargetFull;
    Pour(source_, bucket);
    source_ = kNoBucket;
    return Click::Poured;
}

// The total is 100, so equal larger buckets with an empty smallest one can only mean 50 and 50.
bool CWaterGameRules::IsSolved() const {
    return Content(2) == 0 && Content(0) == Content(1);
}

std::span<const std::pair<int, int>> CWaterGameRules::HintPours() {
    return kHintPours;
}

// The hints stop at 10/60/30 after 5 pours, 80/0/20 after 7 and 50/20/30 after 9. The result must
// not exceed the length of kHintPours, which ShowHint indexes with it.
int CWaterGameRules::HintLength(int hint) {
    return hint <= 0 ? 5 : hint == 1 ? 7 : 9;
}

// ---- the volume display ----

int CVolumeDisplay::Create(SPoint at, std::uint32_t layer) {
    // The plate is loaded twice: once as the surface that gets the text, once as the clean copy
    // that wipes the old numbers before each redraw.
    if (!LoadPackImage(kPicturePack, kPlatePicture, false) ||
        !clean_.LoadPackImage(kPicturePack, kPlatePicture, false))
        return 0;
    SetColorKey(MatchColor({0, 0}, -1));
    Show({at.x, at.y, at.x + GetWidth(), at.y + GetHeight()}, layer);
    return 1;
}

void CVolumeDisplay::ShowVolume(int content, int capacity) {
    if (!IsCreated()) return;
    CopySurface(&clean_, nullptr, nullptr);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.SetTextColor(0xFFFFFF);
    text.SetPen({8, 4});
    text.Format("%4s / %4s", FullWidthNumber(content / 10), FullWidthNumber(capacity / 10));
    text.EndDraw();
    Invalidate();
}

// ---- a bucket ----

CBacketSpritePushButton::~CBacketSpritePushButton() {
    HideSprite();
}

int CBacketSpritePushButton::Create(int bucket, std::uint32_t layer, CView* parent,
                                    CVolumeDisplay* display) {
    const SBucket& layout = BucketLayout(bucket);
    if (!CRectView::Create(layout.rect, bucket, parent)) return 0;
    // DrawSolid divides by the capacity, so it is kept at 1 or more. It and display_ must be set
    // before SetContent, which clamps to the one and writes to the other.
    capacity_ = std::max(layout.capacity, 1);
    display_ = display;
    CSolidSprite::SetRect(layout.rect);
    SetContent(layout.start, 0);
    ActivateView();
    ShowSprite(layer);
    return 1;
}

int CBacketSpritePushButton::Detach() {
    Invalidate();
    HideSprite();
    return CRectView::Detach();
}

// The plate shows the new number at once; only the drawn level takes time. With frames above 0,
// shown_ is left alone, so a change made during an easing goes on from the level then visible.
void CBacketSpritePushButton::SetContent(int content, int frames) {
    content_ = std::clamp(content, 0, capacity_);
    if (frames <= 0) {
        shown_ = content_;
        timer_ = -1;
    } else {
        timer_ = frames;
    }
    if (display_ != nullptr) display_->ShowVolume(content_, capacity_);
    Invalidate();
}

void CBacketSpritePushButton::Update() {
    if (timer_ < 0) return;
    if (timer_ > 0) {
        // Each frame covers 1/(timer_ + 1) of the remaining way, which gives nearly equal steps.
        // From 100 to 70 with 20 frames: (70 + 20 * 100) / 21 = 98, then (70 + 19 * 98) / 20 = 96.
        // Division drops fractions, so one last update sets the exact content: 21 updates in all,
        // the same as kJudgeFrames.
        shown_ = (content_ + timer_ * shown_) / (timer_ + 1);
        --timer_;
    } else {
        shown_ = content_;
        timer_ = -1;
    }
    Invalidate();
}

int CBacketSpritePushButton::SetFocusMark(int on) {
    // The parent is told whether the mark goes on or off, and gets this bucket as the child so
    // that it can place the cup over it.
    if (CView* parent = GetParent())
        parent->OnChildCommand(this, CWaterGameView::kFocusCommand, STriggerState{});
    return CPushButton::SetFocusMark(on);
}

int CBacketSpritePushButton::DrawSolid(CRenderTarget& target) {
    const SRect r = GetRect();
    // Only the part being redrawn: the quads would otherwise cover the sprites above the bucket
    // (the cup, the focus marker) where they are not redrawn this frame.
    SRect clip;
    if (!target.GetUpdateRect(r, &clip)) return 0;
    target.SetViewport(&clip);
    platform::Device3D* device = target.GetDevice();
    // The water height in pixels, from the eased level and not the content. Bucket 1 is 84 high,
    // so a level of 60 out of 70 gives 84 * 60 / 70 = 72.
    const int water = static_cast<int>(static_cast<std::int64_t>(r.Height()) * shown_ / capacity_);
    using platform::RenderState;
    const bool quality = GetSystemData().GetDisplayMode() == 0;
    if (device != nullptr) {
        device->SetRenderState(RenderState::TexturePerspective, 1);
        if (quality) {
            device->SetRenderState(RenderState::ShadeMode, platform::kShadeGouraud);
            device->SetRenderState(RenderState::SpecularEnable, 1);
            device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        }
    }
    target.ClearTexture();
    DrawShadedQuad(target, {r.left, r.top, r.right, r.bottom - water}, kAirLeft, kAirRight);
    DrawShadedQuad(target, {r.left, r.bottom - water, r.right, r.bottom}, kWaterLeft, kWaterRight);
    // The states go back to fixed values, not to ones read beforehand. The shading states are
    // reset under the same test that set them, so both lists must change together.
    if (device != nullptr) {
        device->SetRenderState(RenderState::TexturePerspective, 0);
        if (quality) {
            device->SetRenderState(RenderState::ShadeMode, platform::kShadeFlat);
            device->SetRenderState(RenderState::SpecularEnable, 0);
            device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        }
    }
    target.SetViewport(nullptr);
    return 1;
}

// ---- the cup ----

void CMouseSurfaceSprite::Update() {
    const CInputManager& input = InputManager();
    const SPoint pointer{input.x, input.y};
    // The cup follows only a pointer that has moved. Otherwise each frame would pull it back from
    // the bucket where PlaceOver put it.
    if (pointer == lastPointer_) return;
    lastPointer_ = pointer;
    MoveTo({pointer.x - GetWidth() / 2, pointer.y});
}

void CMouseSurfaceSprite::PlaceOver(const SRect& bucket) {
    MoveTo({(bucket.left + bucket.right) / 2 - GetWidth() / 2, (bucket.top + bucket.bottom) / 2});
}

// ---- the screen ----

CWaterGameView::~CWaterGameView() {
    CWaterGameView::Release();
}

int CWaterGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kViewLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false)) return 0;
    CopySurface(&background, nullptr, nullptr);
    cup_ = std::make_unique<CMouseSurfaceSprite>();
    if (!cup_->LoadPackImage(kPicturePack, kCupPicture, false)) return 0;
    cup_->SetColorKey(cup_->MatchColor({0, 0}, -1));
    cup_->Show({0, 0, cup_->GetWidth(), cup_->GetHeight()}, kCupLayer);
    cup_->SetVisible(0);
    for (int b = 0; b < kWaterBucketCount; ++b) {
        auto& display = displays_[static_cast<std::size_t>(b)];
        // The plate comes before its bucket, because the bucket's Create already writes the
        // starting volume on it.
        display = std::make_unique<CVolumeDisplay>();
        if (!display->Create(BucketLayout(b).display, kDisplayLayer)) return 0;
        auto* bucket = new CBacketSpritePushButton();
        if (!bucket->Create(b, kBucketLayer, this, display.get())) {
            delete bucket;
            return 0;
        }
        buckets_[static_cast<std::size_t>(b)] = bucket;
    }
    for (const auto& [id, rect, caption] : {std::tuple{kRestartButton, kRestartRect, "重來"},
                                            std::tuple{kGiveUpButton, kGiveUpRect, "放棄"}}) {
        auto* button = new CSurfaceSpriteStringButton();
        if (!button->Create(kViewLayer, rect, id, this, caption, true)) {
            delete button;
            return 0;
        }
        button->ActivateView();
    }
    const CPerson* adviser = GetPersonTable().GetPersonRecord(kAdviserPerson);
    // Asked once, at creation: adviser_ stays null when the person is not free, and that decides
    // for the whole game whether the give-up button ends it or shows a hint.
    if (adviser != nullptr && adviser->IsFreeForPlayer()) {
        adviser_ = adviser;
        adviserNumber_ = kAdviserPerson;
    }
    return 1;
}

void CWaterGameView::Release() {
    // Cleared first, so Bucket() returns null from here on. The plates go after the base Release
    // because the buckets hold bare pointers to them.
    buckets_.fill(nullptr);
    CMiniGameView::Release();
    for (auto& display : displays_) {
        if (display) display->Hide();
        display.reset();
    }
    if (cup_) cup_->Hide();
    cup_.reset();
}

void CWaterGameView::CancelChoice() {
    rules_.CancelChoice();
    if (cup_) cup_->SetVisible(0);
}

void CWaterGameView::MakePour(int from, int to, int frames) {
    if (rules_.Pour(from, to) == 0) return;
    for (const int b : {from, to})
        if (CBacketSpritePushButton* bucket = Bucket(b))
            bucket->SetContent(rules_.Content(b), kLevelFrames);
    // A new pour restarts the wait, so two quick pours are judged once, by the contents after the
    // second. A pour that moved nothing has returned above and starts no wait.
    frameTimer_ = frames;
}

// The bucket must be 0 to 2, since Content indexes with it unchecked; OnChildCommand tests that. A
// pour is caught before the rules' own ClickBucket, which would change the contents without
// telling the bucket sprites. On a full target the source and the cup stay as they are.
void CWaterGameView::ClickBucket(int bucket) {
    const int source = rules_.Source();
    const int target = bucket;
    // The rules decide; the pour itself is made here so that the levels follow.
    if (source != kNoBucket && source != target &&
        rules_.Content(target) < CWaterGameRules::Capacity(target)) {
        MakePour(source, target, kJudgeFrames);
        CancelChoice();
        return;
    }
    switch (rules_.ClickBucket(bucket)) {
        case CWaterGameRules::Click::Chosen:
            if (cup_) {
                cup_->PlaceOver(BucketLayout(bucket).rect);
                cup_->SetVisible(1);
            }
            break;
        case CWaterGameRules::Click::Cancelled:
            CancelChoice();
            break;
        default:
            break;
    }
}

void CWaterGameView::Restart() {
    rules_.Restart();
    // Drops a judgement still waiting from an earlier pour. The levels then jump to the starting
    // contents without easing.
    frameTimer_ = -1;
    for (int b = 0; b < kWaterBucketCount; ++b)
        if (CBacketSpritePushButton* bucket = Bucket(b)) bucket->SetContent(rules_.Content(b), 0);
    CancelChoice();
}

void CWaterGameView::Judge() {
    if (!rules_.IsSolved()) return;
    const int hero = GetGameContext().CurrentHero();
    Say(hero, hero == 5 ? 3501 : hero == 6 ? 3502 : 3500);
    // The hinted route takes ten pours and misses the praise. Nine are enough: 30/70/0, 30/40/30,
    // 60/40/0, 60/10/30, 90/10/0, 90/0/10, 20/70/10, 20/50/30, 50/50/0.
    if (adviser_ != nullptr && rules_.Pours() < kPraisePours) {
        Say(adviserNumber_, 3503);
        Say(adviserNumber_, 3504);
    }
    EndModal(1);
}

void CWaterGameView::Update() {
    CMiniGameView::Update();
    if (frameTimer_ < 0) return;
    if (frameTimer_ > 0) --frameTimer_;
    if (frameTimer_ == 0) {
        // Set to idle before Judge, so that an Update running while Judge still talks could not
        // judge the same pour again.
        frameTimer_ = -1;
        Judge();
    }
}

void CWaterGameView::ShowHint() {
    // The hint pours assume the starting contents. Afterwards the buckets stay as the hint left
    // them, its pours counted, and the player goes on from there.
    Restart();
    static constexpr std::array<std::pair<int, int>, 3> kLines = {
        {{3494, 3495}, {3496, 3497}, {3498, 3499}}};
    const auto& lines = kLines[static_cast<std::size_t>(std::min(hints_, 2))];
    Say(adviserNumber_, lines.first);
    const int pours = CWaterGameRules::HintLength(hints_);
    const auto shown = CWaterGameRules::HintPours();
    for (int i = 0; i < pours && !IsQuitting(); ++i) {
        const auto& [from, to] = shown[static_cast<std::size_t>(i)];
        MakePour(from, to, kHintFrames);
        // Waits out the 30 frames of this pour, longer than the 21 updates its level needs, before
        // the next one starts.
        RunFramesUntil(frameTimer_);
    }
    Say(adviserNumber_, lines.second);
    // Stops at 2, so the third hint and later ones show the same nine pours.
    hints_ = std::min(hints_ + 1, 2);
}

int CWaterGameView::OnChildCommand(CView* child, int id, const STriggerState& /*trigger*/) {
    if (id >= 0 && id < kWaterBucketCount) {
        ClickBucket(id);
    } else if (id == kFocusCommand) {
        // The cup waits over the bucket that has the focus, shown or not.
        for (int b = 0; b < kWaterBucketCount; ++b)
            if (cup_ && child != nullptr && Bucket(b) == child)
                cup_->PlaceOver(BucketLayout(b).rect);
    } else if (id == kRestartButton) {
        Restart();
    } else if (id == kGiveUpButton) {
        if (adviser_ == nullptr)
            EndModal(0);
        else
            ShowHint();
    }
    return 1;
}

int CWaterGameView::OnCancel() {
    CancelChoice();
    return 1;
}

int RunWaterGame() {
    CWaterGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
