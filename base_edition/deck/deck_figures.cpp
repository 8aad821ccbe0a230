/*
 * Animates the standing figures, their markers and the mice on the deck as sprites cut from
 * vertical frame sheets. The pose table gives a figure its frame sequence and timing; SetPose
 * loads the picture and hands the sequence to CDeckAnimeSprite, whose Update moves the source
 * rectangle from frame to frame. The managers keep sprites and cabin positions in parallel arrays,
 * and PlaceFigures or PlaceMice turns positions into screen places through the ship view. A figure
 * is added, posed, then placed, and placed again after a scroll. Sprites draw through the borrowed
 * surface_, which must be renewed or cleared when its owner replaces or drops the picture.
 */
#include "base_edition/deck/deck_figures.h"

#include <algorithm>

#include "base_edition/deck/deck_crew.h"
#include "base_edition/deck/deck_ship_view.h"
#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

// A repeated number holds its frame longer: at 6 ticks a step, kP5 shows frame 1 for six steps, or
// 36 ticks. kPoses keeps spans into these arrays, so they must live as long as the table.
constexpr int kP0[] = {0};
constexpr int kP1[] = {0, 1, 2, 3};
constexpr int kP2[] = {0, 1, 2, 3, 2, 1};
constexpr int kP5[] = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3};
constexpr int kP6[] = {0, 1, 2, 3, 4, 5, 5, 3, 2, 1};
constexpr int kP7[] = {0, 1, 2, 2, 3, 4, 5, 5, 4, 0, 0};
constexpr int kP8[] = {0, 1, 2, 3, 4, 5, 5, 5, 5};
constexpr int kP12[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
constexpr int kP13[] = {0, 1, 2, 1, 2, 3, 4};
constexpr int kP14[] = {0, 1, 2, 3, 2, 1, 0};
constexpr int kP16[] = {0, 1, 2, 3, 4, 5};
constexpr int kP19[] = {2, 3, 4, 5};

// The fields are ticks per step, sequence, loop and frames in the sheet. A sequence must stay
// below its frame count, or ShowSheetFrame blanks the step. Poses 0 and 17 do not loop, so
// IsAnimationOver can become true for them.
const std::array<SDeckPose, kPoseCount> kPoses{{
    {1, kP0, false, 1}, {6, kP1, true, 4},  {6, kP2, true, 4},  {6, kP1, true, 4},
    {6, kP1, true, 4},  {6, kP5, true, 4},  {6, kP6, true, 6},  {6, kP7, true, 6},
    {6, kP8, true, 6},  {4, kP1, true, 4},  {4, kP1, true, 4},  {4, kP1, true, 4},
    {6, kP12, true, 6}, {6, kP13, true, 5}, {6, kP14, true, 4}, {5, kP1, true, 4},
    {3, kP16, true, 6}, {4, kP0, false, 1}, {5, kP16, true, 8}, {6, kP19, true, 6},
}};

// The marker sheet's phases and the placement mode of each phase's first three steps.
struct SMarkerPhaseRecord {
    int ticks;
    std::array<int, 3> frames;
    // Steps in use. The unused places of frames hold 0, which is itself a frame of the sheet and
    // must not be played by mistake.
    int count;
    bool loop;
    std::array<int, 3> modes;
};
// Bit p of a marker's mask picks record p. Record 6 does not loop, and the marker's Update leaves
// a phase only if it loops, so a marker that reaches it stays there.
constexpr std::array<SMarkerPhaseRecord, 8> kMarkerPhases{{
    {15, {0, 1}, 2, true, {0, 1, 0}},
    {10, {2, 3}, 2, true, {0, 1, 0}},
    {10, {4, 5}, 2, true, {0, 1, 0}},
    {15, {6, 7}, 2, true, {0, 1, 0}},
    {5, {8, 9}, 2, true, {0, 1, 0}},
    {5, {10, 11, 12}, 3, true, {2, 0, 3}},
    {1, {13}, 1, false, {3, 0, 0}},
    {10, {14, 15}, 2, true, {0, 1, 0}},
}};
constexpr int kMarkerPicture = 50;
constexpr int kMarkerSide = 12;
constexpr int kMarkerSheetFrames = 16;
constexpr int kMouseWidth = 56;
constexpr int kMouseHeight = 32;
constexpr int kMouseFrames[] = {0, 1, 2, 3, 4};

// Divides the sheet evenly: 192 rows over 16 marker frames give 12. A null surface or a frame
// count of 0 answers 0, which ShowSheetFrame takes as nothing to draw.
int FrameHeightOf(const CSurfaceBase* surface, int sheetFrames) {
    return surface != nullptr && sheetFrames > 0 ? surface->GetHeight() / sheetFrames : 0;
}

}  // namespace

