#pragma once
// Animated person figures. A figure is drawn from a picture sheet (one picture of the pack
// "CHARA%02d.NV7") whose frames are stacked top to bottom; its action picks the picture, the
// frame sequence, the speed and the loop mode. CAnimeSprite plays a frame sequence of a sheet
// it owns; CCharacter is a figure; CCharacterManager a table of figure slots;
// CCharacterPushButton a figure that is a push button.
//
// The sheets are data: a sheet's frame count comes from its height, and a frame of a sequence
// beyond the sheet draws nothing. The base edition draws its figures with classes of its own
// and uses none of these.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"

namespace nv7 {

inline constexpr int kNoFigure = 55;
inline constexpr int kNoAction = 31;
inline constexpr int kNoPerson = 236;
inline constexpr int kNoSpecialAttack = 12;
inline constexpr int kFigureCount = 54;

enum AnimeRunState : int { kAnimeOnce = 0, kAnimeStopped = 1, kAnimeLoop = 2 };
inline constexpr int kNoStopFrame = 0xFFFF;

class CAnimeSprite : public CModelFlatSprite {
public:
    CSurfaceBase* GetSurface() override { return sheet_.get(); }
    // The animation step, once per display frame.
    void Update() override;

    int Show(const SRect& rect, std::uint32_t layer) { return CModelFlatSprite::Show(rect, layer); }
    void ReleaseSheet();
    int ResetAnimation();
    // Copies sequence-length entries (set beforehand) of the frames.
    void SetFrames(std::span<const int> frames);
    void FreeFrames() { frames_.clear(); }
    // The next update moves the animation on one frame, whatever its speed.
    void MakeFrameDue() { tick_ = ticksPerFrame_; }
    void SetFrameIndex(int index);

    int GetRunState() const { return runState_; }
    int GetTick() const { return tick_; }
    int GetFrameIndex() const { return frameIndex_; }
    int GetSequenceLength() const { return sequenceLength_; }
    int GetSheetFrameCount() const { return sheetFrames_; }
    int GetTicksPerFrame() const { return ticksPerFrame_; }
    int GetStopFrame() const { return stopFrame_; }
    std::span<const int> GetFrames() const { return frames_; }

protected:
    void ShowEntry();

    std::unique_ptr<CSurface> sheet_;
    int runState_ = kAnimeOnce;
    int tick_ = 0;
    int frameIndex_ = 0;
    int sequenceLength_ = 0;
    int sheetFrames_ = 1;
    int ticksPerFrame_ = 1;
    int stopFrame_ = kNoStopFrame;
    std::vector<int> frames_;
};

class CCharacter : public CAnimeSprite {
public:
    void SetFigure(int figure, std::uint32_t layer);
    void ClearFigure();
    void ShowAt(SPoint point);
    void ShowAtXY(int x, int y) { ShowAt({x, y}); }
    void SetAction(int action);
    void SetMirror(int mirror);
    void PauseAnimation();
    void ResumeAnimation();
    void RestartAnimation();
    int SetStopFrame(int index);
    // The sequences of a figure receiving an attack in the duel.
    void SetLongAttackFrames();
    // Kinds 0-10 but 8; any other kind leaves the sequence as it is.
    void SetSpecialAttackFrames(int kind);

    int GetFigure() const { return figure_; }
    int GetAction() const { return action_; }
    int GetMirror() const { return mirror_; }
    int GetSavedRunState() const { return savedRunState_; }
    SSize GetCell() const { return cell_; }

private:
    int LoadSheet();
    void SetFrameCell();
    void BuildActionFrames();

    int figure_ = kNoFigure;
    int action_ = kNoAction;
    int mirror_ = 0;
    int savedRunState_ = kAnimeOnce;
    SSize cell_{56, 48};
};

class CCharacterManager {
public:
    CCharacterManager() = default;
    CCharacterManager(const CCharacterManager&) = delete;
    CCharacterManager& operator=(const CCharacterManager&) = delete;
    virtual ~CCharacterManager() { DeleteAll(); }

    // Up to 54 empty slots; figures of an earlier Create are released first.
    int Create(int count);
    void DeleteAll();
    CCharacter* SetSlot(int slot, int figure, std::uint32_t layer);
    CCharacter* PlaceFigure(int figure, std::uint32_t layer);
    CCharacter* FindFigure(int figure);
    CCharacter* FindPerson(int person);
    CCharacter* GetSlot(int slot);
    int GetCount() const { return count_; }
    int GetKey(int slot) const { return slot >= 0 && slot < count_ ? keys_[slot] : kNoFigure; }

private:
    std::array<std::unique_ptr<CCharacter>, kFigureCount> slots_;
    std::array<int, kFigureCount> keys_{};
    int count_ = 0;
};

// Screens derive figures that walk or tell their name from it.
class CCharacterPushButton : public CPushButton {
public:
    ~CCharacterPushButton() override;
    int Create(SPoint position, int figure, std::uint32_t layer, int id, CView* parent);
    int CreateInRect(const SRect& rect, int figure, std::uint32_t layer, int id, CView* parent);
    int Detach() override;
    void MoveTo(SPoint point);
    void OnMoved() override;

    CCharacter& GetCharacter() { return figure_; }
    SPoint GetFigureOffset() const { return offset_; }

private:
    void PlaceFigure();

    CCharacter figure_;
    SPoint offset_;
};

int GetFigureFile(int figure);
int GetPersonFigure(int person);
int GetFigurePerson(int figure);
int GetSpecialAttackKind(int person);
bool HasSpecialAttack(int person);
// 0 outside kinds 0-10.
int GetSpecialAttackFrameCount(int kind);
// The picture entry of the figure's pack; an action without a picture becomes 0.
int GetActionPicture(int figure, int& action);

// The duel's special-attack sequences of a receiving figure: kinds 0-10 but 8, variants 0-4;
// empty for any other kind or variant.
std::span<const int> SpecialAttackSequence(int kind, int variant);
int SpecialAttackVariant(int figure);

// What an action plays on a figure: ticks per frame, run state and the frame sequence. Figure
// 30 plays its other action-12 row while item 20 is in the player's store.
struct SActionFrames {
    int ticksPerFrame = 1;
    int runState = kAnimeOnce;
    std::vector<int> frames;
};
SActionFrames GetActionFrames(int figure, int action, bool item20InStore);
// Whether item 20 is in the player's store.
bool IsItem20InStore();

}  // namespace nv7
