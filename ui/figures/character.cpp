/*
 * Animates figures cut from picture sheets and manages them in slots and on buttons. SetAction
 * leads the work: it resets the timing, loads the sheet, fits the cell on the screen and fetches
 * the frame sequence, which Update then steps through tick by tick. Sequence, run state and stop
 * frame are shared by these steps, so a new sequence needs its length set before SetFrames. The
 * manager's keys_ tell which figure holds which slot, and a button moves its figure along with
 * itself.
 */
#include "ui/figures/character.h"

#include <algorithm>

#include "core/bitmap.h"
#include "core/ring_string.h"

namespace nv7 {

namespace {

constexpr SRect kFirstFigureRect{0, 0, 56, 48};

// The cell of an action: the special attack's wide cells, the rat's low one.
SSize ActionCell(int figure, int action) {
    // The cell height also decides how many frames LoadSheet counts, so a size here must match the
    // sheet: 480 rows hold ten cells of 48.
    if (action == 20) {
        if (figure == 1 || figure == 4 || figure == 10 || figure == 15 || figure == 17 ||
            figure == 20 || figure == 30)
            return {128, 48};
        if (figure == 33) return {128, 88};
        return {56, 48};
    }
    if (action == 24) return {128, 88};
    if (figure == 53) return {56, 32};
    return {56, 48};
}

}  // namespace

// --- CAnimeSprite ----------------------------------------------------------------------------

void CAnimeSprite::ShowEntry() {
    // An index without an entry, such as after ReleaseSheet, leaves the sprite's present frame
    // alone.
    if (frameIndex_ < 0 || frameIndex_ >= static_cast<int>(frames_.size())) return;
    SetFrame(frames_[static_cast<std::size_t>(frameIndex_)], sheetFrames_);
}

void CAnimeSprite::Update() {
    if (runState_ == kAnimeStopped) return;
    // With ticksPerFrame_ at 3, two calls return here and the third moves to the next frame.
    if (++tick_ < ticksPerFrame_) return;
    tick_ = 0;
    ++frameIndex_;
    if (frameIndex_ == stopFrame_) {
        runState_ = kAnimeStopped;
    } else if (frameIndex_ >= sequenceLength_) {
        if (runState_ == kAnimeLoop) {
            frameIndex_ = 0;
            // The index was raised before the comparison above, so stop frame 0 can be met only
            // here, after the wrap.
            if (stopFrame_ == 0) runState_ = kAnimeStopped;
        } else {
            // A sequence that runs once rests on its last frame; the max keeps the index at 0 when
            // the length is 0.
            frameIndex_ = std::max(sequenceLength_ - 1, 0);
            runState_ = kAnimeStopped;
        }
    }
    ShowEntry();
}

void CAnimeSprite::ReleaseSheet() {
    frames_.clear();
    sheet_.reset();
    Hide();
}

int CAnimeSprite::ResetAnimation() {
    runState_ = kAnimeOnce;
    tick_ = 0;
    frameIndex_ = 0;
    sequenceLength_ = 0;
    sheetFrames_ = 1;
    ticksPerFrame_ = 1;
    stopFrame_ = kNoStopFrame;
    return 1;
}

void CAnimeSprite::SetFrames(std::span<const int> frames) {
    // The length set beforehand is an upper limit: 14 frames with a length of 5 keep 5, and 5
    // frames with a length of 14 lower the length to 5.
    const std::size_t n = std::min<std::size_t>(frames.size(), std::max(sequenceLength_, 0));
    frames_.assign(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(n));
    sequenceLength_ = static_cast<int>(n);
}

void CAnimeSprite::SetFrameIndex(int index) {
    if (index < 0 || index >= sequenceLength_) return;
    frameIndex_ = index;
    tick_ = 0;
    ShowEntry();
}

// --- CCharacter ------------------------------------------------------------------------------

void CCharacter::SetFigure(int figure, std::uint32_t layer) {
    figure_ = figure;
    if (figure < 0 || figure >= kFigureCount) return;
    if (!IsShown()) {
        // Show comes before SetAction because fitting the cell starts from the current screen
        // rectangle. The figure is then hidden until ShowAt.
        Show(kFirstFigureRect, layer);
        SetAction(0);
    }
    SetVisible(0);
}

void CCharacter::ClearFigure() {
    figure_ = kNoFigure;
    // SetAction ignores an action equal to the current one, so the old action must not linger here
    // when another figure moves in.
    action_ = kNoAction;
    ReleaseSheet();
}

void CCharacter::ShowAt(SPoint point) {
    if (!(IsVisible() && IsShown())) SetVisible(1);
    MoveTo(point);
}

void CCharacter::SetAction(int action) {
    if (action == action_) return;
    action_ = action;
    // Must precede LoadSheet, which sets sheetFrames_; a later reset would put it back to 1.
    ResetAnimation();
    // An action without a usable sheet falls back to action 0, and the frames built below then
    // belong to that action.
    if (!LoadSheet()) {
        action_ = 0;
        LoadSheet();
    }
    BuildActionFrames();
    savedRunState_ = runState_;
}

int CCharacter::LoadSheet() {
    const char* pack = RingStrings().Format("CHARA%02d.NV7", GetFigureFile(figure_));
    const int picture = GetActionPicture(figure_, action_);
    CBitmap bitmap;
    // When the action's own picture is missing, picture 0 of the same pack stands in for it.
    if (!bitmap.LoadPackBitmap(pack, picture) && !bitmap.LoadPackBitmap(pack, 0)) return 0;
    auto sheet = std::make_unique<CSurface>();
    if (!sheet->CreateFromBitmap(bitmap, mirror_ != 0)) return 0;
    // The top-left pixel of the finished sheet, after mirroring, gives the transparent colour.
    sheet->SetColorKey(sheet->MatchColor({0, 0}, -1));
    sheet_ = std::move(sheet);
    SetFrameCell();
    sheetFrames_ = cell_.cy > 0 ? sheet_->GetHeight() / cell_.cy : 0;
    return sheetFrames_ > 0 ? 1 : 0;
}

void CCharacter::SetFrameCell() {
    const SSize cell = ActionCell(figure_, action_);
    SetSourceRect({0, 0, cell.cx, cell.cy});
    // The figure stands where it stood: an upright one keeps its bottom-right corner, a
    // mirrored one its top-left.
    auto place = [&](SSize from, bool mirrored) {
        SRect r = GetScreenRect();
        if (!mirrored) {
            // Going from 56 by 48 to 128 by 88 with the left top at 100, 200 gives 28, 160: the
            // right edge stays at 156 and the bottom at 248.
            r.left += from.cx - cell.cx;
            r.top += from.cy - cell.cy;
        }
        SetRect({r.left, r.top, r.left + cell.cx, r.top + cell.cy});
    };
    if (action_ == 24) {
        // The wide cell of the attack received first stands on the old cell's bottom-right
        // corner, then moves as any other cell.
        place(cell_, false);
        // cell_ still holds the old size, so an upright figure is shifted by the same difference a
        // second time, while a mirrored one stays put.
        place(cell_, mirror_ != 0);
    } else {
        place(cell_, mirror_ != 0);
    }
    // Stored last, since place needs the old size. Loading the same action again, as SetMirror
    // does, then finds no difference and moves nothing.
    cell_ = cell;
}

void CCharacter::BuildActionFrames() {
    SActionFrames row = GetActionFrames(figure_, action_, IsItem20InStore());
    ticksPerFrame_ = row.ticksPerFrame;
    runState_ = row.runState;
    sequenceLength_ = static_cast<int>(row.frames.size());
    SetFrames(row.frames);
}

void CCharacter::SetMirror(int mirror) {
    // Reduced to 0 or 1 so that another non-zero value does not reload the sheet. The frame
    // position and run state carry on through the reload.
    mirror = mirror ? 1 : 0;
    if (mirror == mirror_) return;
    mirror_ = mirror;
    LoadSheet();
}

void CCharacter::PauseAnimation() {
    savedRunState_ = runState_;
    runState_ = kAnimeStopped;
}

void CCharacter::ResumeAnimation() {
    // The stop frame is dropped, or the figure could halt there again on the next pass.
    stopFrame_ = kNoStopFrame;
    runState_ = savedRunState_;
}

void CCharacter::RestartAnimation() {
    tick_ = 0;
    frameIndex_ = 0;
    ResumeAnimation();
}

int CCharacter::SetStopFrame(int index) {
    // An index out of range means the last frame: -1 in a sequence of 14 becomes 13.
    if (index < 0 || index >= sequenceLength_) index = sequenceLength_ - 1;
    stopFrame_ = index;
    // Update will overwrite runState_ at the stop frame, so the present state is saved for
    // ResumeAnimation.
    savedRunState_ = runState_;
    return index;
}

void CCharacter::SetLongAttackFrames() {
    // Repeated numbers hold a picture longer: the three closing 13s show it for three frame
    // periods.
    static constexpr int kLongAttack[] = {0, 1, 2, 3, 4, 11, 11, 12, 13, 11, 12, 13, 13, 13};
    sequenceLength_ = static_cast<int>(std::size(kLongAttack));
    SetFrames(kLongAttack);
}

void CCharacter::SetSpecialAttackFrames(int kind) {
    const std::span<const int> frames = SpecialAttackSequence(kind, SpecialAttackVariant(figure_));
    // Kind 8 and kinds without an attack have no sequence: the figure keeps its own.
    if (frames.empty()) return;
    sequenceLength_ = GetSpecialAttackFrameCount(kind);
    SetFrames(frames);
}

// --- CCharacterManager -----------------------------------------------------------------------

int CCharacterManager::Create(int count) {
    // Runs before count_ changes, because DeleteAll uses the old count to find the characters to
    // clear.
    DeleteAll();
    count_ = std::clamp(count, 0, kFigureCount);
    for (int i = 0; i < count_; ++i) {
        slots_[static_cast<std::size_t>(i)] = std::make_unique<CCharacter>();
        keys_[static_cast<std::size_t>(i)] = kNoFigure;
    }
    return count_;
}

void CCharacterManager::DeleteAll() {
    for (int i = 0; i < count_; ++i) {
        auto& slot = slots_[static_cast<std::size_t>(i)];
        if (!slot) continue;
        slot->ClearFigure();
        slot.reset();
    }
}

CCharacter* CCharacterManager::SetSlot(int slot, int figure, std::uint32_t layer) {
    if (slot < 0 || slot >= count_) return nullptr;
    auto& character = slots_[static_cast<std::size_t>(slot)];
    if (!character) character = std::make_unique<CCharacter>();
    // SetFigure loads a sheet only for a figure that is not shown, so the previous one is cleared
    // first.
    if (keys_[static_cast<std::size_t>(slot)] != kNoFigure) character->ClearFigure();
    character->SetFigure(figure, layer);
    keys_[static_cast<std::size_t>(slot)] = figure;
    return character.get();
}

CCharacter* CCharacterManager::PlaceFigure(int figure, std::uint32_t layer) {
    int free = -1;
    for (int i = 0; i < count_; ++i) {
        const int key = keys_[static_cast<std::size_t>(i)];
        // The figure's own slot wins over an earlier free one: with slot 0 free and figure 12 in
        // slot 1, placing 12 reuses slot 1. Hence the free slot is used only after the whole
        // search.
        if (key == figure && figure != kNoFigure) return SetSlot(i, figure, layer);
        if (key == kNoFigure && free == -1) free = i;
    }
    return free != -1 ? SetSlot(free, figure, layer) : nullptr;
}

CCharacter* CCharacterManager::FindFigure(int figure) {
    // Free slots carry this same key, so without the test the search would answer one of them.
    if (figure == kNoFigure) return nullptr;
    for (int i = 0; i < count_; ++i)
        if (keys_[static_cast<std::size_t>(i)] == figure)
            return slots_[static_cast<std::size_t>(i)].get();
    return nullptr;
}

CCharacter* CCharacterManager::FindPerson(int person) {
    return FindFigure(GetPersonFigure(person));
}

CCharacter* CCharacterManager::GetSlot(int slot) {
    if (slot < 0 || slot >= count_ || keys_[static_cast<std::size_t>(slot)] == kNoFigure)
        return nullptr;
    return slots_[static_cast<std::size_t>(slot)].get();
}

// --- CCharacterPushButton --------------------------------------------------------------------

CCharacterPushButton::~CCharacterPushButton() {
    figure_.ClearFigure();
}

void CCharacterPushButton::PlaceFigure() {
    const SPoint at = GetScreenPosition();
    figure_.ShowAt({at.x + offset_.x, at.y + offset_.y});
}

int CCharacterPushButton::Create(SPoint position, int figure, std::uint32_t layer, int id,
                                 CView* parent) {
    // The figure comes first because its cell size gives the button its rectangle.
    figure_.SetFigure(figure, layer);
    const SRect shown = figure_.GetScreenRect();
    CRectView::Create(
        {position.x, position.y, position.x + shown.Width(), position.y + shown.Height()}, id,
        parent);
    PlaceFigure();
    return 1;
}

int CCharacterPushButton::CreateInRect(const SRect& rect, int figure, std::uint32_t layer, int id,
                                       CView* parent) {
    figure_.SetFigure(figure, layer);
    const SRect shown = figure_.GetScreenRect();
    // Centres the figure: a 56 by 48 cell in a 100 by 80 rectangle gets the offset 22, 16. A cell
    // larger than the rectangle gives a negative offset and sticks out on both sides.
    offset_ = {(rect.Width() - shown.Width()) / 2, (rect.Height() - shown.Height()) / 2};
    CRectView::Create(rect, id, parent);
    PlaceFigure();
    return 1;
}

int CCharacterPushButton::Detach() {
    const int result = CView::Detach();
    figure_.ClearFigure();
    return result;
}

void CCharacterPushButton::MoveTo(SPoint point) {
    CRectView::MoveTo(point);
    PlaceFigure();
}

void CCharacterPushButton::OnMoved() {
    CPushButton::OnMoved();
    // After Detach the figure is kNoFigure, and placing it would make the emptied sprite visible
    // again.
    if (figure_.GetFigure() != kNoFigure) PlaceFigure();
}

}  // namespace nv7