const SDeckPose& GetPoseRecord(int pose) {
    // The range is checked before the cast, since a negative pose would become a huge index.
    return kPoses[static_cast<std::size_t>(pose >= 0 && pose < kPoseCount ? pose : 0)];
}

int GetPoseSheetFrames(int pose) {
    return GetPoseRecord(pose).sheetFrames;
}

int GetPoseLength(int pose) {
    const SDeckPose& record = GetPoseRecord(pose);
    // Repeated frames count as steps: pose 7 has 11 steps of 6 ticks, so 66.
    return record.ticks * static_cast<int>(record.frames.size());
}

int GetPoseWidth(int pose) {
    return pose == 18 ? 56 : 48;
}

// The answers run from 0 to 14, so SetPose reaches poses 15 to 19 only when its caller names them.
// Kinds 9 to 11 fall to the default.
int PostPoseOfCabinKind(int kind) {
    switch (kind) {
        case 0:
            return 3;
        case 1:
            return 5;
        case 2:
            return 13;
        case 3:
            return 2;
        case 4:
            return 4;
        case 5:
        case 6:
        case 19:
        case 20:
            return 1;
        case 7:
            return 6;
        case 8:
            return 7;
        case 12:
        case 16:
            return 14;
        case 13:
            return 11;
        case 14:
            return 9;
        case 15:
            return 10;
        case 17:
            return 12;
        case 18:
            return 8;
        default:
            return 0;
    }
}

// Figures 0-23 have 20 consecutive pictures, one per pose: figure 3 in pose 5 is 3 * 20 + 5 = 65,
// and the last is 23 * 20 + 19 = 479. From 480 on, a pose without its own sheet falls back to the
// group's first picture, while its frame sequence stays that of the pose.
int DeckFigurePicture(int figure, int pose) {
    if (figure >= 0 && figure <= 23)
        return pose >= 1 && pose <= 19 ? figure * 20 + pose : figure * 20;
    if (figure == 24) {
        switch (pose) {
            case 10:
                return 481;
            case 14:
                return 482;
            case 15:
                return 483;
            case 16:
                return 484;
            case 17:
                return 485;
            default:
                return 480;
        }
    }
    // The remaining groups tell only pose 19 apart. Their numbers end at 491, just below
    // kMouseSheet.
    if (figure == 148) return pose == 19 ? 487 : 486;
    if ((figure >= 25 && figure <= 70) || figure == 150) return pose == 19 ? 491 : 490;
    return pose == 19 ? 489 : 488;
}

// --- CDeckAnimeSprite ---

void CDeckAnimeSprite::SetAnimation(int delay, std::span<const int> frames, bool loop) {
    // Shows the first step at once, so the surface, the sheet's frame count and the source width
    // must already be set. The frames are copied, so the caller's span need not outlive the call.
    delay_ = delay;
    loop_ = loop;
    frames_.assign(frames.begin(), frames.end());
    tick_ = 0;
    index_ = 0;
    if (!frames_.empty()) ShowSheetFrame(frames_[0]);
}

void CDeckAnimeSprite::ShowSheetFrame(int frame) {
    // The frame height the sheet is meant to have; a sheet shorter than the pose asks for has
    // no picture for its missing frames, which then draw nothing.
    const int height = frameHeight_ > 0 ? frameHeight_ : FrameHeightOf(surface_, sheetFrames_);
    const SRect& source = GetSourceRect();
    if (surface_ == nullptr || height <= 0 || frame < 0 || frame >= sheetFrames_ ||
        (frame + 1) * height > surface_->GetHeight()) {
        // Zero rows make the source empty, while the sides are kept for the next frame that
        // exists.
        SetSourceRect({source.left, 0, source.right, 0});
        return;
    }
    // Only the rows change, so a cut at the window's side made by ClipTo lasts through the
    // following frames.
    SetSourceRect({source.left, frame * height, source.right, (frame + 1) * height});
}

