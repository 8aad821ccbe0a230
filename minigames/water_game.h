#pragma once
// Game 3, the water jugs: buckets of 10, 7 and 3 measures, the largest full; the player pours
// from one into another until the two larger hold 5 measures each and the smallest is empty. When
// person 37 is free for the player, "放棄" does not give up: he shows the first pours of the
// solution instead. Event counter 3 gets the pours since the last restart or hint.
//
// The rules (CWaterGameRules) run without pixels; the screen draws the buckets as two shaded
// quads each, their water levels easing toward the contents, and judges a pour 21 frames after
// it was made.

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "minigames/mini_game_view.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/sprite.h"
#include "ui/views/button.h"

namespace nv7 {

class CPerson;

inline constexpr int kWaterBucketCount = 3;
inline constexpr int kNoBucket = -1;

class CWaterGameRules {
public:
    enum class Click { Nothing, Chosen, Cancelled, TargetFull, Poured };

    CWaterGameRules() { Restart(); }

    // Contents and capacities in tenths of a measure.
    static int Capacity(int bucket);
    static int StartContent(int bucket);
    int Content(int bucket) const { return contents_[static_cast<std::size_t>(bucket)]; }
    int Source() const { return source_; }
    int Pours() const { return pours_; }

    Click ClickBucket(int bucket);
    // Pours what fits; the amount poured (0 when nothing moved). Counts as a pour when made.
    int Pour(int from, int to);
    void CancelChoice() { source_ = kNoBucket; }
    // Both larger buckets equal and the smallest empty.
    bool IsSolved() const;
    void Restart();

    // The hint's pours, source to target, and how many of them hint n (0, 1, 2 ...) shows.
    static std::span<const std::pair<int, int>> HintPours();
    static int HintLength(int hint);

private:
    std::array<int, kWaterBucketCount> contents_{};
    int source_ = kNoBucket;
    int pours_ = 0;
};

class CVolumeDisplay final : public CSurfaceSprite {
public:
    using CSurfaceSprite::Create;
    int Create(SPoint at, std::uint32_t layer);
    void ShowVolume(int content, int capacity);

private:
    CSurface clean_;
};

// A bucket: a rectangle split at its water line, drawn as two shaded quads.
class CBacketSpritePushButton final : public CSolidSprite, public CPushButton {
public:
    ~CBacketSpritePushButton() override;
    int Create(int bucket, std::uint32_t layer, CView* parent, CVolumeDisplay* display);
    int DrawSolid(CRenderTarget& target) override;
    // The level eases toward the content.
    void Update() override;
    int SetFocusMark(int on) override;
    int Detach() override;
    SRect GetRect() override { return CSolidSprite::GetRect(); }
    void Invalidate() override { CSolidSprite::Invalidate(); }

    // The content changes, the level following in `frames` frames (0: at once).
    void SetContent(int content, int frames);
    int GetShownContent() const { return shown_; }
    int GetLevelTimer() const { return timer_; }

private:
    int content_ = 0;
    int shown_ = 0;
    int capacity_ = 1;
    int timer_ = -1;
    CVolumeDisplay* display_ = nullptr;
};

// The pouring cup that follows the pointer while a source bucket is chosen.
class CMouseSurfaceSprite final : public CSurfaceSprite {
public:
    void Update() override;
    void PlaceOver(const SRect& bucket);

private:
    SPoint lastPointer_{-1, -1};
};

class CWaterGameView final : public CMiniGameView {
public:
    static constexpr int kFocusCommand = 10;
    static constexpr int kRestartButton = 11;
    static constexpr int kGiveUpButton = 12;
    static constexpr int kJudgeFrames = 21;
    static constexpr int kHintFrames = 30;

    ~CWaterGameView() override;
    int CreateGame() override;
    int GameCounter() const override { return rules_.Pours(); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int OnCancel() override;
    // The frame step: a pour is judged when its timer runs out.
    void Update() override;
    void Release() override;

    const CWaterGameRules& Rules() const { return rules_; }
    CBacketSpritePushButton* Bucket(int b) const { return buckets_[static_cast<std::size_t>(b)]; }
    const CPerson* Adviser() const { return adviser_; }
    int GetFrameTimer() const { return frameTimer_; }
    int GetHintCount() const { return hints_; }

private:
    void ClickBucket(int bucket);
    void MakePour(int from, int to, int frames);
    void CancelChoice();
    void Restart();
    void Judge();
    void ShowHint();

    CWaterGameRules rules_;
    std::array<CBacketSpritePushButton*, kWaterBucketCount> buckets_{};
    std::array<std::unique_ptr<CVolumeDisplay>, kWaterBucketCount> displays_;
    std::unique_ptr<CMouseSurfaceSprite> cup_;
    const CPerson* adviser_ = nullptr;
    int adviserNumber_ = 0;
    int frameTimer_ = -1;
    int hints_ = 0;
};

int RunWaterGame();

}  // namespace nv7
