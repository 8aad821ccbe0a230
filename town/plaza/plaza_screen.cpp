/*
 * Draws the animated square and acts out the moves that the rules ask of their stage.
 * CPlazaSylphid keeps the crowd and steps walkers and the passer-by once per frame, while
 * CPlazaScreen owns the pictures, the hero, the passer-by and the visiting figures. Scripted moves
 * run to their end before returning: they place a figure, let one frame pass through
 * PassPlazaFrames and repeat, so the crowd's frame step keeps running inside them. Both classes
 * share the depth order, which SortByDepth rebuilds from the stored positions. Create must come
 * first, and Release stops the crowd before it takes the figures apart.
 */
#include "town/plaza/plaza_screen.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <vector>

#include "core/bitmap.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "town/facility_talk.h"
#include "town/plaza/plaza_passers_by.h"
#include "town/plaza/plaza_view.h"
#include "town/town_info.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr const char* kPlazaPack = "PLAZA.NV7";
// The hero's own picture in his figure's pack, drawn without its first columns.
constexpr const char* kFigurePack = "CHARA%02d.NV7";
constexpr int kHeroPictureEntry = 18;
constexpr int kHeroPictureSkip = 13;
constexpr int kFrameEntry = 6;
constexpr int kForegroundEntry = 7;
// The culture set 0-4 is added to this, so the backgrounds take entries 8 to 12; set 3 loads entry
// 11.
constexpr int kFirstBackgroundEntry = 8;
constexpr SRect kOverlayRect{16, 16, 480, 464};
constexpr SRect kSquareRect{16, 39, 480, 359};
// Indexed by stall number, not from left to right: with two stalls open, walkers visit the ones at
// 208 and 48. Figures that go to a stall use this left edge as their own x.
constexpr std::array<int, kPlazaStallCount> kStallLeft = {208, 48, 288, 368, 128};
constexpr int kStallTop = 144;

constexpr int kMissionaryFigure = 52;
constexpr int kActionStanding = 0;
constexpr int kActionWatching = 15;
constexpr int kActionWalking = 18;
constexpr int kActionFighting = 19;
constexpr int kActionHit = 22;
constexpr int kActionCheering = 29;
constexpr int kHitStopFrame = 8;
constexpr int kRoundEffect = 3;
constexpr int kBlowEffect = 25;
// The longest crowd pose played out at once, in frames.
constexpr int kGestureFramesMax = 120;

// In these three tables the index is the crowd member's slot, so a smaller crowd fills the points
// from the front.
constexpr std::array<SPoint, kPlazaCrowdMax> kAroundMissionary = {{{170, 188},
                                                                   {222, 188},
                                                                   {180, 168},
                                                                   {218, 173},
                                                                   {172, 173},
                                                                   {202, 163},
                                                                   {154, 183},
                                                                   {210, 203},
                                                                   {182, 198},
                                                                   {227, 168}}};
constexpr std::array<SPoint, kPlazaCrowdMax> kCentre = {{{190, 179},
                                                         {228, 189},
                                                         {186, 189},
                                                         {224, 175},
                                                         {198, 173},
                                                         {218, 163},
                                                         {170, 183},
                                                         {226, 203},
                                                         {198, 198},
                                                         {243, 168}}};
// The points lie in pairs at equal distances from x 208, the middle between the two fighters: 176
// and 240 are 32 away, 272 and 144 are 64 away. A small crowd therefore still stands on both
// sides.
constexpr std::array<SPoint, kPlazaCrowdMax> kRing = {{{176, 175},
                                                       {240, 171},
                                                       {272, 175},
                                                       {144, 171},
                                                       {128, 183},
                                                       {288, 187},
                                                       {112, 191},
                                                       {304, 203},
                                                       {96, 195},
                                                       {320, 195}}};

// The edges themselves count as off the square. Figures start exactly on an edge, so callers test
// the position after a step: from the left edge a step of 2 already lands inside.
bool OffSquare(int x) {
    return x < kPlazaLeftEdge + 1 || x > kPlazaRightEdge - 1;
}