void CDeckAnimeSprite::Update() {
    if (frames_.empty()) return;
    // A finished one-shot is marked by a tick count above delay times steps, which a running one
    // does not reach. Pose 17 has one step of 4 ticks: the fourth Update sets tick_ to 4 * 1 + 1 =
    // 5, and IsAnimationOver tests the same bound.
    if (!loop_ && tick_ > delay_ * Count()) return;
    if (++tick_ < delay_) return;
    tick_ = 0;
    if (++index_ >= Count()) {
        if (loop_) {
            index_ = 0;
        } else {
            // Back to the last step, so that a one-shot keeps its final frame on show.
            index_ = Count() - 1;
            tick_ = delay_ * Count() + 1;
        }
    }
    ShowSheetFrame(frames_[static_cast<std::size_t>(index_)]);
}

void CDeckAnimeSprite::Show(const SRect& rect, std::uint32_t layer) {
    CModelFlatSprite::Show(rect, layer, nullptr);
}

void CDeckAnimeSprite::ReleaseAnimation() {
    frames_.clear();
    Hide();
}

// Cuts screen and source by the same amounts, so the picture does not shift: a figure 48 wide at x
// 0, in a window starting at 16, is drawn at 16 to 48 from source columns 16 to 48. Pass the full,
// uncut rectangle each time.
void CDeckAnimeSprite::ClipTo(const SRect& window, const SRect& rect) {
    const SRect cut{std::max(rect.left, window.left), std::max(rect.top, window.top),
                    std::min(rect.right, window.right), std::min(rect.bottom, window.bottom)};
    SetRect(cut);
    // Rounds down to the top of the current frame, so that earlier cuts do not add up: a source
    // top of 106 goes back to 96. This counts on frames of kFigureHeight rows, which the mice do
    // not have.
    const int frameTop = GetSourceRect().top / kFigureHeight * kFigureHeight;
    const int left = cut.left - rect.left;
    const int top = frameTop + (cut.top - rect.top);
    SetSourceRect({left, top, left + std::max(0, cut.Width()), top + std::max(0, cut.Height())});
}

// --- CDeckMarkerAnimeSprite ---

int CDeckMarkerAnimeSprite::Create(int lifetime, int phaseMask, SPoint anchor,
                                   std::uint32_t layer) {
    own_ = LoadDeckPicture(kDeckScreenPack, kMarkerPicture);
    surface_ = own_.get();
    phase_ = step_ = stepTick_ = age_ = 0;
    lifetime_ = lifetime;
    phases_.clear();
    modes_.clear();
    for (int p = 0; p < 8; ++p) {
        // Mask 0x21 takes records 0 and 5, in that order. phases_ and modes_ are filled side by
        // side, so phase_ indexes both.
        if ((phaseMask >> p & 1) == 0) continue;
        const SMarkerPhaseRecord& record = kMarkerPhases[static_cast<std::size_t>(p)];
        phases_.push_back(
            {record.ticks,
             std::vector<int>(record.frames.begin(), record.frames.begin() + record.count),
             record.loop});
        modes_.push_back(record.modes);
    }
    CModelFlatSprite::Show({anchor.x, anchor.y, anchor.x + kMarkerSide, anchor.y + kMarkerSide},
                           layer, nullptr);
    // The frame count and the source width must be set before StartPhase, which shows the first
    // frame from them.
    sheetFrames_ = kMarkerSheetFrames;
    SetSourceRect({0, 0, kMarkerSide, kMarkerSide});
    anchor_ = anchor;
    // With no phase chosen there is nothing for phase_ to index, so the marker is hidden and the
    // answer is 0.
    if (phases_.empty()) {
        ReleaseAnimation();
        return 0;
    }
    Place();
    StartPhase();
    return 1;
}

void CDeckMarkerAnimeSprite::StartPhase() {
    const SMarkerPhase& phase = phases_[static_cast<std::size_t>(phase_)];
    SetAnimation(phase.ticks, phase.frames, phase.loop);
}

void CDeckMarkerAnimeSprite::Place() {
    if (phases_.empty()) return;
    // The modes 2, 0, 3 of record 5 put its steps 0, 32 and 16 columns right of the anchor.
    const int mode =
        step_ < 3 ? modes_[static_cast<std::size_t>(phase_)][static_cast<std::size_t>(step_)] : 0;
    static constexpr std::array<SPoint, 4> kOffsets{{{32, 0}, {33, -2}, {0, 0}, {16, 0}}};
    const SPoint offset = kOffsets[static_cast<std::size_t>(mode)];
    // SetAnchor only stores the point; the marker moves when this runs, called from outside or at
    // the next step.
    MoveTo({anchor_.x + offset.x, anchor_.y + offset.y});
}

