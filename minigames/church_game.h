#pragma once
// Game 5, find the differences: two versions of a scene side by side; the player marks the
// places of the right-hand one that differ and asks to be judged. Exactly the five true
// differences and nothing else wins; there is no second try. Event counter 3 tells a wrong
// answer (1) from giving up (0); a right answer leaves it alone.

#include <array>

#include "minigames/mini_game_view.h"
#include "ui/sprites/indicate_marker.h"
#include "ui/views/button.h"

namespace nv7 {

inline constexpr int kChurchAreaCount = 17;
inline constexpr int kChurchDifferences = 5;

// The marks without pixels.
class CChurchMarks {
public:
    // Flips an area's mark; true when it is marked now.
    bool Toggle(int area);
    bool IsMarked(int area) const { return marked_[static_cast<std::size_t>(area)]; }
    int DifferenceMarks() const { return differences_; }
    int WrongMarks() const { return wrong_; }
    bool IsRight() const { return differences_ == kChurchDifferences && wrong_ == 0; }

    static bool IsDifference(int area);
    static SRect AreaRect(int area);

private:
    std::array<bool, kChurchAreaCount> marked_{};
    int differences_ = 0;
    int wrong_ = 0;
};

// An invisible click area with a green frame while it is marked. It shows no focus or hover
// frame: they would outline the areas, the places worth looking at, before any is marked.
class CSelectPushButton : public CPushButton {
public:
    ~CSelectPushButton() override;
    int Create(const SRect& rect, int id, CView* parent);
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    void ShowMark(bool on);
    int Detach() override;

private:
    CIndicateMarker marker_;
};

class CChurchGameView : public CMiniGameView {
public:
    static constexpr int kJudgeButton = 20;
    static constexpr int kGiveUpButton = 21;

    int CreateGame() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    const CChurchMarks& Marks() const { return marks_; }
    CSelectPushButton* Area(int area) { return areas_[static_cast<std::size_t>(area)]; }

private:
    void Judge();

    CChurchMarks marks_;
    std::array<CSelectPushButton*, kChurchAreaCount> areas_{};
};

int RunChurchGame();

}  // namespace nv7