// Multiplies before dividing so that the last step lands exactly on the target. From x 208 to 288
// in 15 steps, step 7 gives 208 + 560 / 15 = 245; dividing first would advance 5 a step and stop
// at 283. The step count must not be 0.
SPoint Between(SPoint from, SPoint to, int step, int steps) {
    return {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

// Without a current town the condition counts as normal, so the crowd walks.
int PlazaTownCondition() {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetCondition() : kConditionNormal;
}

bool CrowdSuffers() {
    const int condition = PlazaTownCondition();
    return condition == kConditionPlague || condition == kConditionFamine;
}

}  // namespace

// Lets frames pass in the middle of a scripted move, with dispatch suspended until the return. On
// quitting it returns early; the callers' loops still run through their remaining steps, so
// figures reach their end positions without waiting.
void PassPlazaFrames(int frames) {
    SuspendDispatch suspend;
    for (int i = 0; i < frames && !IsQuitting(); ++i)
        ViewManager().StepFrame();
}

// A stall number out of range is clamped to the first or last stall instead of reading past the
// table. Stall 3 gives 368, 144, 448, 192.
SRect PlazaStallRect(int stall) {
    const int left =
        kStallLeft[static_cast<std::size_t>(std::clamp(stall, 0, kPlazaStallCount - 1))];
    return {left, kStallTop, left + 80, kStallTop + 48};
}

// ---- the crowd ----

CPlazaSylphid::~CPlazaSylphid() {
    // The qualified name makes plain that no override in a derived class is reached from a
    // destructor. When the screen is released, Stop has already run once by now, so it has to bear
    // a second call.
    CPlazaSylphid::Stop();
}

void CPlazaSylphid::Start() {
    const CTown* town = GetCurrentTown();
    // A town that wants some good draws the full crowd; otherwise there is one figure for each
    // open stall.
    crowd_ = town != nullptr && town->CountWanted() > 0 ? kPlazaCrowdMax : view_.GetStallCount();
    crowd_ = std::clamp(crowd_, 0, kPlazaCrowdMax);
    // Decides for the whole crowd between walking and standing. The gathering moves, Disperse and
    // RingAround do nothing while this is 0, and Gesture can change it later.
    walking_ = CrowdSuffers() ? 0 : 1;
    figures_.Create(crowd_);
    for (int i = 0; i < crowd_; ++i) {
        if (walking_ != 0) {
            NewWalker(i);
            SWalker& w = walkers_[static_cast<std::size_t>(i)];
            // Walkers crossing the square are already somewhere on it.
            if (w.targetY == positions_[static_cast<std::size_t>(i)].y)
                Place(i, {Random(kPlazaRightEdge), positions_[static_cast<std::size_t>(i)].y});
        } else {
            MakeStander(i);
        }
    }
    // The base class starts last, when the slots, walkers and positions are filled in.
    CSylphid::Start();
}

void CPlazaSylphid::Stop() {
    figures_.DeleteAll();
    crowd_ = 0;
    CSylphid::Stop();
}

// The position is stored even when the slot has no figure, so a walker's course goes on
// regardless. Crowd moves go through here because SortByDepth reads the stored position, not the
// sprite.
void CPlazaSylphid::Place(int i, SPoint at) {
    positions_[static_cast<std::size_t>(i)] = at;
    if (CCharacter* figure = figures_.GetSlot(i)) figure->ShowAt(at);
}

// Refills a slot with a newcomer on a random edge, at y 169 to 208. Two in three cross the square
// at their own height, marked by a target y equal to their y; the others head for a stall that is
// open.
void CPlazaSylphid::NewWalker(int i) {
    const int figureNumber = Random(2) == 0 ? 50 : 51;
    CCharacter* figure = figures_.SetSlot(i, figureNumber, screen_.GetLayer() + 5);
    const bool fromLeft = Random(2) == 0;
    const int y = 169 + Random(40);
    SWalker& w = walkers_[static_cast<std::size_t>(i)];
    w.state = fromLeft ? kRight : kLeft;
    if (Random(3) < 2) {
        w.targetX = fromLeft ? kPlazaRightEdge : kPlazaLeftEdge;
        w.targetY = y;
    } else {
        // The count is raised to at least 1 so that Random is not asked for a number out of none.
        w.targetX = PlazaStallRect(Random(std::max(view_.GetStallCount(), 1))).left;
        w.targetY = kPlazaStallY;
    }
    w.wait = 0;
    if (figure != nullptr) {
        figure->SetAction(kActionWalking);
        // Throughout the square, mirror 1 goes with facing right and 0 with facing left.
        figure->SetMirror(fromLeft ? 1 : 0);
    }
    Place(i, {fromLeft ? kPlazaLeftEdge : kPlazaRightEdge, y});
}

// Places a figure of a plague or famine town, which stays put. Slots 0 and 5 share a stall, but
// only even slots can take the spot close to it, so the two do not both stand there.
void CPlazaSylphid::MakeStander(int i) {
    const int figureNumber = Random(2) == 0 ? 50 : 51;
    CCharacter* figure = figures_.SetSlot(i, figureNumber, screen_.GetLayer() + 5);
    const int stallX = PlazaStallRect((i + 1) % kPlazaStallCount).left;
    SPoint at;
    // Three in four of the even slots stand close to the stall, 32 to 41 to the right of its left
    // edge. The rest spread over its width of 80 in a lower row, at y 198 to 202.
    if (i % 2 == 0 && Random(4) < 3) {
        at.x = stallX + 32 + Random(10);
        // The product is nonzero in 4 of 10 cases, so y 162 comes up somewhat less often than 164.
        at.y = Random(5) * Random(2) != 0 ? 162 : 164;
    } else {
        at.x = stallX + Random(80);
        at.y = 198 + Random(5);
    }
    walkers_[static_cast<std::size_t>(i)] = {kStanding, at.x, at.y, 0};
    if (figure != nullptr) {
        // The same suffering poses as in Gesture, which plays them again when the town is not
        // relieved.
        figure->SetAction(PlazaTownCondition() == kConditionPlague ? 28 : 26);
        figure->SetMirror(at.x < 240 ? 1 : 0);
    }
    Place(i, at);
}

// Moves one walker by 2 and returns 1 on a turn, an arrival or a replacement, which makes OnFrame
// sort the depths. A stall visitor goes sideways to the stall's x, up to it, waits, comes down to
// the walking line and leaves by a random edge.
int CPlazaSylphid::StepWalker(int i) {
    SWalker& w = walkers_[static_cast<std::size_t>(i)];
    SPoint at = positions_[static_cast<std::size_t>(i)];
    CCharacter* figure = figures_.GetSlot(i);
    int changed = 0;
    // Past the target x the walker turns up toward a stall or down toward the walking line.
    const auto turnAtTarget = [&] {
        w.state = at.y < w.targetY ? kDown : kUp;
        changed = 1;
    };
    switch (w.state) {
        case kUp:
            at.y -= 2;
            // Steps of 2 can pass the target by 1 when the distance is odd, so y is set back onto
            // it.
            if (at.y <= w.targetY) {
                at.y = w.targetY;
                w.wait = 10 + Random(10);
                if (figure != nullptr) figure->PauseAnimation();
                // The way back is set up before the wait begins. OnFrame counts the wait down and
                // resumes the animation, and the walker then simply carries on downward.
                w.state = kDown;
                w.targetX = Random(2) == 0 ? kPlazaLeftEdge : kPlazaRightEdge;
                w.targetY = kPlazaWalkY;
                changed = 1;
            }
            break;
        case kRight:
            at.x += 2;
            if (at.x >= w.targetX) turnAtTarget();
            break;
        case kDown:
            at.y += 2;
            if (at.y >= w.targetY) {
                at.y = w.targetY;
                // The target x was set to an edge at the stall, so this last leg leads off the
                // square.
                w.state = w.targetX < at.x ? kLeft : kRight;
                if (figure != nullptr) figure->SetMirror(w.state == kRight ? 1 : 0);
                changed = 1;
            }
            break;
        case kLeft:
            at.x -= 2;
            if (at.x <= w.targetX) turnAtTarget();
            break;
        default:
            return 0;
    }
    // Tested after the switch, so it overrides the turn that a crossing walker makes on reaching
    // its edge. Returning here also keeps the old position from overwriting the newcomer's.
    if (OffSquare(at.x)) {
        NewWalker(i);
        // Set after NewWalker, which clears the wait. It holds the newcomer at the edge for up to
        // 19 frames, so that replacements do not enter in step.
        walkers_[static_cast<std::size_t>(i)].wait = Random(20);
        return 1;
    }
    Place(i, at);
    return changed;
}

void CPlazaSylphid::OnFrame() {
    int changed = 0;
    for (int i = 0; i < crowd_; ++i) {
        SWalker& w = walkers_[static_cast<std::size_t>(i)];
        // Standing figures belong to the poses and scripted walks; stepping them here as well
        // would pull them away from their points.
        if (w.state == kStanding) continue;
        if (w.wait > 0) {
            if (--w.wait == 0)
                if (CCharacter* figure = figures_.GetSlot(i)) figure->ResumeAnimation();
            // The frame that ends the wait is still spent standing; the walker moves on the next
            // one.
            continue;
        }
        changed |= StepWalker(i);
    }
    if (passersAllowed_ != 0) StepPasserBy();
    // One sort after the loop serves however many walkers turned in this frame.
    if (changed != 0) screen_.SortByDepth();
}

// Without a passer-by, each frame has a chance of 1 in 1000 to bring one. A stopped passer-by has
// step 0 and stays until its direction is set again or it is removed.
void CPlazaSylphid::StepPasserBy() {
    CCharacterPushButton* passer = screen_.GetPasserBy();
    if (passer == nullptr) {
        if (Random(1000) == 0) BringPasserBy();
        return;
    }
    const int step = passerDirection_ == kWalksRight ? 4 : passerDirection_ == kWalksLeft ? -4 : 0;
    if (step == 0) return;
    const SPoint at = screen_.GetPasserByPosition();
    // Looks at the next position and removes the passer-by before it would step onto the edge.
    if (OffSquare(at.x + step)) {
        screen_.RemovePasserBy();
        return;
    }
    passer->MoveTo({at.x + step, at.y});
}

void CPlazaSylphid::BringPasserBy() {
    const bool fromLeft = Random(2) == 0;
    static constexpr std::array<int, 4> kFigures = {50, 51, 48, 49};
    passerFigure_ = kFigures[static_cast<std::size_t>(Random(4))];
    passerPerson_ = PasserByPerson(passerFigure_);
    passerDirection_ = fromLeft ? kWalksRight : kWalksLeft;
    screen_.ShowPasserBy(passerFigure_, {fromLeft ? kPlazaLeftEdge : kPlazaRightEdge, kPlazaWalkY},
                         fromLeft ? 1 : 0);
    // The mark belongs to the previous passer-by, so a new one starts as not yet spoken to.
    spokenTo_ = 0;
    screen_.SortByDepth();
}

// Walks the first n members to their points together, in 15 frames, and returns when they are
// there. They remain in the standing state until Disperse sends them off. The points must not be
// empty, since the index wraps by their number.
void CPlazaSylphid::WalkCrowdTo(std::span<const SPoint> points, int n) {
    n = std::min(n, crowd_);
    std::array<SPoint, kPlazaCrowdMax> from{};
    for (int i = 0; i < n; ++i) {
        // Standing first, so that the frame step leaves them to this walk.
        walkers_[static_cast<std::size_t>(i)].state = kStanding;
        // The starting points are copied because Place overwrites the positions during the walk,
        // and Between needs a fixed start.
        from[static_cast<std::size_t>(i)] = positions_[static_cast<std::size_t>(i)];
        if (CCharacter* figure = figures_.GetSlot(i)) {
            figure->SetAction(kActionWalking);
            const SPoint to = points[static_cast<std::size_t>(i) % points.size()];
            if (to.x != from[static_cast<std::size_t>(i)].x)
                figure->SetMirror(to.x > from[static_cast<std::size_t>(i)].x ? 1 : 0);
        }
    }
    constexpr int kSteps = 15;
    for (int step = 1; step <= kSteps; ++step) {
        for (int i = 0; i < n; ++i)
            Place(i, Between(from[static_cast<std::size_t>(i)],
                             points[static_cast<std::size_t>(i) % points.size()], step, kSteps));
        PassPlazaFrames(1);
    }
}

void CPlazaSylphid::Gather(std::span<const SPoint> points, bool half) {
    // Half of 5 is 2, and a crowd of 1 still sends its one member. With an empty crowd the 1 is
    // cut back to 0 in WalkCrowdTo and in the loop below.
    const int n = half ? std::max(crowd_ / 2, 1) : crowd_;
    WalkCrowdTo(points, n);
    for (int i = 0; i < std::min(n, crowd_); ++i) {
        walkers_[static_cast<std::size_t>(i)].wait = 1 + Random(15);
        if (CCharacter* figure = figures_.GetSlot(i)) {
            figure->SetAction(kActionStanding);
            figure->SetMirror(i % 2);
        }
    }
    screen_.SortByDepth();
}

// Like the next two moves, this leaves a standing crowd where it is: the sick and hungry do not
// come over.
void CPlazaSylphid::GatherAroundMissionary() {
    if (walking_ != 0) Gather(kAroundMissionary, false);
}

void CPlazaSylphid::GatherToCentre() {
    if (walking_ != 0) Gather(kCentre, false);
}

void CPlazaSylphid::GatherHalfToCentre() {
    if (walking_ != 0) Gather(kCentre, true);
}

// Turns the members into crossing walkers from where they stand: the target y is their own y and
// the target x an edge. Once they reach it, StepWalker replaces them with newcomers, which brings
// back the usual traffic.
void CPlazaSylphid::Disperse() {
    if (walking_ == 0) return;
    for (int i = 0; i < crowd_; ++i) {
        const bool right = Random(2) == 0;
        walkers_[static_cast<std::size_t>(i)] = {right ? kRight : kLeft,
                                                 right ? kPlazaRightEdge : kPlazaLeftEdge,
                                                 positions_[static_cast<std::size_t>(i)].y, 0};
        if (CCharacter* figure = figures_.GetSlot(i)) {
            figure->SetAction(kActionWalking);
            figure->SetMirror(right ? 1 : 0);
        }
    }
}

void CPlazaSylphid::RingAround() {
    if (walking_ == 0) return;
    WalkCrowdTo(kRing, crowd_);
    for (int i = 0; i < crowd_; ++i)
        if (CCharacter* figure = figures_.GetSlot(i)) {
            figure->SetAction(kActionCheering);
            // 208 is the middle of the ring, so both sides look inward at the fight.
            figure->SetMirror(positions_[static_cast<std::size_t>(i)].x < 208 ? 1 : 0);
        }
    screen_.SortByDepth();
}

// The condition is read at the time of the call, so relief has to be shown while the town still
// has its plague or famine. After a cure this returns at once, with no pose and with the crowd
// still marked as standing.
void CPlazaSylphid::Gesture(int relieved) {
    const int condition = PlazaTownCondition();
    if (condition != kConditionPlague && condition != kConditionFamine) return;
    const bool plague = condition == kConditionPlague;
    const int action = relieved != 0 ? (plague ? 27 : 25) : (plague ? 28 : 26);
    int frames = 1;
    for (int i = 0; i < crowd_; ++i)
        if (CCharacter* figure = figures_.GetSlot(i)) {
            figure->SetAction(action);
            // One pass of a pose takes its picture count times the ticks for each: 8 pictures at 5
            // ticks are 40 frames. The longest one sets the wait, up to the limit.
            frames = std::max(frames, figure->GetSequenceLength() * figure->GetTicksPerFrame());
        }
    PassPlazaFrames(std::min(frames, kGestureFramesMax));
    // Set after the pose. A relieved crowd can gather and disperse from now on, but its members
    // stay in place until such a move is called.
    walking_ = relieved != 0 ? 1 : 0;
}

// ---- the screen ----

CPlazaScreen::~CPlazaScreen() {
    CPlazaScreen::Release();
}

// Builds the square from back to front: background at layer + 2, figures from + 4, foreground at +
// 16, overlay at + 17. It returns 1 even when pictures are missing.
int CPlazaScreen::Create(CPlazaView& view, std::uint32_t layer) {
    view_ = &view;
    layer_ = layer;
    const int set = PlazaCultureSet();
    overlay_ = std::make_unique<CSurfaceSprite>();
    if (overlay_->Create(SSize{kOverlayRect.Width(), kOverlayRect.Height()})) {
        const std::uint32_t key = overlay_->ColorToPixel(kMagenta);
        // Filled before the frame is loaded, so the corner pixel used for the colour key is
        // defined even if loading fails; the overlay is then one plain key colour.
        overlay_->FillRect(nullptr, key);
        CSurface frame;
        if (frame.LoadIndexedImage(kPlazaPack, kFrameEntry, kFrameEntry, false))
            overlay_->CopySurface(&frame, nullptr, nullptr);
        overlay_->SetColorKey(overlay_->MatchColor({0, 0}, -1));
        overlay_->Show(kOverlayRect, layer + 17);
    }
    const auto picture = [&](int entry, std::uint32_t at) {
        auto sprite = std::make_unique<CSurfaceSprite>();
        // A picture missing from the pack leaves its part of the square undrawn.
        if (sprite->LoadIndexedImage(kPlazaPack, entry, entry, false)) {
            sprite->SetColorKey(sprite->MatchColor({0, 0}, -1));
            sprite->Show(kSquareRect, at);
        }
        return sprite;
    };
    background_ = picture(kFirstBackgroundEntry + set, layer + 2);
    foreground_ = picture(kForegroundEntry, layer + 16);
    const int heroFigure = GetPersonFigure(PlayerNumber());
    hero_.SetFigure(heroFigure, layer + 4);
    // The hero waits at the right edge, from where WalkIn brings him onto the square.
    PlaceHero({kPlazaRightEdge, kPlazaWalkY});
    heroPicture_ = std::make_unique<CBitmap>();
    if (!heroPicture_->LoadPackBitmap(RingStrings().Format(kFigurePack, GetFigureFile(heroFigure)),
                                      kHeroPictureEntry))
        heroPicture_.reset();
    // The crowd comes last because its frame step calls back into this screen for the passer-by
    // and the depth order.
    crowd_ = std::make_unique<CPlazaSylphid>(view, *this);
    crowd_->Start();
    return 1;
}

// The crowd goes first, since its frame step uses the figures removed below. The pointers are
// tested and reset, so a second call, such as the destructor's after an explicit Release, finds
// nothing left to take down.
void CPlazaScreen::Release() {
    if (crowd_) crowd_->Stop();
    crowd_.reset();
    RemovePasserBy();
    if (blocker_) blocker_->Detach();
    blocker_.reset();
    for (auto* figure : {missionary_.get(), visitor_.get()})
        if (figure != nullptr) figure->ClearFigure();
    missionary_.reset();
    visitor_.reset();
    hero_.ClearFigure();
    for (auto* sprite : {overlay_.get(), background_.get(), foreground_.get()})
        if (sprite != nullptr) sprite->Hide();
    overlay_.reset();
    background_.reset();
    foreground_.reset();
    view_ = nullptr;
}

// A figure lower on the square has the larger y and is drawn over those above it. The visitor is
// not sorted and keeps the layer it was shown with.
void CPlazaScreen::SortByDepth() {
    struct SFigure {
        int y;
        CSprite* sprite;
    };
    std::vector<SFigure> figures;
    figures.push_back({heroAt_.y, &hero_});
    if (crowd_)
        for (int i = 0; i < crowd_->GetCrowdSize(); ++i)
            if (CCharacter* figure = crowd_->GetFigure(i))
                figures.push_back({crowd_->GetPosition(i).y, figure});
    if (passerBy_) figures.push_back({GetPasserByPosition().y, &passerBy_->GetCharacter()});
    // Stable, so figures at the same y keep the order hero, crowd, passer-by and do not flicker
    // between sorts.
    std::stable_sort(figures.begin(), figures.end(),
                     [](const SFigure& a, const SFigure& b) { return a.y < b.y; });
    // The hero, ten crowd figures and a passer-by take layers + 4 to + 15, just below the
    // foreground at + 16. One more sorted figure would reach the foreground's layer.
    std::uint32_t layer = layer_ + 4;
    for (const SFigure& f : figures)
        f.sprite->SetLayer(layer++);
    if (missionary_) missionary_->SetLayer(hero_.GetLayer());
}

// The stored place and the sprite have to change together: walks start from heroAt_ and the depth
// order reads it.
void CPlazaScreen::PlaceHero(SPoint at) {
    heroAt_ = at;
    hero_.ShowAt(at);
}

// Turns the hero and paints his own picture over the figure's surface. If the picture or a fitting
// surface is missing, the walking figure stays as it is.
void CPlazaScreen::FaceHero(int mirror) {
    hero_.SetAction(kActionWalking);
    hero_.SetMirror(mirror);
    CSurfaceBase* base = hero_.GetSurface();
    auto* sheet = dynamic_cast<CSurface*>(base);
    if (heroPicture_ == nullptr || sheet == nullptr) return;
    // The picture without its first columns, turned as the figure faces.
    CSurface picture;
    if (!picture.CreateFromBitmap(*heroPicture_, mirror != 0)) return;
    const int width = picture.GetWidth() - kHeroPictureSkip;
    if (width <= 0) return;
    // Mirroring moves the unwanted 13 columns to the right side, so the cut changes sides. A
    // picture 45 wide gives columns 0 to 31 when mirrored and 13 to 44 otherwise, both copied to x
    // 0.
    const SRect from = mirror != 0
                           ? SRect{0, 0, width, picture.GetHeight()}
                           : SRect{kHeroPictureSkip, 0, picture.GetWidth(), picture.GetHeight()};
    const SRect to{0, 0, width, picture.GetHeight()};
    // Clears the previous drawing, which would otherwise show around the new picture.
    sheet->FillRect(nullptr, sheet->ColorToPixel(kMagenta));
    sheet->CopySurface(&picture, &to, &from);
    sheet->SetColorKey(sheet->MatchColor({0, 0}, -1));
    hero_.Invalidate();
}

// Returns once the figure stands at the target. A purely vertical move keeps the facing. Only the
// hero's stored place is updated here; callers that move another figure record its new place
// themselves.
void CPlazaScreen::MoveFigure(CCharacter& figure, SPoint from, SPoint to, int frames) {
    if (to.x != from.x) figure.SetMirror(to.x > from.x ? 1 : 0);
    for (int step = 1; step <= frames; ++step) {
        const SPoint at = Between(from, to, step, frames);
        if (&figure == &hero_) heroAt_ = at;
        figure.ShowAt(at);
        PassPlazaFrames(1);
    }
}

// The points are passed by value, so a caller can give heroAt_ as the start although it changes
// with each step.
void CPlazaScreen::MoveHero(SPoint from, SPoint to, int frames) {
    FaceHero(to.x == from.x ? hero_.GetMirror() : (to.x > from.x ? 1 : 0));
    MoveFigure(hero_, from, to, frames);
}

void CPlazaScreen::WalkIn() {
    // Walks go in straight legs: first onto the walking line, then sideways along it. The second
    // call reads heroAt_ again and so starts where the first leg ended.
    if (heroAt_.y != kPlazaWalkY) MoveHero(heroAt_, {heroAt_.x, kPlazaWalkY}, 7);
    MoveHero(heroAt_, {PlazaStallRect(0).left, kPlazaWalkY}, 7);
    hero_.SetAction(kActionStanding);
}

void CPlazaScreen::WalkOut() {
    if (heroAt_.y != kPlazaWalkY) MoveHero(heroAt_, {heroAt_.x, kPlazaWalkY}, 7);
    MoveHero(heroAt_, {kPlazaLeftEdge, kPlazaWalkY}, 7);
}

// From another stall this takes 7 frames down, 15 across and 7 up. A hero already at the stall
// does not move.
void CPlazaScreen::WalkToStall(int stall) {
    const int x = PlazaStallRect(stall).left;
    if (heroAt_.x == x && heroAt_.y == kPlazaStallY) return;
    if (heroAt_.y != kPlazaWalkY) MoveHero(heroAt_, {heroAt_.x, kPlazaWalkY}, 7);
    MoveHero(heroAt_, {x, kPlazaWalkY}, 15);
    MoveHero(heroAt_, {x, kPlazaStallY}, 7);
    hero_.SetAction(kActionStanding);
}

// Gives the origin when there is no passer-by, so callers check for one first.
SPoint CPlazaScreen::GetPasserByPosition() const {
    return passerBy_ ? passerBy_->GetScreenPosition() : SPoint{};
}

void CPlazaScreen::ApproachPasserBy() {
    if (!passerBy_ || !crowd_) return;
    // Read before the stop, which overwrites it; the hero needs it to step in front of the
    // passer-by and not behind.
    const int direction = crowd_->GetPasserByDirection();
    crowd_->SetPasserByDirection(CPlazaSylphid::kStopped);
    passerBy_->GetCharacter().SetAction(kActionStanding);
    const SPoint at = GetPasserByPosition();
    if (heroAt_.y != at.y) MoveHero(heroAt_, {heroAt_.x, at.y}, 7);
    // A passer-by at x 200 walking left is met at 176, and the hero then faces right, so the two
    // look at each other.
    const int ahead = direction == CPlazaSylphid::kWalksLeft ? at.x - 24 : at.x + 24;
    MoveHero(heroAt_, {ahead, at.y}, 7);
    FaceHero(ahead < at.x ? 1 : 0);
    hero_.SetAction(kActionStanding);
}

void CPlazaScreen::ShowFigureAt(CCharacter& figure, int figureNumber, std::uint32_t layer,
                                SPoint at, int mirror) {
    figure.SetFigure(figureNumber, layer);
    figure.SetAction(kActionStanding);
    figure.SetMirror(mirror);
    figure.ShowAt(at);
}

void CPlazaScreen::ShowMissionary() {
    missionary_ = std::make_unique<CCharacter>();
    // Just left of x 208, where WalkIn stops the hero, and facing right toward him.
    missionaryAt_ = {192, kPlazaWalkY};
    ShowFigureAt(*missionary_, kMissionaryFigure, layer_ + 4, missionaryAt_, 1);
}

void CPlazaScreen::ShowPasserBy(int figure, SPoint at, int mirror) {
    // There is one passer-by at a time; the old one is taken out of the view before its pointer is
    // replaced.
    RemovePasserBy();
    if (view_ == nullptr) return;
    passerBy_ = std::make_unique<CCharacterPushButton>();
    passerBy_->Create(at, figure, layer_ + 4, kPasserById, view_);
    passerBy_->GetCharacter().SetAction(kActionWalking);
    passerBy_->GetCharacter().SetMirror(mirror);
    passerBy_->ActivateView();
}

void CPlazaScreen::RemovePasserBy() {
    if (!passerBy_) return;
    passerBy_->DeactivateView();
    passerBy_->Detach();
    passerBy_.reset();
}

// ---- the stage of the rules ----

void CPlazaScreen::GatherToCentre() {
    if (crowd_) crowd_->GatherToCentre();
}

void CPlazaScreen::GatherHalfToCentre() {
    if (crowd_) crowd_->GatherHalfToCentre();
}

void CPlazaScreen::Disperse() {
    if (crowd_) crowd_->Disperse();
}

void CPlazaScreen::Gesture(int relieved) {
    if (crowd_) crowd_->Gesture(relieved);
}

// Needs ShowMissionary first. The figure is gone afterwards, so a second call does nothing.
void CPlazaScreen::MissionaryLeaves(SPoint exit) {
    if (!missionary_) return;
    missionary_->SetAction(kActionWalking);
    MoveFigure(*missionary_, missionaryAt_, exit, 30);
    missionary_->ClearFigure();
    missionary_.reset();
}

void CPlazaScreen::ClientArrives(int figure) {
    visitor_ = std::make_unique<CCharacter>();
    visitorAt_ = {kPlazaLeftEdge, kPlazaWalkY};
    ShowFigureAt(*visitor_, figure, 18, visitorAt_, 1);
    visitor_->SetAction(kActionWalking);
    MoveFigure(*visitor_, visitorAt_, {192, kPlazaWalkY}, 30);
    // MoveFigure does not record the visitor's place, and ClientLeaves starts its walk from here.
    visitorAt_ = {192, kPlazaWalkY};
    visitor_->SetAction(kActionStanding);
}

void CPlazaScreen::ClientLeaves() {
    if (!visitor_) return;
    visitor_->SetAction(kActionWalking);
    MoveFigure(*visitor_, visitorAt_, {kPlazaLeftEdge, kPlazaWalkY}, 30);
    visitor_->ClearFigure();
    visitor_.reset();
}

void CPlazaScreen::BrawlBegins() {
    // Stays active through the whole brawl until BrawlEnds takes it down, so the two calls belong
    // together. Release drops it if the screen closes in between.
    blocker_ = std::make_unique<CDummyTopView>();
    blocker_->Create(0, nullptr);
    blocker_->ActivateView();
    if (!passerBy_) return;
    // Stopped first, because the frames passed below would otherwise let the crowd's step walk the
    // passer-by away and remove the figure in use here.
    if (crowd_) crowd_->SetPasserByDirection(CPlazaSylphid::kStopped);
    // The passer-by turns into the rowdy in a flicker.
    CCharacter& figure = passerBy_->GetCharacter();
    const int mirror = figure.GetMirror();
    const SPoint at = GetPasserByPosition();
    const int was = figure.GetFigure();
    for (int frame = 0; frame < 32; ++frame) {
        if (frame % 4 == 0) {
            // Changes every 4 frames: rowdy at 0, 8, 16 and 24, the old figure at 4, 12, 20 and
            // 28. The flicker thus ends on the old figure, and the rowdy is set once more after
            // the loop.
            figure.SetFigure((frame / 4) % 2 == 0 ? kRowdyFigure : was, figure.GetLayer());
            figure.SetAction(kActionStanding);
            figure.SetMirror(mirror);
            figure.ShowAt(at);
        }
        PassPlazaFrames(1);
    }
    figure.SetFigure(kRowdyFigure, figure.GetLayer());
    figure.SetAction(kActionStanding);
    figure.SetMirror(mirror);
    figure.ShowAt(at);
}

void CPlazaScreen::FighterArrives(int person) {
    // The hero gives up his place to the fighter: from x 224 he steps back to 192, and the fighter
    // stops at 224.
    MoveHero(heroAt_, {heroAt_.x - 32, heroAt_.y}, 8);
    hero_.SetAction(kActionStanding);
    visitor_ = std::make_unique<CCharacter>();
    visitorAt_ = {kPlazaRightEdge, kPlazaWalkY};
    ShowFigureAt(*visitor_, GetPersonFigure(person), layer_ + 4, visitorAt_, 0);
    visitor_->SetAction(kActionWalking);
    const SPoint beside{heroAt_.x + 32, heroAt_.y};
    MoveFigure(*visitor_, visitorAt_, beside, 30);
    visitorAt_ = beside;
    visitor_->SetAction(kActionStanding);
    visitor_->SetMirror(hero_.GetMirror());
}

// The fighter is the visitor when one is asked for and present, otherwise the hero. He and the
// rowdy walk in the same loop, so they arrive together at 220 and 196, on either side of the
// ring's middle.
void CPlazaScreen::FightersFaceOff(bool separateFighter) {
    CCharacter& fighter = separateFighter && visitor_ ? *visitor_ : hero_;
    const SPoint from = separateFighter && visitor_ ? visitorAt_ : heroAt_;
    if (passerBy_) {
        passerBy_->GetCharacter().SetAction(kActionWalking);
        fighter.SetAction(kActionWalking);
        const SPoint rowdyFrom = GetPasserByPosition();
        for (int step = 1; step <= 15; ++step) {
            const SPoint at = Between(from, {220, kPlazaWalkY}, step, 15);
            fighter.ShowAt(at);
            if (&fighter == &hero_) heroAt_ = at;
            passerBy_->MoveTo(Between(rowdyFrom, {196, kPlazaWalkY}, step, 15));
            PassPlazaFrames(1);
        }
        passerBy_->GetCharacter().SetAction(kActionFighting);
        passerBy_->GetCharacter().SetMirror(1);
    }
    if (separateFighter && visitor_) {
        visitorAt_ = {220, kPlazaWalkY};
        // With a separate fighter the hero is set among the onlookers in one jump, without a walk.
        PlaceHero({208, 171});
        hero_.SetAction(kActionWatching);
    }
    fighter.SetAction(kActionFighting);
    fighter.SetMirror(0);
    if (crowd_) crowd_->RingAround();
    // RingAround sorts too, but returns early for a standing crowd, so the fighters' new places
    // are sorted here in that case.
    SortByDepth();
}

void CPlazaScreen::PlayRound(bool fighterHits) {
    // Any visitor present is taken for the fighter, so the commission's client must have left
    // before a round is played.
    CCharacter& fighter = visitor_ ? *visitor_ : hero_;
    CCharacter* rowdy = passerBy_ ? &passerBy_->GetCharacter() : nullptr;
    // Both return to the fighting pose, which clears the hit pose and the stopped strike of the
    // round before.
    fighter.SetAction(kActionFighting);
    if (rowdy != nullptr) rowdy->SetAction(kActionFighting);
    PassPlazaFrames(24);
    GetPresenter().PlayEffect(kRoundEffect, 0, 0);
    PassPlazaFrames(9);
    CCharacter* hit = fighterHits ? rowdy : &fighter;
    CCharacter* striker = fighterHits ? &fighter : rowdy;
    if (hit != nullptr) hit->SetAction(kActionHit);
    // The striker is given a stop frame while the other plays the hit pose. The blow's sound
    // follows 24 frames later, and the whole round takes 57 frames.
    if (striker != nullptr) striker->SetStopFrame(kHitStopFrame);
    PassPlazaFrames(24);
    GetPresenter().PlayEffect(kBlowEffect, 0, 0);
}

void CPlazaScreen::BrawlEnds(bool separateFighter) {
    if (separateFighter && visitor_) {
        visitor_->SetAction(kActionWalking);
        MoveFigure(*visitor_, visitorAt_, {kPlazaRightEdge, kPlazaWalkY}, 15);
        visitor_->ClearFigure();
        visitor_.reset();
    }
    hero_.SetAction(kActionStanding);
    // Sends the ring back to walking; without this the members would stay in the standing state,
    // cheering.
    if (crowd_) crowd_->Disperse();
    // The blocker goes last, when the fighter has walked off, so it covers the closing walk as
    // well.
    if (blocker_) {
        blocker_->DeactivateView();
        blocker_->Detach();
        blocker_.reset();
    }
}

}  // namespace nv7

#endif