void CDeckMarkerAnimeSprite::Update() {
    if (phases_.empty()) return;
    // The base counts the same ticks for the picture as stepTick_ does for the place, so both
    // change on the same call. Altering one count alone would let them drift apart.
    CDeckAnimeSprite::Update();
    ++age_;
    const SMarkerPhase& phase = phases_[static_cast<std::size_t>(phase_)];
    if (++stepTick_ >= phase.ticks) {
        stepTick_ = 0;
        if (++step_ >= static_cast<int>(phase.frames.size())) {
            step_ = 0;
            // A looping phase plays one pass and hands over to the next, after the last to the
            // first; a single phase restarts itself.
            if (phase.loop) {
                phase_ = (phase_ + 1) % static_cast<int>(phases_.size());
                StartPhase();
            }
        }
        Place();
    }
    // A lifetime of 30 ends the marker on its 30th Update; -1 sets no end.
    if (lifetime_ != -1 && age_ >= lifetime_) ReleaseAnimation();
}

void CDeckMarkerAnimeSprite::Release() {
    phases_.clear();
    modes_.clear();
    ReleaseAnimation();
    // The borrowed pointer is cleared before the picture it points to is freed.
    surface_ = nullptr;
    own_.reset();
}

// --- CDeckCharacter ---

CDeckCharacter::~CDeckCharacter() {
    Release();
}

void CDeckCharacter::SetFigure(int figure, std::uint32_t layer) {
    // Belongs before the first SetPose: the figure number chooses the picture when a pose loads,
    // and nothing is loaded here.
    figure_ = figure;
    CModelFlatSprite::Show({0, 0, 0, 0}, layer, nullptr);
    // An all-zero rectangle means the whole screen to Show; the figure has none until posed.
    SetRect({0, 0, 0, 0});
}

int CDeckCharacter::GetPostPose() const {
    return PostPoseOfCabinKind(Posts().GetCabinKindOfPerson(figure_));
}

void CDeckCharacter::SetPose(int pose, bool mirrored) {
    // The post is looked up at this moment, so a later change of post shows only after another
    // call.
    if (pose == kPostPose) pose = GetPostPose();
    if (pose < 0 || pose >= kPoseCount) pose = 0;
    // pose_ starts at kPoseCount, which no accepted pose equals, so the first call always loads.
    if (pose == pose_ && mirrored == mirrored_) return;
    pose_ = pose;
    mirrored_ = mirrored;
    LoadPicture();
    // LoadPicture has just freed the old picture, so the pointer must be renewed at once.
    // SetAnimation comes last because it shows a frame from the fields set here.
    surface_ = own_.get();
    frameHeight_ = kFigureHeight;
    sheetFrames_ = GetPoseSheetFrames(pose);
    const int width = GetPoseWidth(pose);
    const SRect& at = GetScreenRect();
    // Keeps the present corner. After ClipTo that is the corner of the cut, so PlaceFigures has to
    // run again.
    SetRect({at.left, at.top, at.left + width, at.top + kFigureHeight});
    SetSourceRect({0, 0, width, kFigureHeight});
    const SDeckPose& record = GetPoseRecord(pose);
    SetAnimation(record.ticks, record.frames, record.loop);
}

void CDeckCharacter::ShowWholeFrame() {
    const int top = GetSourceRect().top / kFigureHeight * kFigureHeight;
    // An empty source stands for a frame the sheet lacks, and it must stay empty.
    if (GetSourceRect().IsEmpty()) return;
    SetSourceRect({0, top, GetWidth(), top + kFigureHeight});
}

void CDeckCharacter::LoadPicture() {
    // Counts attempts, so a picture that cannot be read counts too.
    ++loads_;
    own_ = LoadDeckPicture(kDeckFigurePack, DeckFigurePicture(figure_, pose_), mirrored_);
}

void CDeckCharacter::AttachMarker(int phaseMask, int lifetime) {
    DeleteMarker();
    marker_ = std::make_unique<CDeckMarkerAnimeSprite>();
    const SRect& at = GetScreenRect();
    // The marker keeps its own anchor, 8 rows above the figure's present place; PlaceFigures does
    // not change it.
    marker_->Create(lifetime, phaseMask & 0xFF, {at.left, at.top - 8}, GetLayer() - 2);
}

void CDeckCharacter::DeleteMarker() {
    if (marker_ != nullptr) marker_->Release();
    marker_.reset();
}

void CDeckCharacter::Release() {
    // Runs twice for a managed figure, from DeleteAll and from the destructor, so the steps must
    // accept what is already gone.
    surface_ = nullptr;
    own_.reset();
    ReleaseAnimation();
    DeleteMarker();
}

// --- CDeckCharacterManager ---

CDeckCharacterManager::~CDeckCharacterManager() {
    DeleteAll();
}

void CDeckCharacterManager::Clear() {
    // Figures left from an earlier filling go with their pictures, so that none is lost.
    DeleteAll();
}

void CDeckCharacterManager::DeleteAll() {
    for (int i = 0; i < count_; ++i) {
        auto& figure = figures_[static_cast<std::size_t>(i)];
        if (figure != nullptr) figure->Release();
        figure.reset();
    }
    positions_.fill(kNoDeckCabin);
    count_ = 0;
}

CDeckCharacter* CDeckCharacterManager::Add(int figure, int position, std::uint32_t layer) {
    // The manager keeps ownership; the returned pointer is good until DeleteAll. The figure has no
    // picture before SetPose.
    if (count_ >= kMaxFigures) return nullptr;
    auto character = std::make_unique<CDeckCharacter>();
    character->SetFigure(figure, layer);
    positions_[static_cast<std::size_t>(count_)] = position;
    figures_[static_cast<std::size_t>(count_)] = std::move(character);
    return figures_[static_cast<std::size_t>(count_++)].get();
}

int CDeckCharacterManager::FindFigure(int figure) const {
    for (int i = 0; i < count_; ++i) {
        const auto& f = figures_[static_cast<std::size_t>(i)];
        if (f != nullptr && f->GetFigure() == figure) return i;
    }
    // count_ means not found, as valid indices end before it. A figure added twice is found at its
    // first place.
    return count_;
}

void CDeckCharacterManager::SetFigureVisible(int figure, bool visible) {
    if (figure == edition::kPersonNone) return;
    const int i = FindFigure(figure);
    // PlaceFigures sets visibility anew, so a figure hidden here reappears at the next placing if
    // its cabin is inside the window.
    if (i < count_) figures_[static_cast<std::size_t>(i)]->SetVisible(visible ? 1 : 0);
}

CDeckCharacter* CDeckCharacterManager::GetFigureAt(int i) const {
    return i >= 0 && i < count_ ? figures_[static_cast<std::size_t>(i)].get() : nullptr;
}

int CDeckCharacterManager::GetPosition(int i) const {
    return i >= 0 && i < count_ ? positions_[static_cast<std::size_t>(i)] : kNoDeckCabin;
}

void CDeckCharacterManager::SetPosition(int i, int position) {
    if (i >= 0 && i < count_) positions_[static_cast<std::size_t>(i)] = position;
}

void CDeckCharacterManager::PlaceFigures(CBaseDeckShipView& ship) {
    const SRect window = ship.GetShipRect();
    const CShip* flagship = GetHeroFlagship();
    for (int i = 0; i < count_; ++i) {
        const int position = positions_[static_cast<std::size_t>(i)];
        CDeckCharacter* figure = figures_[static_cast<std::size_t>(i)].get();
        if (position == kNoDeckCabin || figure == nullptr) continue;
        SPoint at = ship.GetCabinPoint(position);
        at.x += 4;
        // Figures stand 8 rows lower except at cabins of kind 0. Testing for a missing flagship
        // first keeps the null pointer from being used.
        if (flagship == nullptr || flagship->GetCabinKind(position) != 0) at.y += 8;
        // With window.left at 0, a figure at x -47 still shows one column and is cut; at -48 it is
        // hidden.
        if (window.left < at.x + 48 && at.x < window.right) {
            figure->ClipTo(window, {at.x, at.y, at.x + figure->GetWidth(), at.y + kFigureHeight});
            figure->SetVisible(1);
        } else {
            figure->MoveTo(at);
            figure->SetVisible(0);
        }
    }
}

// --- CDeckMouse and CDeckMouseManager ---

void CDeckMouse::Init(CSurface* sheet, std::uint32_t layer) {
    CModelFlatSprite::Show({0, 0, 0, 0}, layer, nullptr);
    // frameHeight_ stays 0, so a frame is a fifth of the sheet's height. The sheet belongs to the
    // manager and is shared by its mice.
    sheetFrames_ = 5;
    surface_ = sheet;
    SetRect({0, 0, kMouseWidth, kMouseHeight});
    SetSourceRect({0, 0, kMouseWidth, kMouseHeight});
    SetAnimation(5, kMouseFrames, true);
}

CDeckMouseManager::CDeckMouseManager() {
    // Zero is a real cabin position, so the mark for no cabin has to be written.
    positions_.fill(kNoDeckCabin);
}

CDeckMouseManager::~CDeckMouseManager() {
    DeleteAll();
}

int CDeckMouseManager::Create(int count, std::uint32_t layer) {
    // Clears the positions too, so mice must be given their cabins after this call, not before.
    DeleteAll();
    count_ = std::clamp(count, 0, kMaxDeckMice);
    sheet_ = LoadDeckPicture(kDeckFigurePack, kMouseSheet);
    for (int i = 0; i < count_; ++i) {
        auto mouse = std::make_unique<CDeckMouse>();
        mouse->Init(sheet_.get(), layer);
        mice_[static_cast<std::size_t>(i)] = std::move(mouse);
    }
    return count_;
}

void CDeckMouseManager::DeleteAll() {
    for (auto& mouse : mice_) {
        if (mouse != nullptr) mouse->ReleaseAnimation();
        mouse.reset();
    }
    positions_.fill(kNoDeckCabin);
    count_ = 0;
    // Goes last, after the mice that draw from it.
    sheet_.reset();
}

std::vector<int> CDeckMouseManager::ListMouseCandidates() {
    std::vector<int> candidates;
    const CShip* flagship = GetHeroFlagship();
    for (int n = 5; n <= 29; ++n) {
        if (n == 10 || n == 11 || n == 17 || n == 18 || n == 24 || n == 25) continue;
        if (Posts().GetPostPerson(n) != edition::kPersonNone) {
            candidates.push_back(n);
            // A cabin with both a person and a fitting kind is entered once. PlaceRandomly relies
            // on distinct candidates.
            continue;
        }
        const int kind = flagship != nullptr ? flagship->GetCabinKind(n) : kNoCabinKind;
        if (kind == 2 || kind == 9 || kind == 10) candidates.push_back(n);
    }
    return candidates;
}

void CDeckMouseManager::PlaceRandomly() {
    const std::vector<int> candidates = ListMouseCandidates();
    const int n = static_cast<int>(candidates.size());
    // Both places are set even when fewer mice exist; HasMouseAt and PlaceMice stop at count_ and
    // ignore the rest.
    SetMousePosition(0, kNoDeckCabin);
    SetMousePosition(1, kNoDeckCabin);
    // With no candidate there is nowhere for a mouse to stand.
    if (n == 0) return;
    const int first = candidates[static_cast<std::size_t>(Random(n))];
    SetMousePosition(0, first);
    if (n == 1) return;
    // A bounded redraw; should the draws keep hitting mouse 0's cabin, the first other
    // candidate is taken.
    int second = first;
    for (int tries = 0; tries < 64 && second == first; ++tries)
        second = candidates[static_cast<std::size_t>(Random(n))];
    // At least two distinct candidates exist here, so one of the first two differs: with 7 and 12,
    // and 7 taken, it is 12.
    if (second == first) second = candidates[0] != first ? candidates[0] : candidates[1];
    SetMousePosition(1, second);
}

bool CDeckMouseManager::HasMouseAt(int position) const {
    for (int i = 0; i < count_; ++i)
        if (positions_[static_cast<std::size_t>(i)] == position) return true;
    return false;
}

int CDeckMouseManager::PlaceMice(CBaseDeckShipView& ship) {
    for (int i = 0; i < count_; ++i) {
        const int position = positions_[static_cast<std::size_t>(i)];
        CDeckMouse* mouse = mice_[static_cast<std::size_t>(i)].get();
        if (mouse == nullptr) continue;
        // A mouse with no cabin stands nowhere: it is not drawn where its sprite was made.
        if (position == kNoDeckCabin) {
            mouse->SetVisible(0);
            continue;
        }
        const SPoint at = ship.GetCabinPoint(position);
        // 24 rows down plus 32 of mouse end 56 below the cabin point, level with a figure's 8 +
        // 48.
        mouse->MoveTo({at.x, at.y + 24});
    }
    return count_;
}

int CDeckMouseManager::GetMousePosition(int i) const {
    // The bound is the array's size, not count_, so places of mice that were not made can be read
    // as well.
    return i >= 0 && i < kMaxDeckMice ? positions_[static_cast<std::size_t>(i)] : kNoDeckCabin;
}

void CDeckMouseManager::SetMousePosition(int i, int position) {
    if (i >= 0 && i < kMaxDeckMice) positions_[static_cast<std::size_t>(i)] = position;
}

CDeckMouse* CDeckMouseManager::GetMouse(int i) const {
    return i >= 0 && i < kMaxDeckMice ? mice_[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace nv7::base
